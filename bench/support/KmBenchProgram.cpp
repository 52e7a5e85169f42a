#include "KmBenchProgram.h"

#include "RnAppMgr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace KmBench {

namespace {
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
        const qint64 from = std::max<qint64>(0, offset - mark.size());
        file.seek(from);
        const QByteArray fresh = file.readAll();
        // What was read, not the size now: lines written meanwhile are read next time.
        offset = from + fresh.size();
        if (fresh.contains(mark))
            return true;
    }
    return false;
}
} // namespace

void storePassword()
{
    RnAppMgr::instance();
    RnPreferences prefs(false);
    prefs.setPassword(QStringLiteral("bench"));
}

QString trayProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Varnel Corvanta"));
}

bool startTray(QProcess &p, double *ms)
{
    QElapsedTimer timer;
    timer.start();
    p.start(trayProgram(), {});
    QDeadlineTimer deadline(60000);
    QHash<QString, qint64> seen;
    p.waitForStarted(30000);
    while (!deadline.hasExpired() && p.state() != QProcess::NotRunning) {
        if (startUpLogged(p.processId(), seen)) {
            *ms = double(timer.nsecsElapsed()) / 1e6;
            return true;
        }
        p.waitForFinished(2);
    }
    if (p.state() == QProcess::NotRunning)
        std::fprintf(stderr, "the tray program ended before its start-up was done (exit %d, %s): %s\n",
                     p.exitCode(), p.exitStatus() == QProcess::CrashExit ? "crashed" : "normal",
                     p.readAll().right(2000).constData());
    endTray(p);
    return false;
}

void endTray(QProcess &p)
{
    if (p.state() != QProcess::NotRunning)
        ::kill(pid_t(p.processId()), SIGTERM);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
    }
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

qint64 cpuNs(qint64 pid)
{
    qint64 total = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (f.open(QIODevice::ReadOnly))
            total += f.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}

} // namespace KmBench
