#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace KmTest {

// Processes of another user for tests that run as root: a folder that every
// user may read, copies of helper programs in it, and children started under
// the user id 65534 (nobody).
class KmOtherUser
{
public:
    // False when this process cannot start processes under another user id.
    static bool possible();

    KmOtherUser();
    // A copy of the helper program `helper` named `relativePath` (folders are
    // made) that the other user may run; empty on error.
    QString helperCopy(const QString &helper, const QString &relativePath);
    // Makes p start its program under the other user's ids.
    static void runAsOtherUser(QProcess &p);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace KmTest
