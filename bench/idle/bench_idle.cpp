// CPU time of the idle tray program: started in a private home with a stored
// password, once with empty settings and once with 2,000 locked programs
// (files that exist, so the program watches them), then left alone.
#include "KmBenchProgram.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>

namespace {

void writeConfig(int programs)
{
    RnPreferences prefs(false);
    KmMonitorItemsMgr *apps = prefs.planManager()->planAtIndex(0)->appItemsMgrCfg().blackItemsMgr();
    const QString folder = KmBench::root() + QStringLiteral("/programs");
    QDir().mkpath(folder);
    for (int i = 0; i < programs; ++i) {
        const QString path = folder + QStringLiteral("/program%1").arg(i);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        apps->addItem(new KmMonitorItem(QUrl::fromLocalFile(path), nullptr));
    }
    QFile::remove(RnProductInfo::configFilePath());
    if (programs > 0)
        prefs.savePreferencesToFile(RnProductInfo::configFilePath());
}

} // namespace

int main(int argc, char **argv)
{
    KmBench::isolate();
    QCoreApplication app(argc, argv);
    KmBench::storePassword();
    const int seconds = 20;
    for (int programs : {0, 2000}) {
        writeConfig(programs);
        QProcess p;
        double ms = 0;
        if (!KmBench::startTray(p, &ms)) {
            std::printf("idle %d locked programs: program did not start\n", programs);
            return 1;
        }
        // Start-up work that follows the event loop settles first.
        QThread::sleep(3);
        const qint64 before = KmBench::cpuNs(p.processId());
        QThread::sleep(seconds);
        const qint64 used = KmBench::cpuNs(p.processId()) - before;
        KmBench::endTray(p);
        std::printf("idle tray program (%s), %d locked programs: %.3f %% of one core (%.1f ms CPU in %d s)\n",
                    qPrintable(KmBench::platformName()), programs, double(used) / 1e7 / seconds, double(used) / 1e6,
                    seconds);
    }
    return 0;
}
