#pragma once

#include <QString>
#include <QStringList>

// What a program and a launcher of a program are: the file that runs, as
// the process list shows it, and the desktop entries that start it.
namespace KmPlatform {

// A program file: a ".exe" file (any case) that exists, or an executable
// regular file that is an ELF binary or a script ("#!"), whatever its name.
bool isProgramFile(const QString &path);

// The path the process list shows for the program at path: every symbolic
// link resolved. Empty when the file does not exist.
QString canonicalProgramPath(const QString &path);

// The program files of these names in the folders of PATH, each as found
// there and as its canonical path (they differ for a link).
QStringList programFilesOnPath(const QStringList &names);

// Name patterns of the files the open dialog offers as programs and
// launchers: "*.exe" and desktop entries ("*.desktop"), plus the common
// suffixes of executables here.
QStringList programFilePatterns();

// Whether path names a desktop entry (suffix ".desktop", any case).
bool isDesktopEntryFile(const QString &path);

// One application entry as a launcher reads it.
struct DesktopEntry
{
    QString filePath; // the entry's own file
    QString name;     // Name=
    QString iconName; // Icon=: a theme icon name or an absolute image path
    QString program;  // canonical path of the program file Exec= starts
};

// Reads the application entry at path. The program is Exec='s first word
// after the wrappers that run a program of their arguments ("env" and its
// assignments, "nice", "ionice", "nohup", "setsid", "timeout", "stdbuf",
// "taskset", "strace", "xargs", "xterm -e", the dynamic loader), found on
// PATH when it is bare; field codes are dropped. False when the file is no
// application entry, or when its program is missing, is no program file, or
// is a launcher of other programs (a shell, a sandbox, an interpreter, an
// opener, a wrapper whose program is not known), which locking would lock
// everything it starts; refusedLauncher (when given) tells that last case.
bool readDesktopEntry(const QString &path, DesktopEntry &out, bool *refusedLauncher = nullptr);

// The desktop entry that starts the program at path, from the
// applications folders (in their order of precedence) and the desktop.
// False when none does.
bool desktopEntryForProgram(const QString &path, DesktopEntry &out);

// The user's desktop folder when it exists, else the home folder.
QString desktopFolder();

} // namespace KmPlatform
