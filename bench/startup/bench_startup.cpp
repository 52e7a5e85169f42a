// Starts "Varnel Corvanta" in a private home with a stored password and an
// "ap.cfg" whose plan 0 holds N web entries; prints the time until the main
// window controller is built (the event loop follows at once) and the
// resident memory of the running program.
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "RnAppMgr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QString g_root;

void isolate()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/km-bench-XXXXXX"));
    g_root = dir.path();
    const QString home = g_root + QStringLiteral("/home");
    for (const char *sub : {"/home/.config", "/home/.local/share", "/home/.cache", "/tmp", "/registry", "/runtime"})
        QDir().mkpath(g_root + QLatin1String(sub));
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (g_root + QStringLiteral("/runtime")).toLocal8Bit());
    qputenv("TMPDIR", (g_root + QStringLiteral("/tmp")).toLocal8Bit());
    qputenv("KM_REGISTRY_ROOT", (g_root + QStringLiteral("/registry")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/km-bench-bus");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
}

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

long residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Whether the program with that pid has logged the end of its start-up; reads
// only what the log files gained since the last look.
bool startUpLogged(qint64 pid, QHash<QString, qint64> &seen)
{
    const QByteArray mark = " [" + QByteArray::number(pid) + "] main window: start-up done";
    for (const QFileInfo &f : QDir(RnProductInfo::logDir()).entryInfoList(QDir::Files)) {
        QFile file(f.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        qint64 &offset = seen[f.filePath()];
        if (file.size() <= offset)
            continue;
        file.seek(std::max<qint64>(0, offset - mark.size()));
        const QByteArray fresh = file.readAll();
        offset = file.size();
        if (fresh.contains(mark))
            return true;
    }
    return false;
}

bool runOnce(const QString &program, double *ms, long *rss)
{
    QProcess p;
    QElapsedTimer timer;
    timer.start();
    p.start(program, {});
    QDeadlineTimer deadline(60000);
    bool ready = false;
    QHash<QString, qint64> seen;
    p.waitForStarted(30000);
    while (!deadline.hasExpired() && p.state() != QProcess::NotRunning) {
        if (startUpLogged(p.processId(), seen)) {
            ready = true;
            break;
        }
        p.waitForFinished(2);
    }
    *ms = timer.nsecsElapsed() / 1e6;
    if (ready) {
        QThread::msleep(200);
        *rss = residentKiB(p.processId());
        ::kill(pid_t(p.processId()), SIGTERM);
    }
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
    }
    return ready;
}

} // namespace

int main(int argc, char **argv)
{
    isolate();
    QCoreApplication app(argc, argv);
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Varnel Corvanta"));
    RnAppMgr::instance();
    {
        RnPreferences prefs(false);
        prefs.setPassword(QStringLiteral("bench"));
    }
    for (int entries : {0, 20000}) {
        writeConfig(entries);
        std::vector<double> times;
        long rss = -1;
        for (int run = 0; run < 5; ++run) {
            double ms = 0;
            long r = -1;
            if (!runOnce(program, &ms, &r)) {
                std::printf("startup %d entries: program did not start\n", entries);
                return 1;
            }
            times.push_back(ms);
            rss = std::max(rss, r);
        }
        std::sort(times.begin(), times.end());
        std::printf("startup to event loop, ap.cfg with %d entries: %.1f ms (median of 5)\n", entries, times[2]);
        std::printf("resident memory after start, ap.cfg with %d entries: %ld KiB\n", entries, rss);
    }
    return 0;
}
