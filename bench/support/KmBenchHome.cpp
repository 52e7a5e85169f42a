#include "KmBenchHome.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace KmBench {

namespace {
QString g_root;

// The display and window manager started by ensureDisplay, ended at exit.
QProcess *g_server = nullptr;
QProcess *g_manager = nullptr;

void endDisplay()
{
    for (QProcess *p : {g_manager, g_server}) {
        if (!p || p->state() == QProcess::NotRunning)
            continue;
        ::kill(pid_t(p->processId()), SIGTERM);
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished();
        }
    }
}
} // namespace

QString ensureDisplay()
{
    const QByteArray given = qgetenv("KM_BENCH_DISPLAY");
    if (!given.isEmpty())
        return QString::fromLocal8Bit(given);
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (server.isEmpty() || manager.isEmpty()) {
        std::fprintf(stderr, "no Xvfb or openbox: the windows run offscreen\n");
        return QString();
    }
    for (int n = 140; n < 200; ++n) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
        if (QFileInfo::exists(socket) || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            continue;
        const QString name = QStringLiteral(":%1").arg(n);
        g_server = new QProcess;
        g_server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        g_server->start(server, {name, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                 QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QDeadlineTimer deadline(10000);
        while (!QFileInfo::exists(socket) && !deadline.hasExpired() && g_server->state() != QProcess::NotRunning)
            QThread::msleep(20);
        if (!QFileInfo::exists(socket)) {
            endDisplay();
            delete g_server;
            g_server = nullptr;
            continue;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), name);
        g_manager = new QProcess;
        g_manager->setProcessEnvironment(env);
        g_manager->setStandardOutputFile(QProcess::nullDevice());
        g_manager->setStandardErrorFile(QProcess::nullDevice());
        g_manager->start(manager, {});
        g_manager->waitForStarted(5000);
        // The manager takes the screen within a moment.
        QThread::msleep(300);
        std::atexit(endDisplay);
        qputenv("KM_BENCH_DISPLAY", name.toLocal8Bit());
        return name;
    }
    return QString();
}

void isolate()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/km-bench-XXXXXX"));
    g_root = dir.path();
    const QString home = g_root + QStringLiteral("/home");
    for (const char *sub : {"/home/.config", "/home/.local/share", "/home/.cache", "/tmp", "/registry", "/runtime"})
        QDir().mkpath(g_root + QLatin1String(sub));
    QFile::setPermissions(g_root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (g_root + QStringLiteral("/runtime")).toLocal8Bit());
    qputenv("TMPDIR", (g_root + QStringLiteral("/tmp")).toLocal8Bit());
    qputenv("KM_REGISTRY_ROOT", (g_root + QStringLiteral("/registry")).toLocal8Bit());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/km-bench-bus");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("WAYLAND_DISPLAY");
    // KM_BENCH_DISPLAY names an X display to run on; else no display.
    const QByteArray display = qgetenv("KM_BENCH_DISPLAY");
    if (display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qunsetenv("DISPLAY");
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display);
    }
}

QString root()
{
    return g_root;
}

QString platformName()
{
    return QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"));
}

} // namespace KmBench
