/*
 * Builds system paths below one movable root, so that setting KM_SYSTEM_ROOT shifts both the
 * Firefox folders and the policy folders; no path is checked for existence.
 */
#include "KmSystemFolders.h"

#include <QDir>

namespace KmPlatform {

QString systemRoot()
{
    const QString moved = qEnvironmentVariable("KM_SYSTEM_ROOT");
    if (!moved.isEmpty())
        return QDir::cleanPath(moved);
    return QStringLiteral("/");
}

QStringList firefoxInstallFolders()
{
    const QDir root(systemRoot());
    QStringList folders;
    // Kept relative on purpose: QDir::filePath returns an absolute path unchanged, which would
    // bypass the root. With root /tmp/r the first result is /tmp/r/usr/lib/firefox-esr.
    for (const char *rel : {"usr/lib/firefox-esr", "usr/lib/firefox", "opt/firefox"})
        folders << QDir::cleanPath(root.filePath(QString::fromLatin1(rel)));
    return folders;
}

QString managedPolicyFolder(KmPolicyBrowser browser)
{
    const char *rel = "etc/opt/chrome/policies/managed";
    switch (browser) {
    case KmPolicyBrowser::Chrome:
        // Chrome keeps the initial value of rel.
        break;
    case KmPolicyBrowser::Chromium:
        rel = "etc/chromium/policies/managed";
        break;
    case KmPolicyBrowser::Edge:
        rel = "etc/opt/edge/policies/managed";
        break;
    case KmPolicyBrowser::Brave:
        rel = "etc/brave/policies/managed";
        break;
    }
    return QDir::cleanPath(QDir(systemRoot()).filePath(QString::fromLatin1(rel)));
}

} // namespace KmPlatform
