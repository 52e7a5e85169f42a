/*
 * Returns the two addresses compiled in through the KM_ macros.
 */
#include "KmBaseServiceSettings.h"

namespace KmBaseServiceSettings {

std::string crashReportEndpoint()
{
    return KM_CRASH_REPORT_ENDPOINT;
}

std::string updateEndpoint()
{
    return KM_UPDATE_ENDPOINT;
}

} // namespace KmBaseServiceSettings
