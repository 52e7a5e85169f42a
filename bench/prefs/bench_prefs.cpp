// Load and save of a settings file whose plan 0 holds many web entries, and
// one mailbox write with the read that sees it, and the cost of the
// password digest.
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "RnPreferences.h"
#include "RnShareMessageMgr.h"
#include "RnSharedMessage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdio>

#include <sodium.h>

#include <sys/resource.h>

namespace {

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void benchSettings(const QString &dir, int entries)
{
    const QString path = dir + QStringLiteral("/ap-%1.cfg").arg(entries);
    {
        RnPreferences prefs(false);
        KmMonitorItemsMgr *web = prefs.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr();
        for (int i = 0; i < entries; ++i)
            web->addItem(new KmMonitorItem(QUrl(QStringLiteral("site%1.example.com").arg(i)), nullptr));
        QElapsedTimer timer;
        timer.start();
        const bool ok = prefs.savePreferencesToFile(path);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        std::printf("save ap.cfg, %d web entries: %.1f ms, %.1f MiB file%s\n", entries, ms,
                    double(QFile(path).size()) / (1024.0 * 1024.0), ok ? "" : " (failed)");
    }
    RnPreferences loaded(false);
    QElapsedTimer timer;
    timer.start();
    const bool ok = loaded.loadPreferencesFromFile(path);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const int count = loaded.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr()->countOfItems();
    std::printf("load ap.cfg, %d web entries: %.1f ms (%d read%s)\n", entries, ms, count, ok ? "" : ", failed");
    std::printf("peak memory after %d web entries: %.1f MiB\n", entries, peakMiB());
}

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
        reader.readMessage([&](const RnSharedMessage &m) { seen += m.messageType() == RnMessageRedirUrlChange; });
    }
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
    const QByteArray stored = digest.toLatin1();
    int right = 0;
    timer.restart();
    for (int i = 0; i < rounds; ++i)
        right += crypto_pwhash_str_verify(stored.constData(), "correct horse battery", 21) == 0;
    std::printf("password check: %.1f ms (%d of %d right)\n", double(timer.nsecsElapsed()) / 1e6 / rounds,
                right, rounds);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    for (int entries : {2000, 20000, 200000})
        benchSettings(dir.path(), entries);
    benchMailbox();
    benchPassword();
    std::printf("peak memory: %.1f MiB\n", peakMiB());
    return 0;
}
