/*
 * Places copies of a helper program under folders of the test's choosing and finds the window a
 * running helper has opened. Both copy functions share one routine and differ in the base folder.
 */
#include "KmHelperCopy.h"

#include "KmPlatform.h"
#include "KmTestEnv.h"

#include <QDir>
#include <QFile>

namespace KmTest {

namespace {

QString copyInto(const QString &helper, const QString &dir, const QString &name)
{
    if (!QDir().mkpath(dir))
        return QString();
    const QString target = QDir(dir).filePath(name);
    // An existing target is reused as it is, so a second call with the same name keeps the first
    // copy, even for another helper.
    if (!QFile::exists(target) && !QFile::copy(binaryPath(helper), target))
        return QString();
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return target;
}

} // namespace

QString privateHelperCopy(const QString &helper, const QString &name)
{
    return copyInto(helper, QDir(rootDir()).filePath(QStringLiteral("bin")), name);
}

QString systemHelperCopy(const QString &helper, const QString &folder, const QString &name)
{
    const QString root = qEnvironmentVariable("KM_SYSTEM_ROOT");
    // Without a system root nothing is copied, rather than resolving folder against the current
    // directory.
    if (root.isEmpty())
        return QString();
    return copyInto(helper, QDir(root).filePath(folder), name);
}

KmPlatform::WindowId helperWindow(qint64 pid, bool visibleOnly, const QString &title)
{
    KmPlatform::KmWindowService &ws = KmPlatform::windows();
    for (KmPlatform::WindowId w : ws.topLevelWindows())
        if (ws.windowPid(w) == qint32(pid) && (!visibleOnly || ws.isVisible(w))
            && (title.isEmpty() || ws.windowTitle(w) == title))
            return w;
    return 0;
}

} // namespace KmTest
