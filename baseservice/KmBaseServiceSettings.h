#pragma once

#include <string>

// Settings the build gives the services (CMake cache values, empty by default).
namespace KmBaseServiceSettings {

// The crash-report service's connection text. Never written to a log.
std::string crashReportEndpoint();
// The address the update check asks.
std::string updateEndpoint();

} // namespace KmBaseServiceSettings
