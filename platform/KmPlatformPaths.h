#pragma once

#include <QString>

namespace KmPlatform {

// The folder the programs call "<home>\AppData\Local": the generic data
// location of the user (XDG_DATA_HOME, by default ~/.local/share).
QString localAppDataPath();

// Root folder of the registry store; KM_REGISTRY_ROOT moves it (tests).
QString registryRoot();

// A folder of the user's alone: made 0700 when missing (its parents as
// usual). False when it is not there afterwards.
bool makePrivateFolder(const QString &folder);
// Takes group and other rights away from a folder of the user's and from
// the regular files in it (not below it), through descriptors, never through
// a link. Folders and files of other users are left as they are.
void tightenFolder(const QString &folder);
// Opens a regular file for appending, made 0600 when new; -1 on error
// (also for a FIFO or a device, which never block the caller).
int openPrivateAppend(const QString &path);

} // namespace KmPlatform
