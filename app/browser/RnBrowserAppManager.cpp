/*
 * Withdraws the access grant of browsers whose extension is not connected. One RnBrowserApp per
 * detected item is polled by checkEnableChange(), and a change it notices returns through the
 * EnableStateChange signal, which revokes with notification. checkAll() examines current states
 * instead of changes and revokes silently. Both paths act only while lockOn() holds, whereas the
 * index-based slots do not check it.
 */
#include "RnBrowserAppManager.h"

#include "KmLockSdkControl.h"
#include "KmMonitorTask.h"
#include "KmMonitorTaskMgr.h"
#include "RnBrowserApp.h"
#include "RnBrowserItemMgr.h"
#include "RnPreferences.h"

#include <QFileInfo>

namespace {

// Grants are withdrawn from the first monitor task only; without one, revokeGrant() does nothing.
KmMonitorTask *firstTask()
{
    return KmLockSdkControl::shareControl().taskMgr().taskAtIndex(0);
}

void revokeGrant(const QString &path, bool notify)
{
    if (KmMonitorTask *task = firstTask())
        task->removeGrantedForAppPath(path, notify);
}

} // namespace

std::shared_ptr<RnBrowserAppManager> RnBrowserAppManager::instance()
{
    static std::shared_ptr<RnBrowserAppManager> manager = std::make_shared<RnBrowserAppManager>();
    return manager;
}

RnBrowserAppManager::RnBrowserAppManager(QObject *parent) : IKmLockAdditional(parent)
{
    connect(&m_checkTimer, SIGNAL(timeout()), this, SLOT(checkEnableChange()));
    RnBrowserItemMgr *items = RnBrowserItemMgr::instance();
    // The list is a snapshot: items that the manager gains later get no app here.
    for (int i = 0; i < items->count(); ++i) {
        auto app = std::make_shared<RnBrowserApp>(items->itemAt(i)->browserType());
        connect(app.get(), &RnBrowserApp::EnableStateChange, this, &RnBrowserAppManager::EnableStateChange);
        m_apps.append(app);
    }
}

RnBrowserAppManager::~RnBrowserAppManager() = default;

// Without preferences set, the lock counts as off.
bool RnBrowserAppManager::lockOn() const
{
    return m_preferences && m_preferences->enableWebBlock() && m_preferences->disableExtensionLock();
}

void RnBrowserAppManager::EnableStateChange(RnBrowserApp *app)
{
    // The signal reports changes in both directions, so the state is read again and a browser that
    // has just connected keeps its grant.
    if (app && lockOn() && !app->isConnected())
        revokeGrant(app->browserPath(), true);
}

void RnBrowserAppManager::checkEnableChange()
{
    // Refreshed first because an item's connected state depends on its installed flag.
    RnBrowserItemMgr::instance()->refreshInstalledStates();
    for (const auto &app : m_apps)
        app->isConnected();
}

void RnBrowserAppManager::checkAll()
{
    if (!lockOn())
        return;
    for (const auto &app : m_apps) {
        const QString path = app->browserPath();
        if (path.isEmpty())
            continue;
        const bool installed = app->isExtensionInstalled();
        // Revokes when the extension is installed but not connected, or was removed. A browser
        // that is not installed and has no flag keeps its grant. A change first noticed by
        // isConnected() here also triggers the notifying slot, before the silent revocation.
        if ((installed && !app->isConnected()) || (!installed && app->extensionRemoved()))
            revokeGrant(path, false);
    }
}

QString RnBrowserAppManager::fileBaseName(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    // The suffix test is case-sensitive: "chrome.exe" gives "chrome", while "chrome.EXE" stays
    // whole.
    if (name.endsWith(QLatin1String(".exe")))
        name.chop(4);
    return name;
}

int RnBrowserAppManager::appIndexForPath(const QString &path)
{
    const QString name = fileBaseName(path);
    for (int i = 0; i < m_apps.size(); ++i) {
        RnBrowserApp *app = m_apps.at(i).get();
        // A matching process name stores the path before the check below, so that check already
        // compares with the new folder. A lookup can therefore change the stored browser path.
        if (app->processName() == name)
            app->setBrowserPath(path);
        if (app->pathBelongsToBrowser(path))
            return i;
    }
    return -1;
}

void RnBrowserAppManager::revoke(int index, bool notify)
{
    if (index < 0 || index >= m_apps.size())
        return;
    RnBrowserApp *app = m_apps.at(index).get();
    if (!app->isConnected())
        revokeGrant(app->browserPath(), notify);
}

void RnBrowserAppManager::revokeGrantAtIndex(int index)
{
    revoke(index, false);
}

void RnBrowserAppManager::revokeGrantAtIndexNotifying(int index)
{
    revoke(index, true);
}
