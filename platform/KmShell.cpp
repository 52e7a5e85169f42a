/*
 * Opens addresses, shows files and starts programs through the launcher from shell(), and lets an
 * elevated copy act for the user who asked for it. Showing a file tries the file manager over
 * D-Bus first and ends in openAddress when that gets no reply. The elevated side rests on
 * invokingUserId, which answers only while the process is still root. adoptInvokingUserFolders
 * therefore has to run before dropToInvokingUser; afterwards it finds no user and returns false.
 */
#include "KmShell.h"

#include "KmPlatform.h"

#include "IKmLogConfig.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace KmPlatform {

namespace {

// Looks only for signs of a bus, the address variable or a "bus" entry in the runtime folder. The
// call itself can still fail, which showFileInFolder handles.
bool sessionBusReachable()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

// The result points into storage owned by the C library that a later passwd lookup may overwrite,
// so use it at once and never free it.
const passwd *invokingUser()
{
    const long uid = invokingUserId();
    if (uid < 0)
        return nullptr;
    return ::getpwuid(static_cast<uid_t>(uid));
}

} // namespace

bool openAddress(const QUrl &address)
{
    // Text without a scheme counts as relative and is refused. What reaches xdg-open therefore
    // starts with a scheme, not with a dash.
    if (!address.isValid() || address.isRelative()) {
        IKmLogConfig::Printf("KmShell: not an absolute address: %s", qUtf8Printable(address.toString()));
        return false;
    }
    return shell().startDetached(QStringLiteral("xdg-open"),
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
        // Blocks the calling thread for up to 3 seconds; an error or a timeout falls through to
        // opening the folder.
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
    return shell().startDetached(program, {argument});
}

QString ownExecutablePath()
{
    // applicationFilePath needs the application object, so before it exists the path comes from
    // the /proc link.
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
    return shell().startElevated(self, arguments);
}

long parseUserId(const QByteArray &text)
{
    // Ten digits are enough for 32 bits: "4294967294" passes, while "4294967295" fails the range
    // test below.
    if (text.isEmpty() || text.size() > 10)
        return -1;
    // Checked by hand because toULongLong would also accept a sign or surrounding spaces.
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
    // These variables would take precedence over HOME, so values from root's environment must go.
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
    // The order matters: groups and gid can be changed only while still root, so setuid comes
    // last. A failure partway leaves the earlier steps in effect.
    if (::initgroups(user->pw_name, gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
        IKmLogConfig::Printf("KmShell: cannot switch to user %u (errno %d)", unsigned(uid), errno);
        return false;
    }
    return ::getuid() == uid && ::geteuid() == uid && ::getegid() == gid;
}

} // namespace KmPlatform
