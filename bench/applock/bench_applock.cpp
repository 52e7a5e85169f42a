// The App Lock page's first build of its grid, as the window shows it: from
// binding a list of 500, 2,000 and 5,000 programs until the window is drawn,
// each build in a fresh process on an X display with a window manager.
// Beside it the same in a plain Qt grid of as many icon tiles (a label with
// the program's file-type icon and one with its name). Then the reload of a
// built grid and the opening of the schedule editor on 100 entries, with
// resident memory.
#include "KmBenchHome.h"
#include "KmBenchPages.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "RnAppLockCtr.h"
#include "RnListView.h"
#include "RnPreferences.h"
#include "RnScheduleWndCtr.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QScrollArea>
#include <QWindow>

#include <cstdio>
#include <vector>

namespace {

const QSize kWindow(900, 640);
// The folder of the program files, shared with the child processes.
QString g_progs;

QString programPath(int i)
{
    return g_progs + QStringLiteral("/tool%1").arg(i, 5, 10, QLatin1Char('0'));
}

void writePrograms(int count)
{
    QDir().mkpath(g_progs);
    for (int i = 0; i < count; ++i) {
        QFile f(programPath(i));
        if (f.exists())
            continue;
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

void showAndWait(QWidget &window)
{
    window.resize(kWindow);
    KmBench::showExposed(window);
}

// One first build of the page's grid; prints "first again" in ms.
int childOurs(int count)
{
    RnPreferences prefs(false);
    KmMonitorItemsMgr *list = prefs.planManager()->planAtIndex(0)->appItemsMgrCfg().currentItemsMgr();
    for (int i = 0; i < count; ++i)
        list->addItem(new KmMonitorItem(QUrl::fromLocalFile(programPath(i)), nullptr));
    RnAppLockCtr page;
    showAndWait(page);
    QElapsedTimer t;
    t.start();
    page.setPreferences(&prefs);
    KmBench::drawNow(page);
    const double first = t.nsecsElapsed() / 1e6;
    t.restart();
    page.listView()->reloadData();
    KmBench::drawNow(page);
    const double again = t.nsecsElapsed() / 1e6;
    std::printf("%.3f %.3f %ld\n", first, again, KmBench::ownResidentKiB());
    return page.listView()->count() == count + 1 ? 0 : 1;
}

// The same number of tiles in a plain grid: icon, name, placed by hand.
int childPeer(int count)
{
    QScrollArea window;
    window.setWidgetResizable(false);
    auto *canvas = new QWidget;
    window.setWidget(canvas);
    showAndWait(window);
    QElapsedTimer t;
    t.start();
    QAbstractFileIconProvider icons;
    const int columns = (kWindow.width() - 30) / 147;
    for (int i = 0; i < count; ++i) {
        auto *tile = new QWidget(canvas);
        tile->setGeometry(5 + (i % columns) * 147, 5 + (i / columns) * 121, 142, 111);
        const QFileInfo info(programPath(i));
        auto *image = new QLabel(tile);
        image->setGeometry(34, 11, 75, 75);
        image->setPixmap(icons.icon(info).pixmap(75, 75));
        auto *name = new QLabel(tile);
        name->setGeometry(0, 91, 142, 18);
        name->setAlignment(Qt::AlignCenter);
        name->setText(name->fontMetrics().elidedText(info.fileName(), Qt::ElideRight, 142));
        name->setToolTip(info.fileName());
        tile->show();
    }
    canvas->resize(kWindow.width() - 20, 10 + ((count + columns - 1) / columns) * 121);
    KmBench::drawNow(window);
    std::printf("%.3f 0 %ld\n", t.nsecsElapsed() / 1e6, KmBench::ownResidentKiB());
    return 0;
}

struct Run
{
    double first = -1;
    double again = -1;
    long kib = -1;
};

Run runChild(const char *kind, int count)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kind), QString::number(count), g_progs});
    p.waitForFinished(600000);
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    Run r;
    if (p.exitCode() == 0 && parts.size() == 3) {
        r.first = parts[0].toDouble();
        r.again = parts[1].toDouble();
        r.kib = parts[2].toLong();
    }
    return r;
}

void scheduleEditor()
{
    KmScheduleGroup group;
    for (int i = 0; i < 100; ++i) {
        auto *item = KmScheduleItem::createWorkDayWorkTimeItem();
        item->setStartTime(QTime(i % 24, 0).addSecs(-60 * (i % 24 == 0 ? 0 : 1)));
        group.addItem(item);
    }
    const long before = KmBench::ownResidentKiB();
    RnScheduleWndCtr editor;
    editor.setScheduleGroup(&group);
    std::vector<double> opens;
    QElapsedTimer t;
    for (int i = 0; i < 5; ++i) {
        t.start();
        editor.showSchedule();
        KmBench::drawNow(editor);
        opens.push_back(t.nsecsElapsed() / 1e6);
        editor.hide();
        QCoreApplication::processEvents();
    }
    std::printf("schedule editor opened on 100 entries, first: %.1f ms, again: %s\n", opens.front(),
                qPrintable(KmBench::msText(KmBench::spread({opens.begin() + 1, opens.end()}))));
    std::printf("resident memory of the editor with 100 rows: %ld KiB\n", KmBench::ownResidentKiB() - before);
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool child = argc == 4;
    if (!child) {
        KmBench::ensureDisplay();
        KmBench::isolate();
        g_progs = KmBench::root() + QStringLiteral("/progs");
    } else {
        g_progs = QString::fromLocal8Bit(argv[3]);
    }
    QApplication app(argc, argv);
    if (child) {
        const int count = QString::fromLocal8Bit(argv[2]).toInt();
        return qstrcmp(argv[1], "ours") == 0 ? childOurs(count) : childPeer(count);
    }
    std::printf("applock: windows on %s\n", qPrintable(KmBench::platformName()));
    const int rounds = 5;
    for (int count : {500, 2000, 5000}) {
        writePrograms(count);
        std::vector<double> ours, again, peer;
        long oursKiB = 0, peerKiB = 0;
        for (int r = 0; r < rounds; ++r) {
            const Run o = runChild("ours", count);
            const Run p = runChild("peer", count);
            if (o.first < 0 || p.first < 0) {
                std::printf("applock %d programs: a build failed\n", count);
                return 1;
            }
            ours.push_back(o.first);
            again.push_back(o.again);
            peer.push_back(p.first);
            oursKiB = o.kib;
            peerKiB = p.kib;
        }
        const KmBench::Spread o = KmBench::spread(ours), p = KmBench::spread(peer);
        std::printf("applock %d programs: grid first build until drawn: %s; plain Qt grid: %s; ratio %.2f\n", count,
                    qPrintable(KmBench::msText(o)), qPrintable(KmBench::msText(p)), o.median / p.median);
        std::printf("applock %d programs: grid reload, tiles reused: %s\n", count,
                    qPrintable(KmBench::msText(KmBench::spread(again))));
        std::printf("applock %d programs: resident memory: %ld KiB; plain Qt grid: %ld KiB\n", count, oursKiB, peerKiB);
        const QString measure = QStringLiteral("App Lock grid, %1 programs, first build until drawn")
                                    .arg(QLocale(QLocale::English).toString(count));
        KmBench::tableLine(measure, KmBench::msText(o), KmBench::msText(p) + QStringLiteral(" plain Qt grid"),
                           KmBench::ratioText(o.median, p.median), QStringLiteral("<= 1.5x the plain grid"));
    }
    scheduleEditor();
    return 0;
}
