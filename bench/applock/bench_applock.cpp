// Times the App Lock page's grid reload with 2,000 programs (first reload
// builds the tiles, later ones reuse them) and the opening of the schedule
// editor on a group of 100 entries; prints the resident memory after each.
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

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Takes the number from the VmRSS line: "VmRSS:   5120 kB" loses its six-character label and the
// blanks, and the first word left is 5120. Returns -1 when the file or the line cannot be read.
long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Works on a copy, so the caller's order of measurements survives the sort. The list must not be
// empty; with five values the result is the one at index 2.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // Static, so the folder is removed only after the locals of main, which use files in it, are
    // destroyed.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/km-bench-XXXXXX"));
    const QString home = dir.path() + QStringLiteral("/home");
    QDir().mkpath(home + QStringLiteral("/.local/share"));
    QDir().mkpath(dir.path() + QStringLiteral("/registry"));
    QDir().mkpath(dir.path() + QStringLiteral("/runtime"));
    // The runtime directory is expected to be open to its owner alone; Qt complains about wider
    // permissions.
    QFile::setPermissions(dir.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The environment has to be in place before the application and the preferences are created,
    // so that paths looked up from it lead into the temporary folder and not to the user's own
    // settings.
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (dir.path() + QStringLiteral("/runtime")).toLocal8Bit());
    qputenv("KM_REGISTRY_ROOT", (dir.path() + QStringLiteral("/registry")).toLocal8Bit());
    // Lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // 2,000 program files (scripts), so each tile finds its file and icon.
    const QString progs = dir.path() + QStringLiteral("/progs");
    QDir().mkpath(progs);
    RnPreferences prefs(false);
    KmMonitorItemsMgr *list = prefs.planManager()->planAtIndex(0)->appItemsMgrCfg().currentItemsMgr();
    const int programs = 2000;
    for (int i = 0; i < programs; ++i) {
        // Pads the number to four digits, so 7 gives "tool0007".
        const QString path = progs + QStringLiteral("/tool%1").arg(i, 4, 10, QLatin1Char('0'));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        list->addItem(new KmMonitorItem(QUrl::fromLocalFile(path), nullptr));
    }

    // Taken before the page exists, so the figure printed for the grid also contains the page
    // itself.
    const long before = residentKiB();
    RnAppLockCtr page;
    page.resize(1000, 700);
    // Shown before the timer starts, which keeps the cost of opening the empty page out of the
    // first reload.
    page.show();
    QElapsedTimer t;
    t.start();
    page.setPreferences(&prefs); // builds the tiles
    const double first = t.nsecsElapsed() / 1e6;
    std::vector<double> again;
    for (int i = 0; i < 5; ++i) {
        t.restart();
        // The tiles exist by now, so these rounds measure a reload that reuses them.
        page.listView()->reloadData();
        again.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("grid reload, %d programs, first (tiles built): %.1f ms\n", programs, first);
    std::printf("grid reload, %d programs, again (tiles reused): %.1f ms (median of 5)\n", programs, median(again));
    std::printf("resident memory of the grid with %d tiles: %ld KiB (process %ld KiB)\n", programs,
                residentKiB() - before, residentKiB());

    // Declared before the editor, which is given its address, so it is destroyed after the editor.
    KmScheduleGroup group;
    for (int i = 0; i < 100; ++i) {
        auto *item = KmScheduleItem::createWorkDayWorkTimeItem();
        // Starts one minute before the hour: entry 25 has hour 1 and gets 00:59. Hour 0 stays at
        // 00:00, since a minute less would wrap to 23:59.
        item->setStartTime(QTime(i % 24, 0).addSecs(-60 * (i % 24 == 0 ? 0 : 1)));
        group.addItem(item);
    }
    const long beforeEditor = residentKiB();
    RnScheduleWndCtr editor;
    editor.setScheduleGroup(&group);
    std::vector<double> opens;
    for (int i = 0; i < 5; ++i) {
        t.restart();
        editor.showSchedule();
        opens.push_back(t.nsecsElapsed() / 1e6);
        // Hidden again outside the timed part, so each round opens the window anew.
        editor.hide();
    }
    std::printf("schedule editor opened on 100 entries, first: %.1f ms\n", opens.front());
    std::printf("schedule editor opened on 100 entries, again: %.1f ms (median of 5)\n", median(opens));
    std::printf("resident memory of the editor with 100 rows: %ld KiB (process %ld KiB)\n",
                residentKiB() - beforeEditor, residentKiB());
    return 0;
}
