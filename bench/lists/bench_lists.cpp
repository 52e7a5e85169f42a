// Walks over item lists as a user meets them, for 2,000, 20,000 and 100,000
// entries (other counts can be given as arguments): the exception list's
// export beside one walk of the list writing the same file, the exception
// list shown anew (as after each change) until drawn beside a plain list of
// as many rows, and deleting a selection of every row; then the encode and
// decode of a plan with a large web list and the program lookup over an App
// Lock list, per item.
#include "KmBenchHome.h"
#include "KmBenchPages.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "RnExceptionsWndCtr.h"
#include "RnPreferences.h"
#include "RnTextUrlFile.h"
#include "RnWebListCtr.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdio>
#include <sstream>
#include <vector>

#include <malloc.h>

namespace {

using KmBench::msText;
using KmBench::spread;

void fill(KmMonitorItemsMgr &list, int count)
{
    for (int i = 0; i < count; ++i)
        list.addItem(new KmMonitorItem(QUrl(KmBench::siteName(i), QUrl::TolerantMode), nullptr));
}

// Rounds of a timed step: three, or one when a step takes over 5 s.
template <typename Step> KmBench::Spread timed(Step step)
{
    std::vector<double> ms;
    QElapsedTimer t;
    for (int r = 0; r < 3; ++r) {
        t.start();
        step();
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (ms.back() > 5000)
            break;
    }
    return spread(ms);
}

void exceptionLists(int count)
{
    RnPreferences prefs(false);
    KmMonitorItemsMgr &list = prefs.planManager()->planAtIndex(0)->foreveBlockItemsMgr();
    fill(list, count);
    RnExceptionsWndCtr dialog;
    dialog.resize(492, 514);
    KmBench::showExposed(dialog);
    RnWebListCtr *editor = dialog.blockListCtr();
    auto *rows = editor->findChild<QListWidget *>(QStringLiteral("listWidget"));

    // Shown anew, as after every change of the list.
    const KmBench::Spread shown = timed([&] {
        dialog.setPreferences(&prefs);
        KmBench::drawNow(dialog);
    });
    QListWidget plain;
    plain.resize(492, 514);
    KmBench::showExposed(plain);
    QStringList names;
    for (const auto &entry : *list.GetItemsMapPtr())
        names << entry.second->name();
    const KmBench::Spread plainShown = timed([&] {
        plain.clear();
        plain.addItems(names);
        KmBench::drawNow(plain);
    });
    plain.hide();
    std::printf("lists %d entries: exception list shown anew until drawn: %s; a plain list of as many rows: %s\n",
                count, qPrintable(msText(shown)), qPrintable(msText(plainShown)));
    if (rows->count() != count)
        std::printf("lists %d entries: the exception list shows %d rows\n", count, rows->count());

    const QString out = KmBench::root() + QStringLiteral("/export.txt");
    const KmBench::Spread exported = timed([&] { editor->exportToFile(out); });
    const KmBench::Spread walked = timed([&] {
        QStringList walk;
        walk.reserve(list.countOfItems());
        for (const auto &entry : *list.GetItemsMapPtr())
            walk << entry.second->name();
        RnTextUrlFile::write(out, walk);
    });
    std::printf("lists %d entries: exception list export: %s; one walk of the list writing the same file: %s\n", count,
                qPrintable(msText(exported)), qPrintable(msText(walked)));
    const QString measure = QStringLiteral("exception-list export, %1 entries").arg(count);
    KmBench::tableLine(qPrintable(measure), msText(exported), msText(walked) + QStringLiteral(" one walk"),
                       exported.median / walked.median, "linear: <= 2x one walk");

    // Ctrl+A and Delete: every entry goes, the list is shown anew and saved.
    QElapsedTimer t;
    QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(editor, &all);
    t.start();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(editor, &del);
    KmBench::drawNow(dialog);
    std::printf(
        "lists %d entries: exception list, every row selected and deleted (saved included): %.1f ms (%d left)\n", count,
        t.nsecsElapsed() / 1e6, list.countOfItems());
    dialog.setPreferences(nullptr);
}

void benchPlan(int count)
{
    KmPlan plan;
    fill(*plan.webItemsMgrCfg().blackItemsMgr(), count);

    QElapsedTimer timer;
    timer.start();
    std::stringstream stream(std::ios::in | std::ios::out | std::ios::binary);
    stream << plan;
    const qint64 encodeNs = timer.nsecsElapsed();

    KmPlan read;
    stream.seekg(0);
    timer.restart();
    stream >> read;
    const qint64 decodeNs = timer.nsecsElapsed();
    if (read.webItemsMgrCfg().blackItemsMgr()->countOfItems() != count)
        std::printf("plan decode of %d items: wrong count\n", count);

    std::printf("plan encode, %d web items: %.0f ns/item\n", count, double(encodeNs) / count);
    std::printf("plan decode, %d web items: %.0f ns/item\n", count, double(decodeNs) / count);
}

void benchContainPath(int count)
{
    QTemporaryDir dir(KmBench::root() + QStringLiteral("/lookup-XXXXXX"));
    KmMonitorItemsMgr list;
    for (int i = 0; i < count; ++i) {
        // Half in an install folder (real files), half elsewhere.
        const QString path = (i % 2) ? dir.filePath(QStringLiteral("Program Files/App%1/app.exe").arg(i))
                                     : dir.filePath(QStringLiteral("Desktop/tool%1.exe").arg(i));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        list.addItem(new KmMonitorItem(QUrl::fromLocalFile(path), nullptr));
    }
    const QString missing = QDir::toNativeSeparators(dir.filePath(QStringLiteral("Elsewhere/other.exe")));
    const int rounds = 20;
    QElapsedTimer timer;
    timer.start();
    int found = 0;
    for (int r = 0; r < rounds; ++r)
        found += list.monitorItemForContainPath(missing) != nullptr;
    const qint64 ns = timer.nsecsElapsed();
    if (found)
        std::printf("program lookup: unexpected match\n");
    std::printf("program lookup, %d App Lock items: %.0f ns/item\n", count, double(ns) / (double(rounds) * count));
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    KmBench::ensureDisplay();
    KmBench::isolate();
    QApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (sizes.empty())
        sizes = {2000, 20000, 100000};
    std::printf("lists: windows on %s\n", qPrintable(KmBench::platformName()));
    for (int count : sizes)
        exceptionLists(count);
    for (int count : sizes)
        benchPlan(count);
    // The plans' freed objects are merged back into the heap here: otherwise
    // the first large allocation of the lookups pays for it.
    malloc_trim(0);
    for (int count : {2000, 20000})
        benchContainPath(count);
    return 0;
}
