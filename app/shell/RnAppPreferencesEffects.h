#pragma once

#include "RnPreferences.h"

// The main program's effects of the settings model: the real policy
// switches, autorun and the main window.
class RnAppPreferencesEffects : public RnPreferencesEffects
{
public:
    static RnAppPreferencesEffects &instance();

    bool isIncognitoPolicyWritable() override;
    bool isIncognitoAllowed() override;
    void setIncognitoAllowed(bool allowed) override;
    bool isGuestPolicyWritable() override;
    bool isGuestModeDisabled() override;
    void setGuestModeDisabled(bool disabled) override;
    bool isSettingsPolicyWritable() override;
    bool isSettingsPageHidden() override;
    void setSettingsPageHidden(bool hidden) override;
    bool isExtensionForced() override;
    void setExtensionForced(bool forced) override;
    bool isTaskMgrWritable() override;
    bool isTaskMgrEnabled() override;
    void setTaskMgrEnabled(bool enabled) override;
    bool startAdminCommand(int command, int value) override;
    bool isAutoRun() override;
    void setAutoRun(bool on) override;
    QObject *lockMessageReceiver() override;
};
