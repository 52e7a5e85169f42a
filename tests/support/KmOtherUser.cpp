/*
 * Lets a root test run helpers as uid 65534 in two halves: the file side opens a temporary folder,
 * its subfolders and the copied programs to everyone, and the process side switches ids in the
 * child.
 */
#include "KmOtherUser.h"

#include "KmTestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <unistd.h>

namespace KmTest {

namespace {
constexpr QFileDevice::Permissions kOpen = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                           | QFileDevice::ReadOther | QFileDevice::ExeOther;
constexpr uid_t kNobody = 65534;
} // namespace

bool KmOtherUser::possible()
{
    return ::getuid() == 0;
}

KmOtherUser::KmOtherUser()
    // Outside the test's own folder, whose parents only root may enter.
    : m_dir(std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/km-other-user-XXXXXX")))
{
    // QTemporaryDir makes its folder for the owner alone, so other users could not enter it
    // without this.
    if (m_dir->isValid())
        QFile::setPermissions(m_dir->path(), kOpen);
}

QString KmOtherUser::helperCopy(const QString &helper, const QString &relativePath)
{
    if (!m_dir->isValid())
        return QString();
    const QString target = m_dir->filePath(relativePath);
    QString dir = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(dir))
        return QString();
    // Every folder between the root of the copies and the file stays open.
    while (dir.startsWith(m_dir->path()) && dir != m_dir->path()) {
        // For "a/b/tool" this opens b, then a, and stops at the temporary folder, which the
        // constructor opened.
        QFile::setPermissions(dir, kOpen);
        dir = QFileInfo(dir).absolutePath();
    }
    if (!QFile::exists(target) && !QFile::copy(binaryPath(helper), target))
        return QString();
    QFile::setPermissions(target, kOpen);
    return target;
}

void KmOtherUser::runAsOtherUser(QProcess &p)
{
    p.setChildProcessModifier([] {
        // Runs in the child before exec. The uid goes last, because without root the group calls
        // would fail; on failure the child exits rather than run the program as root.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(126);
    });
}

} // namespace KmTest
