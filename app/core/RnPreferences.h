#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

#include "KmCodeObject.h"
#include "KmLockSdkOption.h"
#include "KmPlanMgr.h"

// What the settings model does outside itself: browser and system policies,
// autorun and the receiver of the lock task's messages. RnAppMgr installs the
// main program's on first use; without it the model is the host's variant,
// which reads and writes nothing outside itself.
class RnPreferencesEffects
{
public:
    virtual ~RnPreferencesEffects() = default;

    virtual bool isIncognitoPolicyWritable() = 0;
    virtual bool isIncognitoAllowed() = 0;
    virtual void setIncognitoAllowed(bool allowed) = 0;
    virtual bool isGuestPolicyWritable() = 0;
    virtual bool isGuestModeDisabled() = 0;
    virtual void setGuestModeDisabled(bool disabled) = 0;
    virtual bool isSettingsPolicyWritable() = 0;
    virtual bool isSettingsPageHidden() = 0;
    virtual void setSettingsPageHidden(bool hidden) = 0;
    virtual bool isExtensionForced() = 0;
    virtual void setExtensionForced(bool forced) = 0;

    virtual bool isTaskMgrWritable() = 0;
    virtual bool isTaskMgrEnabled() = 0;
    virtual void setTaskMgrEnabled(bool enabled) = 0;

    // Starts the elevated helper for one policy write (RnAdminCommands);
    // true once it has run.
    virtual bool startAdminCommand(int command, int value) = 0;

    virtual bool isAutoRun() = 0;
    virtual void setAutoRun(bool on) = 0;

    // Receiver of stopRunningAppMsg(const KmMonitorItem*, const QString&).
    virtual QObject *lockMessageReceiver() = 0;
};

// The settings model stored in "ap.cfg"; the password digest lives in the
// user-data store.
class RnPreferences : public QObject, public KmCodeObject
{
    Q_OBJECT
public:
    explicit RnPreferences(bool apply = true, QObject *parent = nullptr);
    ~RnPreferences() override;

    // Process-wide effects for models built from now on; null: host variant.
    static void setEffects(RnPreferencesEffects *effects);
    static RnPreferencesEffects *effects();

    bool enableIncognito() const { return m_enableIncognito; }
    bool disableGuest() const { return m_disableGuest; }
    QUrl redirectUrl() const { return m_redirectUrl; }
    bool useRedirectUrl() const { return m_useRedirectUrl; }
    bool useCustomBackground() const { return m_useCustomBackground; }
    QString customBackgroundPath() const { return m_customBackgroundPath; }
    bool enableAppLock() const { return m_enableAppLock; }
    bool enableWebBlock() const { return m_enableWebBlock; }
    bool enableCMD() const { return m_enableCMD; }
    bool enableTaskMgr() const { return m_enableTaskMgr; }
    bool disableSettings() const { return m_disableSettings; }
    bool disableExtensionLock() const { return m_disableExtensionLock; }
    bool noCheckExtension() const { return m_noCheckExtension; }
    bool uninstallExtensionLock() const { return false; }
    bool enableBlockPorn() const { return m_enableBlockPorn; }
    int blockPornType() const { return m_blockPornType; }

    KmPlanMgr *planManager() { return &m_planMgr; }
    KmLockSdkOption *lockSdkOption() { return &m_lockOption; }

    void setBlockPornType(int type) { m_blockPornType = type; }
    void setEnableBlockPorn(bool on) { m_enableBlockPorn = on; }
    void setCustomBackgroundPath(const QString &path) { m_customBackgroundPath = path; }
    void setDisableExtensionLock(bool on) { m_disableExtensionLock = on; }
    void setEnableWebBlock(bool on) { m_enableWebBlock = on; }
    void setNoCheckExtension(bool on) { m_noCheckExtension = on; }
    void setRedirectUrl(const QUrl &url) { m_redirectUrl = url; }
    void setUninstallExtensionLock(bool on) { m_uninstallExtensionLock = on; }
    void setUseCustomBackground(bool on) { m_useCustomBackground = on; }
    void setUseRedirectUrl(bool on) { m_useRedirectUrl = on; }

    void setEnableIncognito(bool on);
    void setDisableGuest(bool on);
    void setDisableSettings(bool on);
    void setEnableAppLock(bool on);
    void setEnableCMD(bool on);
    void setEnableTaskMgr(bool on);

    bool isAutoRun() const;
    void setAutoRun(bool on);
    bool isExtensionForced() const;
    void setExtensionForced(bool forced);
    void refreshGuestFromPolicy();
    void refreshIncognitoFromPolicy();

    QUrl effectiveRedirectUrl() const;

    // A new salted digest of the text (Argon2id text of libsodium, interactive
    // limits); empty when it cannot be computed.
    static QString passwordHash(const QString &text);
    bool hasPassword() const { return !m_digest.isEmpty(); }
    bool checkPassword(const QString &text);
    void setPassword(const QString &text);

    // Reads the settings file. Only a record whose whole tree is readable is
    // taken; in the main program a file that is not is kept beside it as
    // "<file>.damaged-<time>" before a save may replace it. When none is
    // taken, the browser policies this user cannot write are read back.
    bool loadPreferencesFromFile(const QString &path);
    // Begins reading and checking the settings file on a thread of its own;
    // the next loadPreferencesFromFile of that path takes the bytes, if the
    // file is still the one read.
    static void readAhead(const QString &path);
    // Returns once a read ahead has finished, handling meanwhile the events
    // that are not the user's input: windows are drawn, clicks and keys wait.
    static void handleEventsUntilReadAhead();
    // Reads an exported configuration: as above, and only a record that holds
    // "planMgr" is a settings record. Nothing is kept aside.
    bool importPreferencesFromFile(const QString &path);
    bool savePreferencesToFile(const QString &path) const;
    void applyAppLockTask();
    void applySystemOptions();

    int decodeCount() const { return m_decodeCount; }

protected:
    void encode() const override;
    void decode() override;

private:
    RnPreferences(RnPreferencesEffects *effects, bool apply, QObject *parent);
    void addDefaultPlan();
    bool loadFromFile(const QString &path, bool import);
    void applySettingsPolicy();

    RnPreferencesEffects *m_effects;
    bool m_enableIncognito = true;
    bool m_disableGuest = false;
    KmPlanMgr m_planMgr;
    QString m_digest;
    QUrl m_redirectUrl;
    bool m_useRedirectUrl = false;
    KmLockSdkOption m_lockOption;
    bool m_useCustomBackground = false;
    QString m_customBackgroundPath;
    bool m_enableAppLock = true;
    bool m_enableWebBlock = true;
    bool m_enableCMD = false;
    bool m_enableTaskMgr = false;
    bool m_disableSettings = true;
    bool m_disableExtensionLock = true;
    bool m_noCheckExtension = false;
    bool m_uninstallExtensionLock = false;
    bool m_enableBlockPorn = false;
    int m_blockPornType = 0;
    int m_decodeCount = 100;
    // The plans read ahead of this decode, when it has them.
    std::unique_ptr<KmPlanMgr> m_readPlans;
};
