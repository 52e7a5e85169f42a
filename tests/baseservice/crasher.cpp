// Starts crash reporting with the log folder given as first argument, then
// crashes.
#include "IKmLogConfig.h"
#include "IKmSentryService.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    IKmLogConfig::InitializeLogConfig(argv[1], false);
    IKmSentryService::StartSentryWith("");
    std::printf("%s\n", IKmSentryService::CrashReportPath().c_str());
    std::fflush(stdout);
    std::abort();
}
