#include "KmFakeSystem.h"
#include "KmLockSdkControl.h"
#include "KmRunningApp.h"
#include "KmTestEnv.h"

#include <QSignalSpy>

class TestRunningApp : public QObject
{
    Q_OBJECT
    KmLockSdkOption m_option;

private slots:
    void initTestCase() { KmLockSdkControl::shareControl().setOption(&m_option); }

    void appName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("appName");
        QTest::newRow("exe") << "/w/notepad.exe" << "notepad.exe" << "notepad";
        QTest::newRow("upper") << "/w/NOTEPAD.EXE" << "NOTEPAD.EXE" << "NOTEPAD.EXE";
        // Both endings go, so more than the last four characters can be dropped. The row above
        // shows that only the lower-case ending counts.
        QTest::newRow("inner") << "/w/a.exe.exe" << "a.exe.exe" << "a";
        QTest::newRow("linux") << "/usr/bin/firefox-esr" << "firefox-esr" << "firefox-esr";
    }
    void appName()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, appName);
        KmRunningApp app(path);
        QCOMPARE(app.name(), name);
        QCOMPARE(app.appName(), appName);
        QCOMPARE(app.fileUrl(), QUrl::fromLocalFile(path));
        QVERIFY(app.isGranted());
    }

    void windowsOfItsProcesses()
    {
        KmFakeSystem fake;
        fake.addProcess(200, QStringLiteral("/usr/bin/a"));
        fake.addProcess(201, QStringLiteral("/usr/bin/a"));
        fake.addWindow(1, 200);
        fake.addWindow(2, 201);
        // Window 3 starts out invisible and window 4 belongs to process 300, which the app is not
        // given. Of the four, only 1 and 2 are counted and hidden.
        fake.addWindow(3, 200, false);
        fake.addWindow(4, 300);
        KmRunningApp app(QStringLiteral("/usr/bin/a"));
        app.addPid(200);
        app.addPid(201);
        // Adding a pid twice has no effect: it is listed once, and terminateAll() kills it once.
        app.addPid(200);
        QCOMPARE(app.pids(), (QList<qint32>{200, 201}));
        QCOMPARE(app.countVisibleWindows(), 2);
        app.hideWindows();
        QCOMPARE(fake.hides, (QList<KmPlatform::WindowId>{1, 2}));
        QCOMPARE(app.countVisibleWindows(), 0);
        QVERIFY(fake.windowVisible(4));

        // Both windows are hidden by now; the one noted as last active decides which comes back.
        app.setLastActiveWindow(2);
        app.restoreWindow();
        QCOMPARE(fake.restores, (QList<KmPlatform::WindowId>{2}));

        app.terminateAll();
        QCOMPARE(fake.kills, (QList<qint32>{200, 201}));
    }

    void terminateSparesAReusedPid()
    {
        KmFakeSystem fake;
        fake.addProcess(200, QStringLiteral("/usr/bin/a"));
        KmRunningApp app(QStringLiteral("/usr/bin/a"));
        app.addPid(200);
        // The process ends and another takes its id.
        fake.removeProcess(200);
        // The app still lists 200, but the path behind that id is no longer its own.
        // terminateAll() therefore has to look at what runs under the id now and not trust the
        // stored number.
        fake.addProcess(200, QStringLiteral("/usr/bin/unrelated"));
        app.terminateAll();
        QVERIFY(fake.kills.isEmpty());
    }

    // The own program closes its windows itself when asked: neither hidden
    // nor ended, whatever windows the window system lists for it (none in a
    // Wayland session, where windows cannot be hidden).
    void ownWindowsAreClosedByTheProgram()
    {
        KmFakeSystem fake;
        fake.addWindow(77, fake.currentPid());
        KmRunningApp self(QStringLiteral("/self/prog"));
        self.addPid(fake.currentPid());
        QVERIFY(self.isSelf());
        QSignalSpy asked(&KmLockSdkControl::shareControl(), &KmLockSdkControl::closeOwnWindowsRequested);
        self.hideWindows();
        QCOMPARE(asked.count(), 1);

        fake.clearWindows();
        fake.canHide = false;
        self.hideWindows();
        QCOMPARE(asked.count(), 2);
        self.timeout();
        QCOMPARE(asked.count(), 3);
        QVERIFY(fake.hides.isEmpty());
        QVERIFY(fake.kills.isEmpty());
    }

    void unactiveTimer_data()
    {
        QTest::addColumn<bool>("needHide");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<bool>("self");
        QTest::addColumn<int>("interval");
        // An interval of -1 means that no timer runs. Minutes become milliseconds, 3 giving
        // 180000. The app itself always gets a timer, of at most 300000 (5 minutes): with hiding
        // off it gets just that, and 10 minutes are cut down to it. Another program needs both the
        // option and the grant.
        QTest::newRow("off, other") << false << 3 << true << false << -1;
        QTest::newRow("off, self") << false << 3 << true << true << 300000;
        QTest::newRow("on, granted") << true << 3 << true << false << 180000;
        QTest::newRow("on, not granted") << true << 3 << false << false << -1;
        QTest::newRow("on, self 3") << true << 3 << true << true << 180000;
        QTest::newRow("on, self 10") << true << 10 << true << true << 300000;
        QTest::newRow("on, 60 minutes") << true << 60 << true << false << 3600000;
        // 100000 minutes are 6000000000 ms, more than an int can hold, so the interval stops at
        // INT_MAX.
        QTest::newRow("on, huge stays within a timer") << true << 100000 << true << false << INT_MAX;
    }
    void unactiveTimer()
    {
        QFETCH(bool, needHide);
        QFETCH(int, minutes);
        QFETCH(bool, granted);
        QFETCH(bool, self);
        QFETCH(int, interval);
        KmFakeSystem fake;
        m_option.setUnactiveNeedHide(needHide);
        m_option.setUnactiveHideTime(unsigned(minutes));
        KmRunningApp app(QStringLiteral("/usr/bin/a"));
        app.addPid(self ? fake.currentPid() : 4242);
        app.setGranted(granted);
        app.startUnactiveTimer();
        // A second start must change nothing: the interval stays the same, and one stop is enough
        // to end the timer.
        app.startUnactiveTimer();
        QCOMPARE(app.unactiveTimerInterval(), interval);
        app.stopUnactiveTimer();
        QCOMPARE(app.unactiveTimerInterval(), -1);
    }

    void unactiveTimeoutHidesAndRevokes()
    {
        KmFakeSystem fake;
        fake.addProcess(200, QStringLiteral("/usr/bin/a"));
        fake.addWindow(1, 200);
        m_option.setUnactiveNeedHide(true);
        KmRunningApp app(QStringLiteral("/usr/bin/a"));
        app.addPid(200);
        app.startUnactiveTimer();
        // Called directly, so the test need not wait for minutes. As the timer was running, the -1
        // below shows that timeout() also stops it.
        app.timeout();
        QCOMPARE(fake.hides, (QList<KmPlatform::WindowId>{1}));
        QVERIFY(!app.isGranted());
        QCOMPARE(app.unactiveTimerInterval(), -1);
    }
};

KM_TEST_MAIN(TestRunningApp)
#include "tst_runningapp.moc"
