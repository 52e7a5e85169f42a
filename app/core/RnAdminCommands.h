#pragma once

// Commands of the elevated helper: "RnAdminMsg <command> <value>" after the
// program path.
struct RnAdminCommands
{
    enum Command {
        NoCommand = 1001,
        IncognitoCommand = 1002,
        ForceExtensionCommand = 1003,
        GuestModeCommand = 1004,
        TaskMgrCommand = 1005,
        SettingsPageCommand = 1006,
    };
};
