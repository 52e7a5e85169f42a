#include "KmHelperCopy.h"

#include "KmTestEnv.h"

#include <QDir>
#include <QFile>

namespace KmTest {

QString privateHelperCopy(const QString &helper, const QString &name)
{
    return privateHelperCopyIn(helper, QStringLiteral("bin"), name);
}

QString privateHelperCopyIn(const QString &helper, const QString &folder, const QString &name)
{
    const QString dir = QDir(rootDir()).filePath(folder);
    if (!QDir().mkpath(dir))
        return QString();
    const QString target = QDir(dir).filePath(name);
    if (!QFile::exists(target) && !QFile::copy(binaryPath(helper), target))
        return QString();
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return target;
}

} // namespace KmTest
