#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace KmPlatform {
class KmRegistrySettings;
}

// The browser and Explorer policy switches: guest mode, private windows,
// the force-installed extension and the Settings page, with the probes that
// tell whether a policy key can be written without elevation. Every setter
// compares with the current reading first and writes only on a difference
// (Firefox's file excepted). Each Chromium-family policy is also kept in our
// own file in the browser's managed-policy folder (KmBrowserSettingPolicyFile),
// which is what the browsers read on Linux; a reading is restricted when the
// registry value or that file restricts.
class KmBrowserSetting : public QObject
{
    Q_OBJECT
public:
    static std::shared_ptr<KmBrowserSetting> instance();

    // Extension identifiers from the product information.
    explicit KmBrowserSetting(QObject *parent = nullptr);
    // Given store identifiers of the extension (Brave takes Chrome's).
    KmBrowserSetting(const QString &chromeId, const QString &edgeId, QObject *parent = nullptr);
    ~KmBrowserSetting() override;

    bool isGuestModeDisabled() const;
    bool isIncognitoAllowed() const;
    bool isExtensionForced() const;
    bool isSettingsPageHidden() const;

    void setGuestModeDisabled(bool disabled);
    void setIncognitoAllowed(bool allowed);
    bool setExtensionForced(bool forced);
    void setSettingsPageHidden(bool hidden);

    bool isGuestPolicyWritable() const;
    bool isIncognitoPolicyWritable() const;
    bool isSettingsPolicyWritable() const;
    bool isForcelistPolicyWritable() const;

    void importRegFile(const QString &path);

    bool isChromeGuestModeDisabled() const;
    bool isEdgeGuestModeDisabled() const;
    bool isBraveGuestModeDisabled() const;
    bool isChromeIncognitoAllowed() const;
    bool isEdgeIncognitoAllowed() const;
    bool isBraveIncognitoAllowed() const;
    bool isFirefoxIncognitoAllowed() const;
    // Chrome, Edge and Brave (with Chromium), without Firefox.
    bool isChromiumFamilyIncognitoAllowed() const;
    bool isChromeExtensionForced() const;
    bool isEdgeExtensionForced() const;
    bool isBraveExtensionForced() const;

    void setChromeGuestModeDisabled(bool disabled);
    void setEdgeGuestModeDisabled(bool disabled);
    void setBraveGuestModeDisabled(bool disabled);
    void setChromeIncognitoAllowed(bool allowed);
    void setEdgeIncognitoAllowed(bool allowed);
    void setBraveIncognitoAllowed(bool allowed);
    void setFirefoxIncognitoAllowed(bool allowed);
    void setChromeExtensionForced(bool forced);
    void setEdgeExtensionForced(bool forced);
    void setBraveExtensionForced(bool forced);

private:
    std::unique_ptr<KmPlatform::KmRegistrySettings> m_forcelist;
    QString m_chromeId;
    QString m_edgeId;
};
