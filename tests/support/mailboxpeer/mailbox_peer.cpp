// km_mailbox_peer write <type> <payload> [final]
//   writes one message into the mailbox and prints "written".
// km_mailbox_peer read <milliseconds>
//   attaches, prints "ready", waits for the first message that reaches the
//   listener and prints "<type> <payload>" (or "timeout").
#include "RnShareMessageMgr.h"
#include "RnSharedMessage.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QString>

#include <atomic>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    RnShareMessageMgr mgr(QStringLiteral("RnChromeHostApp"), 4096);
    if (args[1] == QLatin1String("write")) {
        RnSharedMessage message(args[2].toInt(), args.value(3).toUtf8());
        const bool ok = mgr.writeMessage(message, args.value(4) == QLatin1String("final"));
        std::printf("%s\n", ok ? "written" : "failed");
        std::fflush(stdout);
        return ok ? 0 : 1;
    }
    if (args[1] == QLatin1String("read")) {
        QSemaphore got;
        QString text;
        std::atomic<bool> taken{false};
        mgr.startReadListen([&](const RnSharedMessage &m) {
            if (!taken.exchange(true)) {
                text = QString::number(m.messageType()) + QLatin1Char(' ') + m.payloadText();
                got.release();
            }
        });
        std::printf("ready\n");
        std::fflush(stdout);
        const bool ok = got.tryAcquire(1, args[2].toInt());
        std::printf("%s\n", ok ? qPrintable(text) : "timeout");
        std::fflush(stdout);
        return ok ? 0 : 1;
    }
    return 2;
}
