#pragma once

#include <QString>

namespace KmPlatform {

// The folder the programs call "<home>\AppData\Local": the generic data
// location of the user (XDG_DATA_HOME, by default ~/.local/share).
QString localAppDataPath();

// Root folder of the registry store; KM_REGISTRY_ROOT moves it (tests).
QString registryRoot();

} // namespace KmPlatform
