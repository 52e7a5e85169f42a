#include "KmLinuxSessionIdleService.h"

#include "IKmLogConfig.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

#include <limits>

namespace KmPlatform {

namespace {

// A question not answered within this time has failed.
constexpr int kCallTimeoutMs = 1000;

QDBusMessage callFor(KmLinuxSessionIdleService::Monitor monitor)
{
    if (monitor == KmLinuxSessionIdleService::Monitor::Mutter)
        return QDBusMessage::createMethodCall(
            QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
            QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("GetIdletime"));
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("GetSessionIdleTime"));
}

// The idle time of an answer; false for an error or an answer without one.
bool idleOf(const QDBusMessage &answer, quint32 &ms)
{
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return false;
    // Mutter answers a 64-bit count, the screen saver a 32-bit one; both in
    // milliseconds.
    bool ok = false;
    const qulonglong count = answer.arguments().first().toULongLong(&ok);
    if (!ok)
        return false;
    ms = quint32(qMin<qulonglong>(count, std::numeric_limits<quint32>::max()));
    return true;
}

int bitOf(KmLinuxSessionIdleService::Monitor monitor)
{
    return monitor == KmLinuxSessionIdleService::Monitor::Mutter ? 1 : 2;
}

} // namespace

KmLinuxSessionIdleService::KmLinuxSessionIdleService()
{
    if (!QDBusConnection::sessionBus().isConnected()) {
        probed(Monitor::Mutter, false, 0);
        probed(Monitor::ScreenSaver, false, 0);
        return;
    }
    probe(Monitor::Mutter);
    probe(Monitor::ScreenSaver);
}

KmLinuxSessionIdleService::~KmLinuxSessionIdleService() = default;

QString KmLinuxSessionIdleService::monitorName() const
{
    switch (m_monitor) {
    case Monitor::Mutter:
        return QStringLiteral("org.gnome.Mutter.IdleMonitor");
    case Monitor::ScreenSaver:
        return QStringLiteral("org.freedesktop.ScreenSaver");
    case Monitor::None:
        break;
    }
    return QString();
}

void KmLinuxSessionIdleService::probe(Monitor monitor)
{
    auto *call =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(callFor(monitor), kCallTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, monitor](QDBusPendingCallWatcher *c) {
        quint32 ms = 0;
        const bool ok = idleOf(c->reply(), ms);
        c->deleteLater();
        probed(monitor, ok, ms);
    });
}

void KmLinuxSessionIdleService::probed(Monitor monitor, bool answered, quint32 ms)
{
    (answered ? m_probesAnswered : m_probesFailed) |= bitOf(monitor);
    m_probeMs[bitOf(monitor) - 1] = ms;
    if (m_chosen)
        return;
    // GNOME's monitor first: the other one counts once GNOME's has failed.
    const int mutter = bitOf(Monitor::Mutter);
    const int saver = bitOf(Monitor::ScreenSaver);
    if (m_probesAnswered & mutter)
        m_monitor = Monitor::Mutter;
    else if ((m_probesFailed & mutter) && (m_probesAnswered & saver))
        m_monitor = Monitor::ScreenSaver;
    else if (!((m_probesFailed & mutter) && (m_probesFailed & saver)))
        return; // still waiting
    m_chosen = true;
    if (m_monitor == Monitor::None) {
        IKmLogConfig::Printf(
            "Wayland session without an idle monitor on the session bus: idle time is 0, the idle re-lock never fires");
        return;
    }
    m_last = m_probeMs[bitOf(m_monitor) - 1];
    IKmLogConfig::Printf("Wayland session: idle time from %s", monitorName().toUtf8().constData());
}

quint32 KmLinuxSessionIdleService::idleMilliseconds()
{
    if (m_monitor == Monitor::None)
        return 0;
    // One question at a time: a monitor that hangs is not asked again until
    // its question has failed.
    if (!m_pending)
        ask();
    return m_last;
}

void KmLinuxSessionIdleService::ask()
{
    m_pending =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(callFor(m_monitor), kCallTimeoutMs), this);
    connect(m_pending, &QDBusPendingCallWatcher::finished, this, &KmLinuxSessionIdleService::answered);
}

void KmLinuxSessionIdleService::answered(QDBusPendingCallWatcher *call)
{
    if (call == m_pending)
        m_pending = nullptr;
    call->deleteLater();
    quint32 ms = 0;
    if (idleOf(call->reply(), ms)) {
        m_last = ms;
        m_failureLogged = false;
        return;
    }
    m_last = 0;
    if (!m_failureLogged) {
        m_failureLogged = true;
        IKmLogConfig::Printf("Idle monitor %s does not answer: idle time 0", monitorName().toUtf8().constData());
    }
}

} // namespace KmPlatform
