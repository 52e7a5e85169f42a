/*
 * Answers questions about one browser type by switching on m_type, and opens web pages in that
 * browser. Paths and connection flags are kept in RnProductInfo, not in the item, so a path set
 * through one object is seen by others of the same type. Unknown types get empty strings, false or
 * no action.
 */
#include "RnBrowserItem.h"

#include "IKmLogConfig.h"
#include "KmShell.h"
#include "RnProductInfo.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

RnBrowserItem::RnBrowserItem(int type, bool installed, QObject *parent)
    : QObject(parent), m_type(type), m_installed(installed)
{
    IKmLogConfig::Printf("browser(%d) extension has Install:%s", type, installed ? "true" : "false");
}

QString RnBrowserItem::displayName() const
{
    switch (m_type) {
    case RnBrowserChrome: return QStringLiteral("Chrome");
    case RnBrowserEdge: return QStringLiteral("Edge");
    case RnBrowserOpera: return QStringLiteral("Opera");
    case RnBrowserBrave: return QStringLiteral("Brave");
    case RnBrowserFirefox: return QStringLiteral("Firefox");
    default: return QString();
    }
}

// Has no .exe suffix, which is why RnBrowserAppManager strips the suffix from a path's file name
// before comparing.
QString RnBrowserItem::processName() const
{
    switch (m_type) {
    case RnBrowserChrome: return QStringLiteral("chrome");
    case RnBrowserEdge: return QStringLiteral("msedge");
    case RnBrowserOpera: return QStringLiteral("opera");
    case RnBrowserBrave: return QStringLiteral("brave");
    case RnBrowserFirefox: return QStringLiteral("firefox");
    default: return QString();
    }
}

QString RnBrowserItem::browserPath() const
{
    switch (m_type) {
    case RnBrowserChrome: return RnProductInfo::chromePath();
    case RnBrowserEdge: return RnProductInfo::edgePath();
    case RnBrowserOpera: return RnProductInfo::operaPath();
    case RnBrowserBrave: return RnProductInfo::bravePath();
    case RnBrowserFirefox: return RnProductInfo::firefoxPath();
    default: return QString();
    }
}

void RnBrowserItem::setBrowserPath(const QString &path)
{
    switch (m_type) {
    case RnBrowserChrome: RnProductInfo::setChromePath(path); break;
    case RnBrowserEdge: RnProductInfo::setEdgePath(path); break;
    case RnBrowserOpera: RnProductInfo::setOperaPath(path); break;
    case RnBrowserBrave: RnProductInfo::setBravePath(path); break;
    case RnBrowserFirefox: RnProductInfo::setFirefoxPath(path); break;
    default: break;
    }
}

bool RnBrowserItem::isConnected() const
{
    // The installed flag outranks the connection flag: an item marked as not installed reports
    // false even while RnProductInfo still says connected.
    if (!m_installed)
        return false;
    switch (m_type) {
    case RnBrowserChrome: return RnProductInfo::chromeConnected();
    case RnBrowserEdge: return RnProductInfo::edgeConnected();
    case RnBrowserOpera: return RnProductInfo::operaConnected();
    case RnBrowserBrave: return RnProductInfo::braveConnected();
    case RnBrowserFirefox: return RnProductInfo::firefoxConnected();
    default: return false;
    }
}

bool RnBrowserItem::pathBelongsToBrowser(const QString &path) const
{
    const QString stored = browserPath();
    if (stored.isEmpty())
        return false;
    const QFileInfo file(stored);
    // A stored path whose file has gone no longer identifies the browser, so nothing matches until
    // a valid path is set.
    if (!file.exists())
        return false;
    // Compares with the folder of the stored program, not the program itself, so helpers beside it
    // match too: with /opt/b/chrome stored, /opt/b/helper belongs to the browser. Separators are
    // converted on both sides first, and case matters.
    return QDir::toNativeSeparators(path).contains(QDir::toNativeSeparators(file.absolutePath()), Qt::CaseSensitive);
}

void RnBrowserItem::openStorePage()
{
    QUrl page;
    switch (m_type) {
    case RnBrowserChrome:
    // Brave installs its extension from Chrome's store, so the two share a page.
    case RnBrowserBrave: page = RnProductInfo::chromeStoreUrl(); break;
    case RnBrowserEdge: page = RnProductInfo::edgeStoreUrl(); break;
    case RnBrowserOpera: page = RnProductInfo::operaStoreUrl(); break;
    case RnBrowserFirefox: page = RnProductInfo::firefoxStoreUrl(); break;
    // Returns instead of breaking, so an unknown type does not open an empty address.
    default: return;
    }
    openUrlInBrowser(page.toString());
}

void RnBrowserItem::openExtensionsPage()
{
    // Types other than Chrome do nothing here.
    if (m_type == RnBrowserChrome)
        openUrlInBrowser(RnProductInfo::chromeExtensionsPageUrl().toString());
}

void RnBrowserItem::openUrlInBrowser(const QString &address)
{
    const QString program = browserPath();
    // Prefers the item's own browser, since an extension must be added in that one. The system's
    // default handler is used only when no path is stored; a stored path that fails to start does
    // not fall back to it.
    if (!program.isEmpty()) {
        // The address is the one argument; no shell sees it.
        KmPlatform::startProgram(program, address);
        return;
    }
    QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}
