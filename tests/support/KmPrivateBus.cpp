/*
 * Runs a dbus-daemon as a child process. start() writes a configuration, launches the daemon and
 * keeps the address it prints, which address() then hands to clients; the destructor ends the
 * daemon. waitForLine() uses none of this state and follows the output of whichever process it is
 * given.
 */
#include "KmPrivateBus.h"

#include "KmTestEnv.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace KmTest {

KmPrivateBus::~KmPrivateBus()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
}

bool KmPrivateBus::dbusDaemonMissing()
{
    return QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty();
}

bool KmPrivateBus::start()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        return false;
    const QString dir = rootDir() + QStringLiteral("/private-bus");
    QDir().mkpath(dir);
    QFile config(dir + QStringLiteral("/bus.conf"));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                 "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig>"
                 "<type>session</type><listen>unix:dir=" + dir.toUtf8() + "</listen>"
                 "<auth>EXTERNAL</auth><policy context=\"default\">"
                 "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                 "<allow own=\"*\"/><allow user=\"*\"/></policy></busconfig>\n");
    config.close();
    // --nofork keeps the daemon our direct child, so kill() in the destructor reaches it.
    m_daemon.start(daemon, {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(10000)) {
        qWarning() << "dbus-daemon did not start";
        return false;
    }
    m_address = m_daemon.readLine().trimmed();
    return !m_address.isEmpty();
}

bool KmPrivateBus::waitForLine(QProcess &p, const QByteArray &line)
{
    QByteArray seen;
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        while (p.canReadLine()) {
            // Lines that do not match are dropped, so wait for a process's lines in the order it
            // prints them.
            seen = p.readLine().trimmed();
            if (seen == line)
                return true;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        p.waitForReadyRead(20);
    }
    qWarning() << "waited for" << line << "last line" << seen;
    return false;
}

} // namespace KmTest
