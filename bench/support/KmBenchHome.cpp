/*
 * Gives a benchmark a private home and, when none is named, an X desktop of its own. isolate()
 * points the environment at a temporary folder, and processes started later inherit it.
 * ensureDisplay() starts a server, a window manager and, if found, a tray on a free display
 * number, and names it in KM_BENCH_DISPLAY. The two work in either order: isolate() reads that
 * variable, and ensureDisplay() sees from g_root that isolate() has already run. Started processes
 * stay in g_desktop until endDisplay() ends them.
 */
#include "KmBenchHome.h"

#include "KmBenchDesktop.h"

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
#include <vector>

namespace KmBench {

namespace {
// Empty until isolate() has run.
QString g_root;

// The desktop started by ensureDisplay (server, window manager, tray), ended
// at exit in the reverse order.
std::vector<QProcess *> g_desktop;

// Runs at exit and after a failed start. The reverse order ends the tray and the manager while
// their server still runs.
void endDisplay()
{
    for (auto it = g_desktop.rbegin(); it != g_desktop.rend(); ++it) {
        QProcess *p = *it;
        // An ended process has id 0 in QProcess, and kill() with 0 would signal the benchmark's
        // own process group.
        if (p->state() == QProcess::NotRunning)
            continue;
        ::kill(pid_t(p->processId()), SIGTERM);
        // Allows 5 s for an orderly end, then kills.
        if (!p->waitForFinished(5000)) {
            p->kill();
            p->waitForFinished();
        }
    }
    // The next startDesktop() must begin with an empty list.
    g_desktop.clear();
}

// Sets DISPLAY for the child alone, since the benchmark's own environment does not name the new
// display yet. A program that fails to start is listed too; endDisplay() skips it.
QProcess *startQuiet(const QString &program, const QStringList &args, const QString &display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    auto *p = new QProcess;
    p->setProcessEnvironment(env);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    p->start(program, args);
    p->waitForStarted(5000);
    g_desktop.push_back(p);
    return p;
}

// Starts Xvfb, openbox and trayer on display n; true once the manager and
// the tray have taken the screen.
bool startDesktop(int n, const QString &server, const QString &manager, const QString &tray)
{
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(n);
    const QString name = QStringLiteral(":%1").arg(n);
    auto *x = new QProcess;
    x->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    x->start(server, {name, QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    // Listed before the wait, so that endDisplay() can end the server if its socket does not
    // appear.
    g_desktop.push_back(x);
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(socket) && !deadline.hasExpired() && x->state() != QProcess::NotRunning)
        QThread::msleep(20);
    // The caller goes on to the next display number after this.
    if (!QFileInfo::exists(socket) || x->state() == QProcess::NotRunning) {
        endDisplay();
        return false;
    }
    startQuiet(manager, {}, name);
    if (!tray.isEmpty())
        startQuiet(tray, {QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
                          QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                          QStringLiteral("--height"), QStringLiteral("24")},
                   name);
    // Ready once a manager and a tray own their parts of the screen.
    deadline.setRemainingTime(10000);
    // Without a trayer only the manager is asked for, or the loop would wait the full 10 s for a
    // tray that cannot come.
    while (!deadline.hasExpired() && !desktopReady(name, !tray.isEmpty()))
        QThread::msleep(20);
    return true;
}
} // namespace

// A display named already, also by an earlier call, is returned as it is and nothing is started.
// An empty result means that no desktop could be started.
QString ensureDisplay()
{
    const QByteArray given = qgetenv("KM_BENCH_DISPLAY");
    if (!given.isEmpty())
        return QString::fromLocal8Bit(given);
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    const QString tray = QStandardPaths::findExecutable(QStringLiteral("trayer"));
    if (server.isEmpty() || manager.isEmpty()) {
        std::fprintf(stderr, "no Xvfb or openbox: the windows run offscreen\n");
        return QString();
    }
    if (tray.isEmpty())
        std::fprintf(stderr, "no trayer: the desktop has no tray\n");
    bool fixed = false;
    const int wanted = qEnvironmentVariableIntValue("KM_BENCH_DISPLAY_NUMBER", &fixed);
    // With KM_BENCH_DISPLAY_NUMBER=150 only 150 is tried; without a number there, 140 to 199 are
    // tried in turn.
    for (int n = fixed ? wanted : 140; n < (fixed ? wanted + 1 : 200); ++n) {
        // Either the socket or the lock file marks a number as taken.
        if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
            || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) {
            if (fixed)
                std::fprintf(stderr, "display :%d is taken\n", n);
            continue;
        }
        if (!startDesktop(n, server, manager, tray))
            continue;
        static bool registered = false;
        // Registered once, after the first successful start; startDesktop() cleans up after a
        // failed one itself.
        if (!registered)
            std::atexit(endDisplay);
        registered = true;
        const QString name = QStringLiteral(":%1").arg(n);
        qputenv("KM_BENCH_DISPLAY", name.toLocal8Bit());
        // A display started after isolate() is used as isolate() would.
        if (!g_root.isEmpty()) {
            qputenv("QT_QPA_PLATFORM", "xcb");
            qputenv("DISPLAY", name.toLocal8Bit());
        }
        return name;
    }
    return QString();
}

// Call it before starting programs that should use the private home, as they copy the environment
// when they start. The static folder is kept for the whole run and removed at exit.
void isolate()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/km-bench-XXXXXX"));
    g_root = dir.path();
    const QString home = g_root + QStringLiteral("/home");
    for (const char *sub : {"/home/.config", "/home/.local/share", "/home/.cache", "/tmp", "/registry", "/runtime"})
        QDir().mkpath(g_root + QLatin1String(sub));
    // The XDG rules want the runtime folder open to its owner alone.
    QFile::setPermissions(g_root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (g_root + QStringLiteral("/runtime")).toLocal8Bit());
    qputenv("TMPDIR", (g_root + QStringLiteral("/tmp")).toLocal8Bit());
    qputenv("KM_REGISTRY_ROOT", (g_root + QStringLiteral("/registry")).toLocal8Bit());
    // No socket exists at this path, so a connection to the system bus fails and does not reach
    // the machine's real one.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/km-bench-bus");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Otherwise a toolkit could choose the user's Wayland session over the X display set below.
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

// Read afresh on each call, because ensureDisplay() can change it from offscreen to xcb after
// isolate().
QString platformName()
{
    return QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"));
}

} // namespace KmBench
