#include "KmHelperCopy.h"
#include "KmTestEnv.h"
#include "KmWindowService.h"

#include <QProcess>

using namespace KmPlatform;

class TestWindows : public QObject
{
    Q_OBJECT
    QProcess m_helper;

    WindowId helperWindow()
    {
        const auto pid = qint32(m_helper.processId());
        for (WindowId w : windowService().topLevelWindows())
            if (windowService().windowPid(w) == pid && windowService().isVisible(w))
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
        QTRY_COMPARE_WITH_TIMEOUT(windowService().foregroundWindow(), w, 15000);

        windowService().hideWindow(w);
        QTRY_VERIFY(!windowService().isVisible(w));
        QVERIFY(windowService().topLevelWindows().contains(w));

        windowService().restoreWindow(w);
        QTRY_VERIFY(windowService().isVisible(w));
        QTRY_COMPARE(windowService().foregroundWindow(), w);
        QCOMPARE(windowService().windowPid(w), qint32(m_helper.processId()));
    }

    void unknownWindowIsHarmless()
    {
        QCOMPARE(windowService().windowPid(0), 0);
        QVERIFY(!windowService().isVisible(0x7fffff0));
        windowService().hideWindow(0x7fffff0);
        windowService().restoreWindow(0x7fffff0);
        QVERIFY(windowService().isVisible(helperWindow()));
    }
};

KM_TEST_MAIN(TestWindows)
#include "tst_windows.moc"
