/*
 * Turns two policy values into the set of tools the lock engine disables. start connects a
 * registry watcher to refresh, and refresh rebuilds the whole set from the current values, so a
 * tool that is allowed again drops out. stop deletes the watcher and then clears the set.
 */
#include "RnPolicyTools.h"

#include "KmBrowserSetting.h"
#include "KmLockSdkControl.h"
#include "KmRegistryWatcher.h"
#include "RnSystemTaskMgr.h"

namespace {

// The key of the Settings-page value (KmBrowserSetting).
const char kExplorerPolicyKey[] = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";

} // namespace

RnPolicyTools &RnPolicyTools::instance()
{
    static RnPolicyTools tools;
    return tools;
}

RnPolicyTools::~RnPolicyTools() = default;

void RnPolicyTools::start()
{
    if (m_started)
        return;
    // Set before the refresh below, which returns at once while this is false.
    m_started = true;
    m_watcher = std::make_unique<KmPlatform::KmRegistryWatcher>(
        QStringList{RnSystemTaskMgr::keyPath(), QString::fromLatin1(kExplorerPolicyKey)});
    connect(m_watcher.get(), &KmPlatform::KmRegistryWatcher::changed, this, &RnPolicyTools::refresh);
    refresh();
}

void RnPolicyTools::stop()
{
    if (!m_started)
        return;
    m_started = false;
    m_watcher.reset();
    KmLockSdkControl::shareControl().setDisabledPolicyTools(KmLockSdkControl::NoPolicyTool);
}

void RnPolicyTools::refresh()
{
    // Keeps a late call after stop from disabling the tools again.
    if (!m_started)
        return;
    KmLockSdkControl::PolicyTools off;
    if (!RnSystemTaskMgr::instance()->isTaskMgrEnabled())
        off |= KmLockSdkControl::SystemMonitors;
    if (KmBrowserSetting::instance()->isSettingsPageHidden())
        off |= KmLockSdkControl::SystemSettings;
    KmLockSdkControl::shareControl().setDisabledPolicyTools(off);
}
