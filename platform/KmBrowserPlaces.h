#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace KmPlatform {

// The browsers whose places the program knows. Chromium is a browser of its
// own here; the programs count it as Chrome.
enum class KmBrowser { Chrome, Chromium, Edge, Brave, Opera, Firefox };

// One place that names installed programs.
struct KmProgramSource
{
    enum Kind {
        DesktopEntries, // a folder of desktop entries: their untranslated Name=
        Executables,    // a folder of the program search path: its executables' file names
    };
    Kind kind = DesktopEntries;
    QString folder;
};

// Where the installed browsers keep what the programs look at: the installed
// programs, the browsers' configuration folders and the folders from which
// they read native-messaging host manifests. Every answer is read from the
// environment and the disk when asked; nothing is cached.
class KmBrowserPlaces
{
public:
    virtual ~KmBrowserPlaces();

    // The sources of installed-program names, in search order: the desktop
    // entry folders ($XDG_DATA_HOME/applications, each
    // $XDG_DATA_DIRS/applications, Flatpak's exports), then each folder of
    // the program search path. A folder is listed once.
    virtual QList<KmProgramSource> installedProgramSources() = 0;

    // The names one source gives, in file-name order; none for a missing or
    // unreadable folder.
    virtual QStringList installedProgramNames(const KmProgramSource &source) = 0;

    // A Chromium-based browser's configuration folder, which holds its
    // profile folders ("Default", "Profile 1", ...); for Opera the stable
    // edition's folder. Empty for Firefox.
    virtual QString configFolder(KmBrowser browser) = 0;

    // The folders of Opera's editions (stable, beta, developer) that exist,
    // in name order.
    virtual QStringList operaEditionFolders() = 0;

    // The folder that holds the Firefox profiles.
    virtual QString firefoxProfilesFolder() = 0;

    // The folder from which the browser reads the current user's
    // native-messaging host manifests.
    virtual QString nativeMessagingFolder(KmBrowser browser) = 0;
};

} // namespace KmPlatform
