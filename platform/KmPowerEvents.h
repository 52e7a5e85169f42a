#pragma once

#include <QObject>

namespace KmPlatform {

// Power and session notifications of the system, as signals on the GUI
// thread: the system is about to suspend, and the process was asked to end
// (SIGTERM or SIGINT).
class KmPowerEvents : public QObject
{
    Q_OBJECT

public:
    explicit KmPowerEvents(QObject *parent = nullptr) : QObject(parent) {}
    ~KmPowerEvents() override = default;

    // The receivers of suspending() are done: the system may sleep now.
    virtual void suspendHandled() = 0;

    // True when suspend notifications can arrive on this machine.
    virtual bool isSuspendWatched() const = 0;

signals:
    void suspending();
    void resumed();
    void terminateRequested(int signalNumber);
};

// Takes SIGTERM and SIGINT from now on (and unblocks them): a signal that
// arrives before the backend exists is kept and reported once it does.
// Safe to call more than once; the backend takes the signals (without
// unblocking them) when it is created.
void installEndSignalHandlers();

// Leaves the session of the terminal the program was started from, so that
// ending the terminal never ends the program: hang-up is ignored, and the
// program runs in a session of its own without a controlling terminal. A
// shell's job (a process-group leader) cannot make a session: a copy goes on
// in one while this process waits for it, hands SIGTERM, SIGINT and SIGQUIT
// on to it and answers its exit code (>= 0; the caller returns it). -1:
// go on in this process.
int leaveTerminalSession();

} // namespace KmPlatform
