#include "KmLinuxPowerEvents.h"

#include "IKmLogConfig.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KmPlatform {

namespace {

const char *const kLogindService = "org.freedesktop.login1";
const char *const kLogindPath = "/org/freedesktop/login1";
const char *const kLogindManager = "org.freedesktop.login1.Manager";

// Both ends stay -1 until takeEndSignals() first succeeds; later calls reuse the same pipe.
int g_signalPipe[2] = {-1, -1};

extern "C" void onEndSignal(int sig)
{
    // The handler may interrupt code that is about to check errno, and write() can change it.
    const int saved = errno;
    // SIGTERM, 15 on Linux, travels as one byte of value 15 and comes out as
    // terminateRequested(15).
    const unsigned char byte = static_cast<unsigned char>(sig);
    if (g_signalPipe[1] >= 0)
        (void)::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

KmLinuxPowerEvents::KmLinuxPowerEvents(QObject *parent) : KmPowerEvents(parent)
{
    // Comes before the bus checks, whose early returns would otherwise leave the end signals
    // without a reader.
    installSignalHandlers();

    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected() || !bus.interface()
        || !bus.interface()->isServiceRegistered(QString::fromLatin1(kLogindService)).value()) {
        IKmLogConfig::Printf("power: no login manager on the system bus, suspend is not watched");
        return;
    }
    m_watched = bus.connect(QString::fromLatin1(kLogindService), QString::fromLatin1(kLogindPath),
                            QString::fromLatin1(kLogindManager), QStringLiteral("PrepareForSleep"),
                            this, SLOT(prepareForSleep(bool)));
    if (!m_watched) {
        IKmLogConfig::Printf("power: cannot watch PrepareForSleep");
        return;
    }
    // Taken only once the signal is connected: with nobody listening, the lock would just delay
    // each suspend until logind's time limit.
    takeInhibitor();
}

KmLinuxPowerEvents::~KmLinuxPowerEvents()
{
    // The handlers stay: a signal arriving later is only kept in the pipe.
    releaseInhibitor();
}

namespace {

void takeEndSignals()
{
    if (g_signalPipe[0] < 0) {
        // Non-blocking at both ends: the handler cannot hang on a full pipe, and the loop in
        // readSignal() ends when the pipe is empty.
        if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            IKmLogConfig::Printf("power: cannot create the signal pipe");
            return;
        }
    }
    struct sigaction sa = {};
    sa.sa_handler = onEndSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

} // namespace

namespace {

volatile pid_t g_sessionChild = 0;

// Hang-up does nothing. A handler rather than SIG_IGN: the programs this one
// starts get the default back.
extern "C" void onHangUp(int)
{
}

extern "C" void passEndSignal(int sig)
{
    const int saved = errno;
    if (g_sessionChild > 0)
        (void)::kill(g_sessionChild, sig);
    errno = saved;
}

} // namespace

int leaveTerminalSession()
{
    struct sigaction hangUp = {};
    hangUp.sa_handler = onHangUp;
    sigemptyset(&hangUp.sa_mask);
    hangUp.sa_flags = SA_RESTART;
    ::sigaction(SIGHUP, &hangUp, nullptr);
    if (::setsid() >= 0)
        return -1;
    if (::getsid(0) == ::getpid()) {
        // A session leader already (started by a terminal itself): it only
        // lets go of its terminal.
        const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (tty >= 0) {
            (void)::ioctl(tty, TIOCNOTTY);
            ::close(tty);
        }
        return -1;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        IKmLogConfig::Printf("session: cannot leave the terminal's session");
        return -1;
    }
    if (child == 0) {
        (void)::setsid();
        return -1;
    }
    // This process stays with the terminal and ends with it; the copy does not.
    g_sessionChild = child;
    struct sigaction pass = {};
    pass.sa_handler = passEndSignal;
    sigemptyset(&pass.sa_mask);
    pass.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGQUIT})
        ::sigaction(sig, &pass, nullptr);
    ::signal(SIGHUP, SIG_DFL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void installEndSignalHandlers()
{
    // The handlers must be in place before unblocking, since a signal already pending is delivered
    // at once and would end the process by default.
    takeEndSignals();
    // A parent may have blocked them; the program relies on them.
    sigset_t ends;
    sigemptyset(&ends);
    sigaddset(&ends, SIGTERM);
    sigaddset(&ends, SIGINT);
    ::pthread_sigmask(SIG_UNBLOCK, &ends, nullptr);
}

void KmLinuxPowerEvents::installSignalHandlers()
{
    takeEndSignals();
    if (g_signalPipe[0] < 0)
        return;
    m_notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &KmLinuxPowerEvents::readSignal);
}

void KmLinuxPowerEvents::readSignal()
{
    unsigned char byte = 0;
    while (::read(g_signalPipe[0], &byte, 1) == 1) {
        IKmLogConfig::Printf("power: end signal %d received", int(byte));
        emit terminateRequested(int(byte));
    }
}

void KmLinuxPowerEvents::takeInhibitor()
{
    if (m_inhibitor.isValid())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kLogindService), QString::fromLatin1(kLogindPath),
        QString::fromLatin1(kLogindManager), QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("Varnel Corvanta")
         << QStringLiteral("Hide locked programs before sleeping") << QStringLiteral("delay");
    QDBusReply<QDBusUnixFileDescriptor> reply = QDBusConnection::systemBus().call(call);
    if (reply.isValid())
        m_inhibitor = reply.value();
    else
        IKmLogConfig::Printf("power: no sleep inhibitor: %s",
                             reply.error().message().toUtf8().constData());
}

void KmLinuxPowerEvents::releaseInhibitor()
{
    // Dropping the last copy of the descriptor closes it, which lets logind go on.
    m_inhibitor = QDBusUnixFileDescriptor();
}

void KmLinuxPowerEvents::prepareForSleep(bool start)
{
    if (start) {
        // Set before the emit, so that a receiver calling suspendHandled() from its slot clears
        // it. An answer through a queued connection comes after the lock is gone.
        m_suspendPending = true;
        emit suspending();
        // A receiver that forgot to answer must not hold the machine awake.
        if (m_suspendPending)
            suspendHandled();
    } else {
        takeInhibitor();
        emit resumed();
    }
}

void KmLinuxPowerEvents::suspendHandled()
{
    m_suspendPending = false;
    releaseInhibitor();
}

} // namespace KmPlatform
