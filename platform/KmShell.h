#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Shell services: open an address, show a file, start a program with one
// argument, start our own executable elevated. Programs are started through
// KmPlatform::shell() (KmShellLauncher.h), always with an argument list.
namespace KmPlatform {

// Opens an absolute address (web, mailto:, file) with the user's default
// handler.
bool openAddress(const QUrl &address);

// Shows the file selected in the file manager, or else opens its folder.
bool showFileInFolder(const QString &filePath);

// Starts a program with exactly one argument.
bool startProgram(const QString &program, const QString &argument);

// Path of our own executable.
QString ownExecutablePath();

// Starts our own executable elevated with these arguments.
bool startSelfElevated(const QStringList &arguments);

// In an elevated copy: the user id that asked for the elevation (PKEXEC_UID),
// or -1 when this process was not started that way.
long invokingUserId();

// Parses a user id as the elevation tool passes it: decimal digits only.
long parseUserId(const QByteArray &text);

// In an elevated copy: points HOME and the XDG folders at the invoking user's
// so that per-user stores are found there, never root's. False when there is
// no invoking user.
bool adoptInvokingUserFolders();

// In an elevated copy: gives up root for the invoking user for good, so that
// files written into the user's folders stay the user's. False when there is
// no invoking user or the switch failed.
bool dropToInvokingUser();

} // namespace KmPlatform
