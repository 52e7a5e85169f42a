/*
 * Access to the command-prompt policy, through a shared instance or a separate object.
 */
#pragma once

#include <QObject>

#include <memory>

namespace KmPlatform {
class KmRegistrySettings;
}

// The user's command-prompt policy: "DisableCMD" (DWORD, 1 off, 0 on).
class RnSystemCMDMgr1 : public QObject
{
    Q_OBJECT
public:
    static RnSystemCMDMgr1 *instance();

    RnSystemCMDMgr1();
    // Defined in the source file, where the forward-declared settings type is complete, as
    // unique_ptr needs.
    ~RnSystemCMDMgr1() override;

    bool isCMDEnabled() const;
    void setCMDEnabled(bool enabled);

private:
    std::unique_ptr<KmPlatform::KmRegistrySettings> m_settings;
};
