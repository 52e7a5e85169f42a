#include "IKmLogConfig.h"
#include "KmHelperCopy.h"
#include "KmLockSdkControl.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmMonitorTask.h"
#include "KmPlan.h"
#include "KmRunningAppsMonitor.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "KmTestEnv.h"
#include "KmPlatform.h"

#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>

// Under X: a locked helper's window is hidden when it comes to the front and
// shown again by restoreApp. Built twice: on the test script's display, and
// (KM_TEST_OWN_WM) on an X server of its own under window managers, which
// hide a window later than the request.
class TestLockX11 : public QObject
{
    Q_OBJECT
    KmPlan m_plan;
    QProcess m_helper;
    QProcess m_xvfb;
    QProcess m_wm;
    // The test server sees no input: no re-lock for being away.
    KmLockSdkOption m_option;

    KmPlatform::WindowId helperWindow(bool visibleOnly) { return KmTest::helperWindow(m_helper.processId(), visibleOnly); }

    // Waits for a line that starts with prefix; the line, or empty.
    static QByteArray waitForLine(QProcess &p, const QByteArray &prefix = QByteArray())
    {
        for (int i = 0; i < 100; ++i) {
            while (p.canReadLine()) {
                const QByteArray line = p.readLine().trimmed();
                if (line.startsWith(prefix))
                    return line;
            }
            p.waitForReadyRead(100);
        }
        return QByteArray();
    }

    static void stop(QProcess &p)
    {
        if (p.state() == QProcess::NotRunning)
            return;
        p.kill();
        p.waitForFinished();
    }

    // An X server for this process and its children; empty, or why not.
    QString startOwnDisplay()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            return QStringLiteral("Xvfb is not installed");
        // The server picks a free display and names it on standard output.
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("800x600x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        const QByteArray display = waitForLine(m_xvfb);
        if (display.isEmpty())
            return QStringLiteral("Xvfb did not start");
        qputenv("DISPLAY", ":" + display);
        // This process stays offscreen; the programs it starts draw on X.
        qputenv("QT_QPA_PLATFORM", "xcb");
        return QString();
    }

    // Runs a window manager on the own server in place of the last one;
    // empty, or why not.
    QString startManager(const QByteArray &manager)
    {
        stop(m_wm);
        if (manager == "openbox") {
            if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
                return QStringLiteral("openbox is not installed");
            // The startup command runs once the manager manages the screen.
            m_wm.start(QStringLiteral("openbox"), {QStringLiteral("--startup"), QStringLiteral("echo km-wm-ready")});
            return waitForLine(m_wm, "km-wm-ready").isEmpty() ? QStringLiteral("openbox did not start") : QString();
        }
        // The server may not have let the last manager go yet.
        for (int attempt = 0; attempt < 20 && m_wm.state() == QProcess::NotRunning; ++attempt) {
            m_wm.start(KmTest::binaryPath(QStringLiteral("km_frame_wm")), {});
            if (waitForLine(m_wm, "ready").isEmpty())
                stop(m_wm);
        }
        if (m_wm.state() == QProcess::NotRunning)
            return QStringLiteral("km_frame_wm did not start");
        for (const char *command : {"iconify", "name-active"}) {
            m_wm.write(QByteArray(command) + '\n');
            if (waitForLine(m_wm, "ok").isEmpty())
                return QStringLiteral("km_frame_wm did not answer");
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
#ifdef KM_TEST_OWN_WM
        const QString missing = startOwnDisplay();
        if (!missing.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no X server of its own: ") + missing));
#else
        if (!KmTest::hasX11())
            QSKIP("no X display (KM_TEST_X_DISPLAY)");
#endif
        m_option.setLeavePCHide(false);
        KmLockSdkControl::shareControl().setOption(&m_option);
    }

    void cleanupTestCase()
    {
        KmLockSdkControl::shareControl().taskMgr().clearTask();
        stop(m_helper);
        stop(m_wm);
        stop(m_xvfb);
    }

    void hiddenAtTheFrontRestoredAfterPassword_data()
    {
        QTest::addColumn<QByteArray>("manager");
        QTest::addColumn<QString>("program");
#ifdef KM_TEST_OWN_WM
        // It iconifies later than asked and then names no window active.
        QTest::newRow("openbox") << QByteArray("openbox") << QStringLiteral("locked-openbox");
        QTest::newRow("a manager that names an iconified window active")
            << QByteArray("km_frame_wm") << QStringLiteral("locked-named");
#else
        QTest::newRow("the test display") << QByteArray() << QStringLiteral("locked-window");
#endif
    }
    void hiddenAtTheFrontRestoredAfterPassword()
    {
        QFETCH(QByteArray, manager);
        QFETCH(QString, program);
        if (!manager.isEmpty()) {
            const QString why = startManager(manager);
            if (!why.isEmpty())
                QSKIP(qPrintable(why));
        }
        // One task at a time; the last one stays for the test below.
        KmLockSdkControl::shareControl().taskMgr().clearTask();
        stop(m_helper);
        const QString exe = KmTest::privateHelperCopy(QStringLiteral("km_window_helper"), program);
        auto *item = new KmMonitorItem(QUrl::fromLocalFile(exe), nullptr);
        item->setUseSelfSchedule(true);
        item->schedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
        m_plan.appItemsMgrCfg().blackItemsMgr()->addItem(item);

        // Running before the lock starts: the first scan hides and revokes it.
        m_helper.start(exe, {});
        QVERIFY(m_helper.waitForStarted());
        KmPlatform::WindowId w = 0;
        QTRY_VERIFY_WITH_TIMEOUT((w = helperWindow(true)) != 0, 15000);
        // Seen before the task starts (when the scan runs already), so not
        // a start under the lock.
        KmRunningAppsMonitor &monitor = KmRunningAppsMonitor::instance();
        if (monitor.isScanRunning())
            QTRY_VERIFY_WITH_TIMEOUT(monitor.findAppByExactPath(exe), 10000);
        QStringList activeLines;
        IKmLogConfig::SetSink([&](const std::string &line) {
            if (line.find("App Active") != std::string::npos)
                activeLines << QString::fromStdString(line);
        });
        auto noSink = qScopeGuard([] { IKmLogConfig::SetSink({}); });
        KmMonitorTask *task = KmLockSdkControl::shareControl().newTaskPlan(m_plan, 0);
        QSignalSpy spy(task, &KmMonitorTask::stopRunningAppMsg);
        task->start();
        // The first start's first scan enumerates; a later start does not.
        monitor.requestEnumAll();
        QTRY_VERIFY_WITH_TIMEOUT(!KmPlatform::windows().isVisible(w), 10000);
        // Hidden, it is not taken for a program at the front.
        QTest::qWait(1000);
        QCOMPARE(spy.count(), 0);
        QVERIFY2(activeLines.isEmpty(), qPrintable(activeLines.join(QLatin1Char('\n'))));

        // It comes to the front: the prompt is asked for and it is hidden again.
        KmPlatform::windows().restoreWindow(w);
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 10000);
        QCOMPARE(spy.at(0).at(1).toString(), exe);
        QTRY_VERIFY_WITH_TIMEOUT(!KmPlatform::windows().isVisible(w), 10000);
        QCOMPARE(m_helper.state(), QProcess::Running);

        // The right password: shown, and it stays.
        task->restoreApp(QUrl::fromLocalFile(exe));
        QTRY_VERIFY_WITH_TIMEOUT(KmPlatform::windows().isVisible(w), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(KmPlatform::windows().foregroundWindow(), w, 10000);
        QTest::qWait(1000);
        QVERIFY(KmPlatform::windows().isVisible(w));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(m_helper.state(), QProcess::Running);
    }

    // In a Wayland session a re-lock pass still hides a program that draws
    // through X (XWayland) and ends one without X windows.
    void waylandSessionHidesXProgramsAndEndsOthers()
    {
        // The task created and started by the slot before.
        KmMonitorTask *task = KmLockSdkControl::shareControl().taskMgr().taskAtIndex(0);
        QVERIFY(task);
        const QString xProgram = KmTest::privateHelperCopy(QStringLiteral("km_window_helper"), QStringLiteral("x-program"));
        const QString other = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("wayland-program"));
        for (const QString &path : {xProgram, other}) {
            auto *item = new KmMonitorItem(QUrl::fromLocalFile(path), nullptr);
            item->setUseSelfSchedule(true);
            item->schedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
            m_plan.appItemsMgrCfg().blackItemsMgr()->addItem(item);
        }
        KmRunningAppsMonitor &monitor = KmRunningAppsMonitor::instance();
        // Both unlocked by the password.
        task->restoreApp(QUrl::fromLocalFile(other));
        // Waits until the pending restore is used up before asking for the next one, so the two
        // unlocks cannot get mixed up.
        QTRY_VERIFY_WITH_TIMEOUT(monitor.findAppByExactPath(other) && !monitor.restoredUrl(), 10000);
        task->restoreApp(QUrl::fromLocalFile(xProgram));
        QTRY_VERIFY_WITH_TIMEOUT(monitor.findAppByExactPath(xProgram) && !monitor.restoredUrl(), 10000);
        // Taken while both programs run, since an entry disappears from the monitor once its
        // program has ended.
        const QList<qint32> xPids = monitor.findAppByExactPath(xProgram)->pids();
        const QList<qint32> otherPids = monitor.findAppByExactPath(other)->pids();
        KmPlatform::KmWindowService &ws = KmPlatform::windows();
        KmPlatform::WindowId w = 0;
        // The lambda is called again at each poll and leaves the visible window's id in w.
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            for (KmPlatform::WindowId t : ws.topLevelWindows())
                if (xPids.contains(ws.windowPid(t)) && ws.isVisible(t))
                    return (w = t) != 0;
            return false;
        }(), 15000);

        // Set after both programs are running, so it is the next pass alone that finds a Wayland
        // session.
        qputenv("XDG_SESSION_TYPE", "wayland");
        monitor.requestEnumAll();
        QTRY_VERIFY_WITH_TIMEOUT(!ws.isVisible(w), 10000);
        KmPlatform::KmProcessService &ps = KmPlatform::processes();
        // A start time of 0 means there is no such process any more.
        QTRY_VERIFY_WITH_TIMEOUT(ps.processStartTime(otherPids.first()) == 0, 10000);
        QVERIFY(ps.processStartTime(xPids.first()) != 0);
        qunsetenv("XDG_SESSION_TYPE");
        // These were started by restoreApp, not by a QProcess here, so they have to be ended by
        // pid.
        for (qint32 pid : xPids)
            ps.terminateProcess(pid, ps.processStartTime(pid));
    }
};

KM_TEST_MAIN(TestLockX11)
#include "tst_lockx11.moc"
