#include "KmPlatformPaths.h"
#include "RnBaseFunction.h"
#include "RnHostMainControl.h"
#include "RnProductInfo.h"

#include <QApplication>
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

void writeStartStamp()
{
    const int fd = KmPlatform::openPrivateAppend(RnProductInfo::logFilePath());
    std::FILE *file = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
    if (!file) {
        if (fd >= 0)
            ::close(fd);
        std::fprintf(stderr, "writeRecode error %s\n", std::strerror(errno));
        return;
    }
    const std::time_t now = std::time(nullptr);
    if (const char *text = std::ctime(&now))
        std::fputs(text, file);
    std::fclose(file);
}

// The browser may start the host where no display is reachable.
void chooseOffscreenWithoutDisplay()
{
    // A platform already set in the environment wins, and a variable set to an empty value counts
    // as not set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

int main(int argc, char *argv[])
{
    // A browser that has gone away must not kill the host on a write.
    std::signal(SIGPIPE, SIG_IGN);

    RnProductInfo::tightenDataFolders();
    writeStartStamp();
    chooseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    // Only the end of the browser's input ends the host.
    app.setQuitOnLastWindowClosed(false);

    RnHostMainControl *control = nullptr;
    if (argc < 2) {
        RnBaseFunction::instance()->openLogFile(RnProductInfo::instance().runLogFilePath(QStringLiteral("test")));
    } else {
        const int type = browserTypeFromArgument(QString::fromUtf8(argv[1]));
        const char *name = type == RnHostBrowserEdge      ? "edge"
                           : type == RnHostBrowserFirefox ? "firefox"
                           : type == RnHostBrowserOpera   ? "opera"
                                                          : nullptr;
        if (name)
            RnBaseFunction::instance()->openLogFile(
                RnProductInfo::instance().runLogFilePath(QString::fromLatin1(name)));
        control = RnHostMainControl::instance();
        control->setBrowserType(type);
    }
    if (!control)
        control = RnHostMainControl::instance();
    control->startHost();
    return app.exec();
}
