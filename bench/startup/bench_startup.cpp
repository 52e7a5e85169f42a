// Starts "Varnel Corvanta" in a private home with a stored password and an
// "ap.cfg" whose plan 0 holds N web entries; prints the time until the main
// window controller is built (the event loop follows at once) and the
// resident memory of the running program.
#include "KmBenchProgram.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void writeConfig(int entries)
{
    RnPreferences prefs(false);
    KmMonitorItemsMgr *web = prefs.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr();
    for (int i = 0; i < entries; ++i)
        web->addItem(new KmMonitorItem(QUrl(QStringLiteral("site%1.example.org").arg(i)), nullptr));
    QFile::remove(RnProductInfo::configFilePath());
    if (entries > 0)
        prefs.savePreferencesToFile(RnProductInfo::configFilePath());
}

bool runOnce(double *ms, long *rss)
{
    QProcess p;
    if (!KmBench::startTray(p, ms))
        return false;
    QThread::msleep(200);
    *rss = KmBench::residentKiB(p.processId());
    KmBench::endTray(p);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    KmBench::isolate();
    QCoreApplication app(argc, argv);
    KmBench::storePassword();
    for (int entries : {0, 20000}) {
        writeConfig(entries);
        std::vector<double> times;
        long rss = -1;
        for (int run = 0; run < 5; ++run) {
            double ms = 0;
            long r = -1;
            if (!runOnce(&ms, &r)) {
                std::printf("startup %d entries: program did not start\n", entries);
                return 1;
            }
            times.push_back(ms);
            rss = std::max(rss, r);
        }
        std::sort(times.begin(), times.end());
        std::printf("startup to event loop (%s), ap.cfg with %d entries: %.1f ms (median of 5)\n",
                    qPrintable(KmBench::platformName()), entries, times[2]);
        std::printf("resident memory after start, ap.cfg with %d entries: %ld KiB\n", entries, rss);
    }
    return 0;
}
