#pragma once

#include "IKmJson.h"

#include <QObject>

#include <memory>
#include <string>

// The "DisablePrivateBrowsing" policy in Firefox's "policies.json" (folder
// "distribution" of the installation).
class RnFireFoxPolicies : public QObject
{
    Q_OBJECT
public:
    static std::shared_ptr<RnFireFoxPolicies> instance();

    explicit RnFireFoxPolicies(QObject *parent = nullptr);

    // The first existing installation folder, or empty.
    std::string firefoxInstallDir() const;
    // "<install>/distribution/policies.json", or empty without installation.
    std::string policiesFilePath() const;
    // The "policies" member of the file, or the null value.
    IKmJsonValue readPolicies() const;

    bool isPrivateBrowsingEnabled() const;
    // Sets the one member in the file as it is now on disk; every other
    // member stays. A file that does not parse is left alone.
    void setPrivateBrowsingEnabled(bool enabled);

private:
    std::string m_filePath;
    IKmJsonValue m_policies;
};
