#pragma once

#include "KmBrowserPlaces.h"

namespace KmPlatform {

// The places of the browsers' Linux packages (Debian's and the vendors').
// Roots: HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_DATA_DIRS (unset: the
// defaults under systemRoot()), the system Flatpak folder under systemRoot(),
// and the program search path: KM_PROGRAM_PATH when set (tests), else PATH.
class KmLinuxBrowserPlaces : public KmBrowserPlaces
{
public:
    QList<KmProgramSource> installedProgramSources() override;
    QStringList installedProgramNames(const KmProgramSource &source) override;
    QString configFolder(KmBrowser browser) override;
    QStringList operaEditionFolders() override;
    QString firefoxProfilesFolder() override;
    QString nativeMessagingFolder(KmBrowser browser) override;

    // The untranslated Name= of a desktop entry's [Desktop Entry] group;
    // empty when there is none or the entry is Hidden (deleted).
    static QString desktopEntryName(const QByteArray &contents);
};

} // namespace KmPlatform
