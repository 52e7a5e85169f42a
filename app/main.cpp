#include "Corvanta.h"
#include "IKmLogConfig.h"
#include "IKmSentryService.h"
#include "IKmStringHelper.h"
#include "RnAdminMsgHandle.h"
#include "RnFonts.h"
#include "RnLanguageMgr.h"
#include "RnProductInfo.h"

#include <QApplication>
#include <QSharedMemory>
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

namespace {

// True when another running process holds the guard. A block left behind
// by a crashed instance is held by nobody: detaching removes it, so the
// second attach fails and the block does not count.
bool anotherInstanceHolds(QSharedMemory &guard)
{
    if (!guard.attach(QSharedMemory::ReadWrite))
        return false;
    guard.detach();
    if (!guard.attach(QSharedMemory::ReadWrite))
        return false;
    guard.detach();
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    RnAdminMsgHandle adminMessage(argc, argv);
    if (adminMessage.isAdminMessage()) {
        adminMessage.handleAdminMessage();
        return 0;
    }

    // Always on in Qt 6; kept for the start-up order.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps, true);
#pragma GCC diagnostic pop

    QSharedMemory guard;
    guard.setKey(QStringLiteral("Varnel Corvanta"));
    if (anotherInstanceHolds(guard)) {
        QThread::msleep(2000);
        return 0;
    }
    if (!guard.create(1, QSharedMemory::ReadWrite))
        return 0;

    QApplication app(argc, argv);

    const QString logDir = RnProductInfo::logDir();
    if (!logDir.isEmpty())
        IKmLogConfig::InitializeLogConfig(IKmStringHelper::ToUTF8String(logDir), false);
    // From here on Qt's messages go to the log, not to the terminal.
    IKmLogConfig::InstallQtMessageHandler();

    RnLanguageMgr::instance();
    RnFonts::install();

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
