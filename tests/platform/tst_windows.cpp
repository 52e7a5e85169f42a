#include "KmHelperCopy.h"
#include "KmTestEnv.h"
#include "KmPlatform.h"

#include <QProcess>
#include <QRasterWindow>

using namespace KmPlatform;

class TestWindows : public QObject
{
    Q_OBJECT
    QProcess m_helper;

    WindowId helperWindow()
    {
        const auto pid = qint32(m_helper.processId());
        for (WindowId w : windows().topLevelWindows())
            if (windows().windowPid(w) == pid && windows().isVisible(w))
                return w;
        return 0;
    }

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
        QTRY_VERIFY_WITH_TIMEOUT((w = helperWindow()) != 0, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(windows().foregroundWindow(), w, 15000);

        windows().hideWindow(w);
        QTRY_VERIFY(!windows().isVisible(w));
        QVERIFY(windows().topLevelWindows().contains(w));

        windows().restoreWindow(w);
        QTRY_VERIFY(windows().isVisible(w));
        QTRY_COMPARE(windows().foregroundWindow(), w);
        QCOMPARE(windows().windowPid(w), qint32(m_helper.processId()));
    }

    void unknownWindowIsHarmless()
    {
        QCOMPARE(windows().windowPid(0), 0);
        QVERIFY(!windows().isVisible(0x7fffff0));
        windows().hideWindow(0x7fffff0);
        windows().restoreWindow(0x7fffff0);
        QVERIFY(windows().isVisible(helperWindow()));
    }

    // Our own windows are closed through Qt; another program's window is left alone.
    void closeOwnWindowClosesOnlyOurs()
    {
        QRasterWindow own;
        own.show();
        QVERIFY(QTest::qWaitForWindowExposed(&own));
        const WindowId other = helperWindow();
        QVERIFY(other != 0);
        windows().closeOwnWindow(other);
        windows().closeOwnWindow(0);
        QVERIFY(own.isVisible());
        windows().closeOwnWindow(WindowId(own.winId()));
        QVERIFY(!own.isVisible());
        QVERIFY(windows().isVisible(other));
    }
};

KM_TEST_MAIN(TestWindows)
#include "tst_windows.moc"
