// km_mailbox_peer write <type> <payload> [final]
//   writes one message into the mailbox and prints "written".
// km_mailbox_peer read <milliseconds>
//   attaches, prints "ready", waits for the first message that reaches the
//   listener and prints "<type> <payload>" (or "timeout").
// km_mailbox_peer hold
//   attaches (or creates) the mailbox, takes its lock, prints "held" and
//   keeps it until standard input closes.
// km_mailbox_peer guard
//   takes the single-instance guard and prints "taken", "elsewhere" or
//   "failed"; keeps a taken guard until standard input closes.
#include "RnShareMessageMgr.h"
#include "RnSharedMessage.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QString>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

void say(const char *text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void waitForEndOfInput()
{
    char c;
    while (::read(0, &c, 1) > 0) {
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    if (args[1] == QLatin1String("guard")) {
        KmPlatform::KmSharedSegment guard(QStringLiteral("Varnel Corvanta"));
        const auto taken = guard.takeGuard();
        if (taken != KmPlatform::KmSharedSegment::Guard::Taken) {
            say(taken == KmPlatform::KmSharedSegment::Guard::HeldElsewhere ? "elsewhere" : "failed");
            return 0;
        }
        say("taken");
        waitForEndOfInput();
        return 0;
    }
    if (args[1] == QLatin1String("hold")) {
        KmPlatform::KmSharedSegment segment(QStringLiteral("RnChromeHostApp"));
        if (!(segment.attach() || segment.create(4096)) || !segment.lock()) {
            say("failed");
            return 1;
        }
        say("held");
        waitForEndOfInput();
        return 0;
    }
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
