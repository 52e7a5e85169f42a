/*
 * Runs window helpers named like desktop tools on a real X display and checks that a tool turned
 * off after its start lives on until its window comes to the front, and ends then. The test starts
 * the shared monitor and four helpers, finds each window by its process id, turns the tools and
 * the console programs off, and then brings the windows forward one by one. Tools are governed by
 * the policy set in KmLockSdkControl and the console by m_option, and both rules are in force
 * together.
 */
#include "KmHelperCopy.h"
#include "KmLockSdkControl.h"
#include "KmPlatform.h"
#include "KmRunningAppsMonitor.h"
#include "KmTestEnv.h"

#include <QProcess>

// Under X: windows of tools that a policy turns off end when they come to the
// front, beside the console rule; another program's window stays.
class TestPolicyToolsX11 : public QObject
{
    Q_OBJECT
    // The test server sees no input: no re-lock for being away.
    KmLockSdkOption m_option;
    // Holds each helper from before its start, so cleanupTestCase() can end what a test that
    // stopped half way has left running.
    QList<QProcess *> m_helpers;

    QProcess *startWindow(const QString &folder, const QString &name)
    {
        const QString exe = KmTest::systemHelperCopy(QStringLiteral("km_window_helper"), folder, name);
        auto *p = new QProcess(this);
        m_helpers << p;
        p->start(exe, {});
        return p->waitForStarted() ? p : nullptr;
    }

    // Gives 0 while the process has no visible window, so callers poll it until the helper shows
    // one. Hidden top-level windows of the same process are passed over.
    static KmPlatform::WindowId windowOf(QProcess *p)
    {
        KmPlatform::KmWindowService &ws = KmPlatform::windows();
        for (KmPlatform::WindowId w : ws.topLevelWindows())
            if (ws.windowPid(w) == qint32(p->processId()) && ws.isVisible(w))
                return w;
        return 0;
    }

    // Brings the window to the front (the input focus).
    static void toFront(KmPlatform::WindowId w) { KmPlatform::windows().restoreWindow(w); }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase() skips the test functions of the class as well.
        if (!KmTest::hasX11())
            QSKIP("no X display (KM_TEST_X_DISPLAY)");
        m_option.setLeavePCHide(false);
        KmLockSdkControl::shareControl().setOption(&m_option);
    }

    void cleanupTestCase()
    {
        KmLockSdkControl::shareControl().setDisabledPolicyTools(KmLockSdkControl::NoPolicyTool);
        KmLockSdkControl::shareControl().setOption(nullptr);
        for (QProcess *p : qAsConst(m_helpers)) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        }
    }

    void endedAtTheFront()
    {
        KmRunningAppsMonitor &monitor = KmRunningAppsMonitor::instance();
        monitor.start();
        QTRY_VERIFY_WITH_TIMEOUT(monitor.selfApp() != nullptr, 10000);

        // Started while allowed: they run and show their windows.
        QProcess *sysMonitor = startWindow(QStringLiteral("usr/bin"), QStringLiteral("mate-system-monitor"));
        QProcess *settings = startWindow(QStringLiteral("usr/bin"), QStringLiteral("systemsettings"));
        QProcess *console = startWindow(QStringLiteral("usr/bin"), QStringLiteral("xterm"));
        QProcess *other = startWindow(QStringLiteral("usr/bin"), QStringLiteral("gnome-calculator"));
        QVERIFY(sysMonitor && settings && console && other);
        KmPlatform::WindowId wMonitor = 0, wSettings = 0, wConsole = 0, wOther = 0;
        // The macro evaluates its expression again on each try, so the assignment inside it
        // repeats until a window id is found.
        QTRY_VERIFY_WITH_TIMEOUT((wMonitor = windowOf(sysMonitor)) != 0, 15000);
        QTRY_VERIFY_WITH_TIMEOUT((wSettings = windowOf(settings)) != 0, 15000);
        QTRY_VERIFY_WITH_TIMEOUT((wConsole = windowOf(console)) != 0, 15000);
        QTRY_VERIFY_WITH_TIMEOUT((wOther = windowOf(other)) != 0, 15000);
        // The monitor has to know the three programs before the rules change. One that it first
        // saw afterwards would count as a new start and be ended without coming to the front. The
        // calculator falls under no rule and needs no such wait.
        for (const QString &exe : {sysMonitor->program(), settings->program(), console->program()})
            QTRY_VERIFY_WITH_TIMEOUT(monitor.findAppByExactPath(exe), 10000);

        // Turned off while they run: nothing happens until one comes to the front.
        KmLockSdkControl::shareControl().setDisabledPolicyTools(KmLockSdkControl::SystemMonitors
                                                                | KmLockSdkControl::SystemSettings);
        m_option.setEnableCmd(false);
        // One of the helpers may still hold the focus from its start. A window that no rule
        // concerns is put in front, so that no disabled program is there by accident.
        toFront(wOther);
        QTRY_COMPARE_WITH_TIMEOUT(KmPlatform::windows().foregroundWindow(), wOther, 10000);
        QTest::qWait(700);
        for (QProcess *p : {sysMonitor, settings, console, other})
            QCOMPARE(p->state(), QProcess::Running);

        // One window at a time: each process must have ended before the next is raised, so each
        // end can be traced to its own window.
        toFront(wMonitor);
        QTRY_COMPARE_WITH_TIMEOUT(sysMonitor->state(), QProcess::NotRunning, 10000);
        toFront(wSettings);
        QTRY_COMPARE_WITH_TIMEOUT(settings->state(), QProcess::NotRunning, 10000);
        toFront(wConsole);
        QTRY_COMPARE_WITH_TIMEOUT(console->state(), QProcess::NotRunning, 10000);
        toFront(wOther);
        QTRY_COMPARE_WITH_TIMEOUT(KmPlatform::windows().foregroundWindow(), wOther, 10000);
        QTest::qWait(700);
        QCOMPARE(other->state(), QProcess::Running);
        m_option.setEnableCmd(true);
    }
};

KM_TEST_MAIN(TestPolicyToolsX11)
#include "tst_policytoolsx11.moc"
