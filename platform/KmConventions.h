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

// Executable file names of console programs: "cmd.exe", "OpenConsole.exe",
// "WindowsTerminal.exe" and the common Linux terminal emulators.
QStringList consoleProgramNames();

// Whether the file name of path (after the last slash or backslash) is exactly one
// of consoleProgramNames().
bool isConsoleProgram(const QString &path);

// The id of this process.
qint32 currentProcessId();

} // namespace KmPlatform
