#pragma once

#include <memory>
#include <string>

// The result of a service call: Succeed and, when it failed, why.
struct IKmError
{
    bool Succeed = true;
    std::string Message;
};

// Crash reports. Start installs a handler that writes a report (signal and
// stack) into the log folder when the process crashes. With an endpoint,
// reports left by earlier runs are sent there in the background and marked
// sent; with none, nothing is sent. The endpoint is never logged.
class IKmSentryService
{
public:
    // Null or Succeed: started. A second start while running only changes the
    // endpoint.
    static std::shared_ptr<IKmError> StartSentryWith(const std::string &endpoint);
    // Removes the handler; safe to call any number of times.
    static void EndSentry();

    static bool IsStarted();
    // The file a crash of this run is written to (empty while not started).
    static std::string CrashReportPath();
};
