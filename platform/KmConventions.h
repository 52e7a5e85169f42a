#pragma once

#include <QStringList>

// Values the lock engine and the programs take from the operating system's
// conventions: the Windows values with native separators, plus the plain
// Linux equivalents.
namespace KmPlatform {

// Folder names (each followed by the native separator) whose programs are
// installed as a whole: "Program Files/", "Program Files (x86)/",
// "AppData/Local/", "SteamLibrary/", "Riot Games/", "League of Legends/",
// and the Linux install root "/opt/".
QStringList installFolderMarkers();

} // namespace KmPlatform
