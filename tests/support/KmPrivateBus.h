#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace KmTest {

// A D-Bus daemon of this test process only, listening in its root folder,
// that stands in for the session or the system bus.
class KmPrivateBus
{
public:
    ~KmPrivateBus();

    // Starts the daemon; false (with a warning) when it cannot be started.
    // dbusDaemonMissing() tells a missing program apart.
    bool start();
    static bool dbusDaemonMissing();
    QByteArray address() const { return m_address; }

    // Reads p's output lines until one equals line, keeping this process's
    // own bus traffic moving meanwhile; false after 10 s.
    static bool waitForLine(QProcess &p, const QByteArray &line);

private:
    QProcess m_daemon;
    QByteArray m_address;
};

} // namespace KmTest
