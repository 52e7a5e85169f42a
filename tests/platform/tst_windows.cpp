#include "KmHelperCopy.h"
#include "KmTestEnv.h"
#include "KmPlatform.h"

#include <QProcess>

using namespace KmPlatform;

class TestWindows : public QObject
{
    Q_OBJECT
    QProcess m_helper;

    WindowId helperWindow() { return KmTest::helperWindow(m_helper.processId(), true); }

private slots:
    void initTestCase()
    {
        if (!KmTest::hasX11())
            QSKIP("no X display (KM_TEST_X_DISPLAY)");
        const QString exe = KmTest::privateHelperCopy(QStringLiteral("km_window_helper"), QStringLiteral("win-probe"));
        m_helper.start(exe, {});
        QVERIFY(m_helper.waitForStarted());
    }

    void cleanupTestCase()
    {
        m_helper.kill();
        m_helper.waitForFinished();
    }

    void hideAndRestoreHelperWindow()
    {
        WindowId w = 0;
        // waitForStarted() tells that the process runs, not that its window is up. The assignment
        // inside the condition keeps the id that ended the wait.
        QTRY_VERIFY_WITH_TIMEOUT((w = helperWindow()) != 0, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(windows().foregroundWindow(), w, 15000);

        windows().hideWindow(w);
        QTRY_VERIFY(!windows().isVisible(w));
        // Hiding does not take the window off the list, so its id still serves to restore it.
        QVERIFY(windows().topLevelWindows().contains(w));

        windows().restoreWindow(w);
        QTRY_VERIFY(windows().isVisible(w));
        QTRY_COMPARE(windows().foregroundWindow(), w);
        QCOMPARE(windows().windowPid(w), qint32(m_helper.processId()));
    }

    // In a Wayland session only a program that draws through X (XWayland)
    // has windows here; one without an X window may have Wayland windows.
    void waylandSessionReachesOnlyXPrograms()
    {
        QTRY_VERIFY_WITH_TIMEOUT(helperWindow() != 0, 15000);
        const QString exe = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("no-window"));
        QProcess plain;
        plain.start(exe, {QStringLiteral("30")});
        QVERIFY(plain.waitForStarted());
        const QList<qint32> xProgram{qint32(m_helper.processId())};
        const QList<qint32> other{qint32(plain.processId())};
        QVERIFY(windows().canHideWindowsOf(xProgram));
        // Outside Wayland a program without a window still counts as reachable.
        QVERIFY(windows().canHideWindowsOf(other));
        qputenv("XDG_SESSION_TYPE", "wayland");
        QVERIFY(windows().canHideWindowsOf(xProgram));
        QVERIFY(!windows().canHideWindowsOf(other));
        qunsetenv("XDG_SESSION_TYPE");
        // WAYLAND_DISPLAY alone is enough to be taken for a Wayland session, without
        // XDG_SESSION_TYPE.
        qputenv("WAYLAND_DISPLAY", "wayland-0");
        QVERIFY(!windows().canHideWindowsOf(other));
        qunsetenv("WAYLAND_DISPLAY");
        QVERIFY(windows().canHideWindowsOf(other));
        plain.kill();
        plain.waitForFinished();
    }

    void unknownWindowIsHarmless()
    {
        QCOMPARE(windows().windowPid(0), 0);
        // An id that is expected to belong to no window reads as not visible, and hiding or
        // restoring it must not disturb the helper's window, checked last.
        QVERIFY(!windows().isVisible(0x7fffff0));
        windows().hideWindow(0x7fffff0);
        windows().restoreWindow(0x7fffff0);
        QVERIFY(windows().isVisible(helperWindow()));
    }
};

KM_TEST_MAIN(TestWindows)
#include "tst_windows.moc"
