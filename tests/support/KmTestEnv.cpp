/*
 * Builds a throwaway folder tree, points the process environment at it and removes it at exit.
 * isolateEnvironment() leaves the root and the display choice in two variables that the other
 * functions read, so it has to run first. Qt picks its platform from these environment variables
 * when the application object is created, so a later call would not change it.
 */
#include "KmTestEnv.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

std::string g_root;
bool g_x11 = false;

void removeRoot()
{
    // An empty path would make QDir stand for the current directory, so nothing is removed without
    // a root.
    if (g_root.empty() || std::getenv("KM_TEST_KEEP"))
        return;
    QDir(QString::fromStdString(g_root)).removeRecursively();
}

void setEnv(const char *name, const std::string &value)
{
    ::setenv(name, value.c_str(), 1);
}

} // namespace

namespace KmTest {

void isolateEnvironment(bool wantX11)
{
    const char *baseTmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR means /tmp. mkdtemp() writes the final name over the X characters,
    // so it needs a writable string.
    std::string tmpl = std::string(baseTmp && *baseTmp ? baseTmp : "/tmp") + "/kmtest-XXXXXX";
    char *made = ::mkdtemp(tmpl.data());
    if (!made) {
        std::perror("mkdtemp");
        std::abort();
    }
    g_root = made;
    const std::string home = g_root + "/home";
    const char *subdirs[] = {"/home", "/home/.config", "/home/.local/share", "/home/.cache",
                             "/runtime", "/tmp", "/registry", "/system", "/system/usr/bin"};
    for (const char *d : subdirs)
        QDir().mkpath(QString::fromStdString(g_root + d));
    // The XDG rules want the runtime folder open to its owner only.
    QFile::setPermissions(QString::fromStdString(g_root + "/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    setEnv("HOME", home);
    setEnv("XDG_CONFIG_HOME", home + "/.config");
    setEnv("XDG_DATA_HOME", home + "/.local/share");
    setEnv("XDG_CACHE_HOME", home + "/.cache");
    setEnv("XDG_RUNTIME_DIR", g_root + "/runtime");
    setEnv("TMPDIR", g_root + "/tmp");
    setEnv("KM_REGISTRY_ROOT", g_root + "/registry");
    setEnv("KM_SYSTEM_ROOT", g_root + "/system");
    // Installed programs are looked up here, not on the developer's PATH.
    setEnv("KM_PROGRAM_PATH", g_root + "/system/usr/bin");
    ::unsetenv("XDG_DATA_DIRS");
    ::unsetenv("XDG_CONFIG_DIRS");
    // Keep session buses and window systems of the developer's desktop away.
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::unsetenv("WAYLAND_DISPLAY");

    const char *xdisplay = std::getenv("KM_TEST_X_DISPLAY");
    // X11 needs both the request and a display name. If the name is missing, the process falls
    // back to offscreen and hasX11() stays false.
    if (wantX11 && xdisplay && *xdisplay) {
        setEnv("DISPLAY", xdisplay);
        setEnv("QT_QPA_PLATFORM", "xcb");
        g_x11 = true;
    } else {
        if (!wantX11)
            ::unsetenv("DISPLAY");
        setEnv("QT_QPA_PLATFORM", "offscreen");
    }
    std::atexit(removeRoot);
}

QString rootDir()
{
    return QString::fromStdString(g_root);
}

bool hasX11()
{
    return g_x11;
}

QString binaryPath(const QString &name)
{
    QString dir = QCoreApplication::applicationDirPath();
    // The application folder is empty until an application object exists, so the link to the
    // running program serves instead. readlink() adds no terminator, hence the spare byte in the
    // buffer.
    if (dir.isEmpty()) {
        char buf[4096];
        ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
        if (n > 0) {
            buf[n] = 0;
            dir = QFileInfo(QString::fromLocal8Bit(buf)).absolutePath();
        }
    }
    return QDir(dir).filePath(name);
}

} // namespace KmTest
