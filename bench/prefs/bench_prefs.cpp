// Load and save of a settings file whose plan 0 holds 2,000, 20,000 and
// 100,000 web entries, beside reading and writing the same bytes alone; one
// mailbox write with the read that sees it; the cost of the password digest.
// Everything in a private home.
#include "KmBenchHome.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "RnPreferences.h"
#include "RnSharedMessage.h"
#include "RnShareMessageMgr.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>
#include <vector>

#include <sodium.h>

#include <sys/resource.h>

namespace {

// The highest resident size the process has had so far, which never falls again. Linux gives it in
// KiB, so 51200 becomes 50.0.
double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Saves the same list three times, then loads it three times, each load paired with a bare write
// and read of the same bytes. A failed save or load, or a short read, clears ok, which shows as
// "(failed)" on the save line.
void benchSettings(const QString &dir, int entries)
{
    const QString path = dir + QStringLiteral("/ap-%1.cfg").arg(entries);
    std::vector<double> saves, loads, writes, reads;
    bool ok = true;
    int count = 0;
    {
        // The block ends the life of the filled preferences before the loads begin, so the two
        // lists aren't held at once.
        RnPreferences prefs(false);
        KmMonitorItemsMgr *web = prefs.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr();
        for (int i = 0; i < entries; ++i)
            web->addItem(new KmMonitorItem(QUrl(QStringLiteral("site%1.example.com").arg(i)), nullptr));
        QElapsedTimer timer;
        for (int r = 0; r < 3; ++r) {
            timer.start();
            // The call stands left of &&, so a failure in one round doesn't skip the save in the
            // next.
            ok = prefs.savePreferencesToFile(path) && ok;
            saves.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.close();
    QElapsedTimer timer;
    for (int r = 0; r < 3; ++r) {
        // A fresh object each round, built before the timer starts: neither its construction nor
        // an earlier load is in the figure.
        RnPreferences loaded(false);
        timer.start();
        ok = loaded.loadPreferencesFromFile(path) && ok;
        // Timed up to the first use of the list.
        count = loaded.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr()->countOfItems();
        loads.push_back(double(timer.nsecsElapsed()) / 1e6);

        // The same bytes written whole and read back, alone.
        const QString plain = dir + QStringLiteral("/plain.cfg");
        timer.restart();
        QSaveFile out(plain);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        // QSaveFile writes to a temporary file, and commit() renames it to the final name. The
        // read below needs that done, and its cost belongs to the write time.
        out.commit();
        writes.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        // Read straight after being written, so the bytes normally come from the system's file
        // cache and not from the disk.
        QFile in(plain);
        in.open(QIODevice::ReadOnly);
        const qsizetype read = in.readAll().size();
        reads.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (read != bytes.size())
            ok = false;
    }
    const KmBench::Spread save = KmBench::spread(saves), load = KmBench::spread(loads);
    const KmBench::Spread write = KmBench::spread(writes), read = KmBench::spread(reads);
    std::printf("save ap.cfg, %d web entries: %s, %.1f MiB file; writing the same bytes alone: %s%s\n", entries,
                qPrintable(KmBench::msText(save)), double(bytes.size()) / (1024.0 * 1024.0),
                qPrintable(KmBench::msText(write)), ok ? "" : " (failed)");
    std::printf(
        "load ap.cfg and first use of the list, %d web entries: %s (%d read); reading the same bytes alone: %s\n",
        entries, qPrintable(KmBench::msText(load)), count, qPrintable(KmBench::msText(read)));
    // Includes the sizes measured before, so the figure tells something about this size only
    // because main goes from small to large.
    std::printf("peak memory after %d web entries: %.1f MiB\n", entries, peakMiB());
    // The other sizes are printed but get no table line.
    if (entries == 20000) {
        KmBench::tableLine("save ap.cfg, 20,000 web entries", KmBench::msText(save),
                           KmBench::msText(write) + QStringLiteral(" same bytes written"), save.median / write.median,
                           "-");
        KmBench::tableLine("load ap.cfg and first use of the list, 20,000 web entries", KmBench::msText(load),
                           KmBench::msText(read) + QStringLiteral(" same bytes read"), load.median / read.median, "-");
    }
}

// Two managers opened with the same name and size, one to write and one to read, meet in the same
// mailbox within this process.
void benchMailbox()
{
    RnShareMessageMgr writer(QStringLiteral("RnChromeHostApp"), 4096);
    RnShareMessageMgr reader(QStringLiteral("RnChromeHostApp"), 4096);
    const RnSharedMessage message(RnMessageRedirUrlChange, QByteArray("https://blocked.example.com/page"));
    const int rounds = 2000;
    int seen = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i) {
        writer.writeMessage(message, false);
        // Read after every single write, so no message is replaced before it is looked at. The
        // type check adds 1 for each one delivered, which makes 2000 the full count.
        reader.readMessage([&](const RnSharedMessage &m) { seen += m.messageType() == RnMessageRedirUrlChange; });
    }
    // Nanoseconds to microseconds, then per round: one write and one read together.
    const double us = double(timer.nsecsElapsed()) / 1e3 / rounds;
    std::printf("mailbox write and read: %.2f us per message (%d of %d seen)\n", us, seen, rounds);
}

void benchPassword()
{
    const int rounds = 5;
    QString digest;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rounds; ++i)
        digest = RnPreferences::passwordHash(QStringLiteral("correct horse battery"));
    std::printf("password digest (store): %.1f ms\n", double(timer.nsecsElapsed()) / 1e6 / rounds);
    // The verify call expects a zero-terminated string, which constData() of a QByteArray
    // provides.
    const QByteArray stored = digest.toLatin1();
    int right = 0;
    timer.restart();
    // The check returns 0 for a match, so 5 right is the full count. The 21 is the password's
    // length in bytes and must change along with the text.
    for (int i = 0; i < rounds; ++i)
        right += crypto_pwhash_str_verify(stored.constData(), "correct horse battery", 21) == 0;
    std::printf("password check: %.1f ms (%d of %d right)\n", double(timer.nsecsElapsed()) / 1e6 / rounds,
                right, rounds);
}

} // namespace

int main(int argc, char **argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    KmBench::isolate();
    QCoreApplication app(argc, argv);
    // Holds all the settings files and is removed with them when main returns.
    QTemporaryDir dir;
    // Ascending order matters, as the peak memory printed after each size can only grow.
    for (int entries : {2000, 20000, 100000})
        benchSettings(dir.path(), entries);
    benchMailbox();
    benchPassword();
    std::printf("peak memory: %.1f MiB\n", peakMiB());
    return 0;
}
