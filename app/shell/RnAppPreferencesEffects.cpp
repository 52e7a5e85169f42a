#include "RnAppPreferencesEffects.h"

#include "KmBrowserSetting.h"
#include "RnAdminMsgHandle.h"
#include "RnAppMgr.h"
#include "RnAutoRunSet.h"
#include "RnPolicyTools.h"
#include "RnSystemTaskMgr.h"

RnAppPreferencesEffects &RnAppPreferencesEffects::instance()
{
    // The constructor must not call RnAppMgr::instance(): RnAppMgr's own constructor calls this
    // function, and two function statics that wait for each other's construction would enter an
    // initialization again. Living until the program ends also keeps the reference given to
    // RnPreferences valid.
    static RnAppPreferencesEffects effects;
    return effects;
}

bool RnAppPreferencesEffects::isIncognitoPolicyWritable() { return KmBrowserSetting::instance()->isIncognitoPolicyWritable(); }
bool RnAppPreferencesEffects::isIncognitoAllowed() { return KmBrowserSetting::instance()->isIncognitoAllowed(); }
void RnAppPreferencesEffects::setIncognitoAllowed(bool allowed) { KmBrowserSetting::instance()->setIncognitoAllowed(allowed); }
bool RnAppPreferencesEffects::isGuestPolicyWritable() { return KmBrowserSetting::instance()->isGuestPolicyWritable(); }
bool RnAppPreferencesEffects::isGuestModeDisabled() { return KmBrowserSetting::instance()->isGuestModeDisabled(); }
void RnAppPreferencesEffects::setGuestModeDisabled(bool disabled) { KmBrowserSetting::instance()->setGuestModeDisabled(disabled); }
bool RnAppPreferencesEffects::isSettingsPolicyWritable() { return KmBrowserSetting::instance()->isSettingsPolicyWritable(); }
bool RnAppPreferencesEffects::isSettingsPageHidden() { return KmBrowserSetting::instance()->isSettingsPageHidden(); }
void RnAppPreferencesEffects::setSettingsPageHidden(bool hidden)
{
    KmBrowserSetting::instance()->setSettingsPageHidden(hidden);
    // The system settings programs follow the value at once.
    RnPolicyTools::instance().refresh();
}
bool RnAppPreferencesEffects::isExtensionForced() { return KmBrowserSetting::instance()->isExtensionForced(); }
void RnAppPreferencesEffects::setExtensionForced(bool forced) { KmBrowserSetting::instance()->setExtensionForced(forced); }
bool RnAppPreferencesEffects::isTaskMgrWritable() { return RnSystemTaskMgr::instance()->isWritable(); }
bool RnAppPreferencesEffects::isTaskMgrEnabled() { return RnSystemTaskMgr::instance()->isTaskMgrEnabled(); }
void RnAppPreferencesEffects::setTaskMgrEnabled(bool enabled) { RnSystemTaskMgr::instance()->setTaskMgrEnabled(enabled); }
bool RnAppPreferencesEffects::startAdminCommand(int command, int value)
{
    return startAdminProcess(adminCommandLine(command, value));
}
bool RnAppPreferencesEffects::isAutoRun() { return RnAutoRunSet::instance()->isAutoRun(); }
void RnAppPreferencesEffects::setAutoRun(bool on) { RnAutoRunSet::instance()->setAutoRun(on); }
QObject *RnAppPreferencesEffects::lockMessageReceiver() { return RnAppMgr::instance().mainWindow(); }
