/*
 * Reads how long the user has been idle by asking an idle monitor over the session bus. The
 * constructor tries the candidates in order and keeps the first that answers; later readings go to
 * that one without a new search. Both paths share one blocking call that reports failure through
 * its return value, so a monitor that falls silent yields 0, just as having no monitor does.
 */
#include "KmLinuxSessionIdleService.h"

#include "IKmLogConfig.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <limits>

namespace KmPlatform {

namespace {

// A monitor that does not answer within this time counts as none; the call
// runs on the GUI thread.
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

} // namespace

KmLinuxSessionIdleService::KmLinuxSessionIdleService()
{
    quint32 ms = 0;
    // Mutter is asked first, so it wins when both answer. The reading itself is dropped; only the
    // fact of an answer counts.
    for (Monitor m : {Monitor::Mutter, Monitor::ScreenSaver}) {
        if (query(m, ms)) {
            m_monitor = m;
            return;
        }
    }
}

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

bool KmLinuxSessionIdleService::query(Monitor monitor, quint32 &ms)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QDBusMessage answer = bus.call(callFor(monitor), QDBus::Block, kCallTimeoutMs);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return false;
    // Mutter answers a 64-bit count, the screen saver a 32-bit one; both in
    // milliseconds.
    const QVariant value = answer.arguments().first();
    bool ok = false;
    const qulonglong count = value.toULongLong(&ok);
    if (!ok)
        return false;
    // Clamped, not cut: a count of 5000000000 becomes 4294967295, where a plain cast would wrap to
    // 705032704 and report a far shorter idle time.
    ms = quint32(qMin<qulonglong>(count, std::numeric_limits<quint32>::max()));
    return true;
}

quint32 KmLinuxSessionIdleService::idleMilliseconds()
{
    if (m_monitor == Monitor::None)
        return 0;
    quint32 ms = 0;
    if (query(m_monitor, ms)) {
        // A good answer arms the message again, so each run of failures is logged once, not on
        // every poll.
        m_failureLogged = false;
        return ms;
    }
    if (!m_failureLogged) {
        m_failureLogged = true;
        IKmLogConfig::Printf("Idle monitor %s does not answer: idle time 0", monitorName().toUtf8().constData());
    }
    return 0;
}

} // namespace KmPlatform
