/*
 * Tracks the extension state of one browser type and signals when its connection changes. Live
 * states come from the item RnBrowserItemMgr holds for the type, while paths and names come from
 * the private m_facts. The cached states start at -1, meaning not read yet.
 */
#include "RnBrowserApp.h"

#include "RnBrowserItemMgr.h"
#include "RnProductInfo.h"

// m_facts is built as not installed, so its own isConnected() would give false; use it for paths
// and names only.
RnBrowserApp::RnBrowserApp(int type) : QObject(nullptr), m_type(type), m_facts(type, false) {}

QString RnBrowserApp::browserPath() const
{
    return m_facts.browserPath();
}

void RnBrowserApp::setBrowserPath(const QString &path)
{
    m_facts.setBrowserPath(path);
}

QString RnBrowserApp::processName() const
{
    return m_facts.processName();
}

bool RnBrowserApp::pathBelongsToBrowser(const QString &path) const
{
    return m_facts.pathBelongsToBrowser(path);
}

bool RnBrowserApp::isExtensionInstalled()
{
    // Without an item the answer is false and the cached state stays as it was.
    const RnBrowserItem *item = RnBrowserItemMgr::instance()->itemForType(m_type);
    if (!item)
        return false;
    const int state = item->isInstalled() ? 1 : 0;
    if (m_installedState != state)
        m_installedState = state;
    return m_installedState == 1;
}

bool RnBrowserApp::isConnected()
{
    const RnBrowserItem *item = RnBrowserItemMgr::instance()->itemForType(m_type);
    if (!item)
        return false;
    const int state = item->isConnected() ? 1 : 0;
    // The first reading is stored silently. Readings of 1, 1, 0 therefore emit once, at the change
    // to 0.
    if (m_connectedState == -1) {
        m_connectedState = state;
    } else if (m_connectedState != state) {
        // Stored before the signal goes out, because RnBrowserAppManager's slot calls
        // isConnected() again; with the old value still cached that call would emit again and
        // recurse.
        m_connectedState = state;
        emit EnableStateChange(this);
    }
    return state == 1;
}

// True when the extension is not installed now but the type's flag in RnProductInfo is set. A
// missing item counts as not installed.
bool RnBrowserApp::extensionRemoved() const
{
    const RnBrowserItem *item = RnBrowserItemMgr::instance()->itemForType(m_type);
    if (item && item->isInstalled())
        return false;
    return RnProductInfo::hasBrowserFlag(m_type);
}
