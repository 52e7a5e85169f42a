#include "KmHelperCopy.h"
#include "KmPlatform.h"
#include "KmTestEnv.h"
#include "ShellTestSupport.h"
#include "RnProductInfo.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using KmPlatform::WindowId;

// A Wayland session of a headless compositor of this test's own, with
// XWayland and the compositor's X window manager, which frames the X
// programs' windows and keeps no client list: an X program's window is found
// and hidden, and the tray program draws through XWayland unless the user
// chose a platform.
class TestWaylandSession : public QObject
{
    Q_OBJECT
    QProcess m_compositor;
    QProcess m_helper;
    QByteArray m_socket;
    QByteArray m_display;

    static void stop(QProcess &p)
    {
        if (p.state() == QProcess::NotRunning)
            return;
        p.kill();
        p.waitForFinished(10000);
    }

    QProcessEnvironment sessionEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(m_socket));
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // Keep the machine's own login manager out of it.
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/km-bus"));
        return env;
    }

    WindowId helperWindow() { return KmTest::helperWindow(m_helper.processId(), false, QStringLiteral("km helper")); }


private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("Xwayland")).isEmpty())
            QSKIP("weston or Xwayland is not installed");
        m_socket = "km-wayland-" + QByteArray::number(QCoreApplication::applicationPid());
        m_compositor.setProcessChannelMode(QProcess::MergedChannels);
        m_compositor.start(QStringLiteral("weston"), {QStringLiteral("--backend=headless-backend.so"),
                                                      QStringLiteral("--xwayland"), QStringLiteral("--idle-time=0"),
                                                      QStringLiteral("--socket=") + QString::fromLatin1(m_socket)});
        QVERIFY(m_compositor.waitForStarted());
        // It names the X display that XWayland will serve.
        const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
        QByteArray output;
        for (int i = 0; i < 150 && m_display.isEmpty() && m_compositor.state() == QProcess::Running; ++i) {
            m_compositor.waitForReadyRead(100);
            output += m_compositor.readAll();
            const QRegularExpressionMatch m = listening.match(QString::fromLocal8Bit(output));
            if (m.hasMatch())
                m_display = m.captured(1).toLatin1();
        }
        QVERIFY2(!m_display.isEmpty(), output.constData());
        qputenv("DISPLAY", m_display);

        QProcessEnvironment env = sessionEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_helper.setProcessEnvironment(env);
        m_helper.start(
            KmTest::privateHelperCopy(QStringLiteral("km_window_helper"), QStringLiteral("xwayland-program")), {});
        QVERIFY(m_helper.waitForStarted());
    }

    void cleanupTestCase()
    {
        stop(m_helper);
        stop(m_compositor);
    }

    void xProgramIsFoundAndHidden()
    {
        KmPlatform::KmWindowService &ws = KmPlatform::windows();
        WindowId w = 0;
        QTRY_VERIFY_WITH_TIMEOUT((w = helperWindow()) != 0 && ws.isVisible(w), 20000);
        qputenv("XDG_SESSION_TYPE", "wayland");
        QVERIFY(ws.canHideWindowsOf({qint32(m_helper.processId())}));
        ws.hideWindow(w);
        QTRY_VERIFY(!ws.isVisible(w));
        // Hidden, it is still a program with a window: a later re-lock
        // hides it again rather than ending it.
        QVERIFY(ws.canHideWindowsOf({qint32(m_helper.processId())}));
        ws.restoreWindow(w);
        QTRY_VERIFY(ws.isVisible(w));
        qunsetenv("XDG_SESSION_TYPE");
    }

    void trayProgramDrawsThroughXWayland_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("xAnswers");
        QTest::addColumn<QByteArray>("platform");
        QTest::newRow("no choice: XWayland") << QString() << true << QByteArray("xcb");
        QTest::newRow("the user's choice") << QStringLiteral("wayland") << true << QByteArray("wayland");
        QTest::newRow("X display gone: Wayland") << QString() << false << QByteArray("wayland");
    }
    void trayProgramDrawsThroughXWayland()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, xAnswers);
        QFETCH(QByteArray, platform);
        QProcessEnvironment env = sessionEnvironment();
        if (!chosen.isEmpty())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), chosen);
        if (!xAnswers)
            env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":4711"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(KmTest::binaryPath(QStringLiteral("Varnel Corvanta")), {});
        QVERIFY(program.waitForStarted());
        const qint64 pid = program.processId();
        const QRegularExpression line(QStringLiteral("Qt platform: (\\S+)"));
        QByteArray log;
        QRegularExpressionMatch m;
        for (int i = 0; i < 300 && !m.hasMatch() && program.state() == QProcess::Running; ++i) {
            program.waitForFinished(100);
            log = ShellTest::logOf(pid);
            m = line.match(QString::fromUtf8(log));
        }
        stop(program);
        QVERIFY2(m.hasMatch(), log.constData());
        QCOMPARE(m.captured(1).toLatin1(), platform);
    }
};

KM_TEST_MAIN(TestWaylandSession)
#include "tst_waylandsession.moc"
