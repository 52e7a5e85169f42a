// Encode and decode of a plan with a large web list, and the program lookup
// over an App Lock list. Prints one line per figure: time per item.
#include "KmMonitorItem.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <sstream>

#include <malloc.h>

namespace {

void fillWebList(KmPlan &plan, int count)
{
    KmMonitorItemsMgr *list = plan.webItemsMgrCfg().blackItemsMgr();
    for (int i = 0; i < count; ++i)
        list->addItem(new KmMonitorItem(QUrl(QStringLiteral("http://site%1.example/").arg(i)), nullptr));
}

void benchPlan(int count)
{
    KmPlan plan;
    fillWebList(plan, count);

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
    QTemporaryDir dir;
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
    std::printf("program lookup, %d App Lock items: %.0f ns/item\n", count,
                double(ns) / (double(rounds) * count));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int count : {1000, 10000, 100000})
        benchPlan(count);
    // The plans' freed objects are merged back into the heap here: otherwise
    // the first large allocation of the lookups pays for it.
    malloc_trim(0);
    for (int count : {1000, 10000})
        benchContainPath(count);
    return 0;
}
