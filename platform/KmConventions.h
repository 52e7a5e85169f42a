#pragma once

#include <QByteArray>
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

// Console programs: the file names of their programs, the Windows ones and
// the terminal emulators Debian installs (a script-based terminal by the name
// of its script). The one list; isConsoleProgram() tests against it.
QStringList consoleProgramNames();

// Whether the file name of path (after the last slash or backslash) is exactly one
// of consoleProgramNames().
bool isConsoleProgram(const QString &path);

// Script interpreters whose processes run a program file of their own
// ("python3.11", "perl", "ruby", "sh", "bash", "dash", "node", ...): the
// process is that script's program, not the interpreter's.
bool isScriptInterpreter(const QString &path);

// Whether path is the dynamic loader (ld-linux-x86-64.so.2, ld.so and the
// like by file name), which runs the program file named in its arguments.
bool isDynamicLoader(const QString &path);

// The index in arguments (those after the loader's own name) of the program
// the dynamic loader runs; -1 when it runs none (--list, --verify, --help,
// no argument) or its options are not understood.
qsizetype dynamicLoaderProgramIndex(const QStringList &arguments);

// The program names a watched browser (a name of the watched-browser list,
// compared in lower case) has: the listed name itself, and its Linux
// programs' names where they differ ("firefox-esr" for "firefox",
// "chromium" for "chrome").
QStringList browserProgramNames(const QString &listedName);

// Whether this is a Wayland session (XDG_SESSION_TYPE "wayland", or
// WAYLAND_DISPLAY set), read at each call.
bool isWaylandSession();

// The Qt platforms the tray program tries at start: "xcb;wayland" in a
// Wayland session that has an X display (XWayland), since window control
// speaks X11, with Wayland where that display does not answer; empty,
// for Qt's own choice, elsewhere and when the user chose one
// (QT_QPA_PLATFORM, or "-platform" among the arguments).
QByteArray qtPlatformForSession(int argc, const char *const *argv);

// Desktop tools that the user's system policies turn off, as the system
// installs them: the executables in /usr/bin (Debian's packages) and
// /app/bin (the same programs launched through Flatpak, as their processes
// show them), plus the script that an interpreter runs for a program; all
// below systemRoot().
// System monitors ("DisableTaskMgr"):
QStringList systemMonitorPaths();
// System settings programs (the Settings-page policy):
QStringList systemSettingsPaths();
// Whether path is exactly one of those paths.
bool isSystemMonitor(const QString &path);
bool isSystemSettings(const QString &path);

// The id of this process.
qint32 currentProcessId();

} // namespace KmPlatform
