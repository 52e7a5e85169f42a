#include "IKmLogConfig.h"
#include "KmHelperCopy.h"
#include "KmPlatform.h"
#include "KmRunningApp.h"
#include "KmTestEnv.h"

#include <QProcess>
#include <QStandardPaths>

using KmPlatform::WindowId;

// Under a window manager that frames its clients and keeps no client list
// (as a compositor's X window manager may), on an X server of this test's
// own: the programs' windows are found below the frames, hidden and shown,
// and a re-lock in a Wayland session hides an X program instead of ending it.
class TestLockFrames : public QObject
{
    Q_OBJECT
    QProcess m_xvfb;
    QProcess m_wm;
    QProcess m_helper;

    static bool waitForLine(QProcess &p, QByteArray *line)
    {
        for (int i = 0; i < 100 && !p.canReadLine(); ++i)
            p.waitForReadyRead(100);
        if (!p.canReadLine())
            return false;
        *line = p.readLine().trimmed();
        return true;
    }

    static void stop(QProcess &p)
    {
        if (p.state() == QProcess::NotRunning)
            return;
        p.kill();
        p.waitForFinished();
    }

    // The helper's window with its title (Qt's own hidden windows have none).
    WindowId helperWindow() { return KmTest::helperWindow(m_helper.processId(), false, QStringLiteral("km helper")); }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            QSKIP("Xvfb is not installed");
        // The server picks a free display and names it on standard output.
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("800x600x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray display;
        QVERIFY(waitForLine(m_xvfb, &display));
        qputenv("DISPLAY", ":" + display);

        m_wm.start(KmTest::binaryPath(QStringLiteral("km_frame_wm")), {});
        QByteArray line;
        QVERIFY(waitForLine(m_wm, &line));
        QCOMPARE(line, QByteArray("ready"));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        m_helper.setProcessEnvironment(env);
        m_helper.start(KmTest::privateHelperCopy(QStringLiteral("km_window_helper"), QStringLiteral("framed")), {});
        QVERIFY(m_helper.waitForStarted());
    }

    void cleanupTestCase()
    {
        stop(m_helper);
        stop(m_wm);
        stop(m_xvfb);
    }

    void clientsAreFoundBelowTheFrames_data()
    {
        QTest::addColumn<QByteArray>("manager");
        QTest::newRow("a manager that iconifies") << QByteArray("iconify");
        QTest::newRow("one that does not (XWayland's)") << QByteArray("withdraw");
    }
    void clientsAreFoundBelowTheFrames()
    {
        QFETCH(QByteArray, manager);
        m_wm.write(manager + '\n');
        QByteArray line;
        QVERIFY(waitForLine(m_wm, &line));
        QCOMPARE(line, QByteArray("ok"));
        KmPlatform::KmWindowService &ws = KmPlatform::windows();
        WindowId w = 0;
        QTRY_VERIFY_WITH_TIMEOUT((w = helperWindow()) != 0, 15000);
        QTRY_VERIFY(ws.isVisible(w));
        // The client, not its frame (the manager's): the only visible window
        // of the program.
        int visible = 0;
        for (WindowId other : ws.topLevelWindows())
            visible += ws.windowPid(other) == qint32(m_helper.processId()) && ws.isVisible(other);
        QCOMPARE(visible, 1);

        // Iconified and restored through the manager; the focus is on the
        // client, not on its frame.
        ws.hideWindow(w);
        QTRY_VERIFY(!ws.isVisible(w));
        QCOMPARE(helperWindow(), w);
        ws.restoreWindow(w);
        QTRY_VERIFY(ws.isVisible(w));
        QTRY_COMPARE(ws.foregroundWindow(), w);
    }

    void waylandReLockHidesAnXProgram()
    {
        KmPlatform::KmWindowService &ws = KmPlatform::windows();
        WindowId w = 0;
        QTRY_VERIFY_WITH_TIMEOUT((w = helperWindow()) != 0 && ws.isVisible(w), 15000);
        qputenv("XDG_SESSION_TYPE", "wayland");
        KmRunningApp app(m_helper.program());
        app.addPid(qint32(m_helper.processId()));
        QVERIFY(app.isGranted());
        QCOMPARE(app.countVisibleWindows(), 1);
        QStringList lines;
        IKmLogConfig::SetSink([&](const std::string &l) { lines << QString::fromStdString(l); });
        app.hideWindows();
        IKmLogConfig::SetSink({});
        qunsetenv("XDG_SESSION_TYPE");
        QVERIFY2(lines.filter(QStringLiteral("Cannot Hide")).isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
        QTRY_VERIFY(!ws.isVisible(w));
        QVERIFY(!m_helper.waitForFinished(300));
        QCOMPARE(m_helper.state(), QProcess::Running);
        ws.restoreWindow(w);
        QTRY_VERIFY(ws.isVisible(w));
    }
};

KM_TEST_MAIN_CORE(TestLockFrames)
#include "tst_lockframes.moc"
