#include "Corvanta.h"
#include "IKmLogConfig.h"
#include "IKmSentryService.h"
#include "IKmStringHelper.h"
#include "KmConventions.h"
#include "KmFontWarmup.h"
#include "KmPowerEvents.h"
#include "KmSharedSegment.h"
#include "RnAdminMsgHandle.h"
#include "RnFonts.h"
#include "RnLanguageMgr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnStartupGuard.h"

#include <QApplication>
#include <QThread>

#include <cstdio>

// Drops the toolkit's noise about colour profiles and prints the rest as
// UTF-8. Kept for diagnosis; not installed.
void rnMessageOutput(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("known incorrect sRGB profile")))
        return;
    std::fprintf(stdout, "%s\n", message.toUtf8().constData());
    std::fflush(stdout);
}

int main(int argc, char *argv[])
{
    // Before anything else: an end signal from here on waits in the power
    // layer until the event loop ends the program in order.
    KmPlatform::installEndSignalHandlers();

    RnAdminMsgHandle adminMessage(argc, argv);
    if (adminMessage.isAdminMessage()) {
        adminMessage.handleAdminMessage();
        return 0;
    }

    // Ending the terminal it was started from (the console rule does, while
    // terminals are disabled) must not end the program.
    if (const int code = KmPlatform::leaveTerminalSession(); code >= 0)
        return code;

    // Always on in Qt 6; kept for the start-up order.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
#pragma GCC diagnostic pop

    // The user's own guard: a lock on a file of the user's runtime folder,
    // let go when its process ends however it ends.
    KmPlatform::KmSharedSegment guard(QStringLiteral("Varnel Corvanta"));
    const KmPlatform::KmSharedSegment::Guard taken = guard.takeGuard();
    if (taken == KmPlatform::KmSharedSegment::Guard::HeldElsewhere) {
        QThread::msleep(2000);
        return 0;
    }
    const bool guarded = taken == KmPlatform::KmSharedSegment::Guard::Taken;
    RnProductInfo::tightenDataFolders();
    // The system's font configuration and the settings file, its plans
    // decoded, are read meanwhile; the main window waits for each where it
    // first needs it.
    KmPlatform::startFontWarmup();
    if (guarded)
        RnPreferences::readAhead(RnProductInfo::configFilePath());

    // Window control speaks X11: in a Wayland session the program draws
    // through XWayland. The programs it starts make their own choice.
    const QByteArray platform = KmPlatform::qtPlatformForSession(argc, argv);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    if (!platform.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");

    const QString logDir = RnProductInfo::logDir();
    if (!logDir.isEmpty())
        IKmLogConfig::InitializeLogConfig(IKmStringHelper::ToUTF8String(logDir), false);
    // From here on Qt's messages go to the log, not to the terminal.
    IKmLogConfig::InstallQtMessageHandler();
    IKmLogConfig::Printf("Qt platform: %s", qPrintable(QGuiApplication::platformName()));

    RnLanguageMgr::instance();
    RnFonts::install();
    // Without its guard the program does not run, and says so.
    if (!guarded) {
        RnStartupGuard::reportFailure(guard.errorString());
        return 1;
    }

    auto *window = new Corvanta;
    int result = 0;
    if (!window->firstRunAborted()) {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        result = app.exec();
    }
    IKmSentryService::EndSentry();
    delete window;
    return result;
}
