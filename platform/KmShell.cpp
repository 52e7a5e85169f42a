#include "KmShell.h"

#include "IKmLogConfig.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace KmPlatform {

namespace {

// pkexec's own codes: the request was dismissed or not authorised, or no
// authentication was possible.
constexpr int kElevationRefused = 126;
constexpr int kElevationImpossible = 127;

class SystemShellLauncher : public IKmShellLauncher
{
public:
    bool startDetached(const QString &program, const QStringList &arguments) override
    {
        if (QProcess::startDetached(program, arguments))
            return true;
        IKmLogConfig::Printf("KmShell: cannot start %s", qUtf8Printable(program));
        return false;
    }

    bool startElevated(const QString &program, const QStringList &arguments) override
    {
        const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
        if (pkexec.isEmpty()) {
            IKmLogConfig::Printf("KmShell: no elevation possible: pkexec is not installed");
            return false;
        }
        QProcess process;
        process.setProgram(pkexec);
        process.setArguments(QStringList{program} + arguments);
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.setStandardInputFile(QProcess::nullDevice());
        process.start();
        if (!process.waitForStarted()) {
            IKmLogConfig::Printf("KmShell: cannot start %s", qUtf8Printable(pkexec));
            return false;
        }
        // Waits for the authentication prompt and the short elevated run.
        process.waitForFinished(-1);
        if (process.exitStatus() != QProcess::NormalExit) {
            IKmLogConfig::Printf("KmShell: elevated %s crashed", qUtf8Printable(program));
            return false;
        }
        const int code = process.exitCode();
        if (code == kElevationRefused || code == kElevationImpossible) {
            IKmLogConfig::Printf("KmShell: elevation refused or impossible (pkexec code %d)", code);
            return false;
        }
        if (code != 0) {
            IKmLogConfig::Printf("KmShell: elevated %s ended with code %d", qUtf8Printable(program), code);
            return false;
        }
        return true;
    }
};

IKmShellLauncher *systemLauncher()
{
    static SystemShellLauncher system;
    return &system;
}

IKmShellLauncher *&currentLauncher()
{
    static IKmShellLauncher *current = systemLauncher();
    return current;
}

bool sessionBusReachable()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

const passwd *invokingUser()
{
    const long uid = invokingUserId();
    if (uid < 0)
        return nullptr;
    return ::getpwuid(static_cast<uid_t>(uid));
}

} // namespace

IKmShellLauncher *shellLauncher()
{
    return currentLauncher();
}

void setShellLauncher(IKmShellLauncher *launcher)
{
    currentLauncher() = launcher ? launcher : systemLauncher();
}

bool openAddress(const QUrl &address)
{
    if (!address.isValid() || address.isRelative()) {
        IKmLogConfig::Printf("KmShell: not an absolute address: %s", qUtf8Printable(address.toString()));
        return false;
    }
    return shellLauncher()->startDetached(QStringLiteral("xdg-open"),
                                          {address.toString(QUrl::FullyEncoded)});
}

bool showFileInFolder(const QString &filePath)
{
    if (filePath.isEmpty())
        return false;
    const QFileInfo info(filePath);
    if (sessionBusReachable()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString()} << QString();
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return true;
    }
    // As a file URL, so the folder can never read as an option.
    return openAddress(QUrl::fromLocalFile(info.absolutePath()));
}

bool startProgram(const QString &program, const QString &argument)
{
    if (program.isEmpty())
        return false;
    return shellLauncher()->startDetached(program, {argument});
}

QString ownExecutablePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

bool startSelfElevated(const QStringList &arguments)
{
    const QString self = ownExecutablePath();
    if (self.isEmpty()) {
        IKmLogConfig::Printf("KmShell: own executable not found, no elevation");
        return false;
    }
    return shellLauncher()->startElevated(self, arguments);
}

long parseUserId(const QByteArray &text)
{
    if (text.isEmpty() || text.size() > 10)
        return -1;
    for (char c : text)
        if (c < '0' || c > '9')
            return -1;
    bool ok = false;
    const qulonglong id = text.toULongLong(&ok);
    if (!ok || id >= 0xFFFFFFFFull) // (uid_t)-1 is no user
        return -1;
    return static_cast<long>(id);
}

long invokingUserId()
{
    if (::geteuid() != 0)
        return -1;
    return parseUserId(qgetenv("PKEXEC_UID"));
}

bool adoptInvokingUserFolders()
{
    const passwd *user = invokingUser();
    if (!user || !user->pw_dir || !*user->pw_dir)
        return false;
    ::setenv("HOME", user->pw_dir, 1);
    ::setenv("USER", user->pw_name, 1);
    ::setenv("LOGNAME", user->pw_name, 1);
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR", "KM_REGISTRY_ROOT"})
        ::unsetenv(name);
    return true;
}

bool dropToInvokingUser()
{
    const passwd *user = invokingUser();
    if (!user)
        return false;
    const uid_t uid = user->pw_uid;
    const gid_t gid = user->pw_gid;
    if (::initgroups(user->pw_name, gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
        IKmLogConfig::Printf("KmShell: cannot switch to user %u (errno %d)", unsigned(uid), errno);
        return false;
    }
    return ::getuid() == uid && ::geteuid() == uid && ::getegid() == gid;
}

} // namespace KmPlatform
