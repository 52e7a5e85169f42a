/*
 * Runs the built program as a child process and checks it from outside: exit status, output, log
 * lines, shared memory segments, the settings file and the task manager value. The test process
 * and the program work on the same settings and log folder, so a test first puts a value into the
 * opposite state and then looks whether the program changed it. prepare() has to come before
 * start(). A process id has to be read while the child still runs, as QProcess gives 0 afterwards.
 */
#include "KmTestEnv.h"
#include "RnAppMgr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnSystemTaskMgr.h"

#include <QProcess>
#include "KmSharedSegment.h"

#include <csignal>
#include <sys/types.h>

// The program itself, started as a user starts it.
class TestStartup : public QObject
{
    Q_OBJECT

    QString program() const { return KmTest::binaryPath(QStringLiteral("Varnel Corvanta")); }

    void prepare(QProcess &p) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Keep the machine's own login manager out of it.
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/km-bus"));
        p.setProcessEnvironment(env);
        p.setProgram(program());
    }

    // The lines that process pid wrote to the program's log.
    static QByteArray logOf(qint64 pid)
    {
        // The blanks and brackets belong to the mark, so pid 412 does not match a line of pid
        // 4120.
        const QByteArray mark = " [" + QByteArray::number(pid) + "] ";
        QByteArray lines;
        for (const QFileInfo &f : QDir(RnProductInfo::logDir()).entryInfoList(QDir::Files)) {
            QFile file(f.filePath());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &line : file.readAll().split('\n'))
                if (line.contains(mark))
                    lines += line + '\n';
        }
        return lines;
    }

    // Waits until the program has finished its start-up (or ended).
    static bool waitForStarted(QProcess &p, QByteArray *err)
    {
        // Up to 30 seconds go to the launch of the process and another 30 to its start-up.
        // Standard error is collected in err in every round; the log lines are added only on
        // failure, for the message of the test.
        if (!p.waitForStarted(30000))
            return false;
        const qint64 pid = p.processId();
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            *err += p.readAllStandardError();
            if (logOf(pid).contains("main window: start-up done"))
                return true;
            if (p.state() == QProcess::NotRunning)
                break;
            // waitForReadyRead() watches the current read channel only. Its limit of 100 ms also
            // sets how often the log is read again.
            p.setReadChannel(QProcess::StandardError);
            p.waitForReadyRead(100);
        }
        *err += logOf(pid);
        return false;
    }

    // kill() sends SIGKILL, which cannot be caught, so the program gets no chance to clean up; the
    // test of the stale guard needs just that.
    static void stop(QProcess &p)
    {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(10000);
        }
    }

    // Only tries to attach and does not create, so asking does not bring the segment into being.
    static bool segmentExists(const QString &key)
    {
        KmPlatform::KmSharedSegment probe(key);
        return probe.attach();
    }

    static bool guardHeld() { return segmentExists(QStringLiteral("Varnel Corvanta")); }

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo::exists(program()));
        RnAppMgr::instance();
        RnPreferences prefs(false);
        // With a password stored, the program starts without the first-run dialog.
        prefs.setPassword(QStringLiteral("start-pw"));
    }

    void helperModeWritesOneValueAndNothingElse()
    {
        // Starts from true, so that false after the run shows the helper's write.
        RnSystemTaskMgr::instance()->setTaskMgrEnabled(true);
        QProcess helper;
        prepare(helper);
        helper.setArguments({QStringLiteral("RnAdminMsg"), QStringLiteral("1005"), QStringLiteral("0")});
        helper.start();
        QVERIFY(helper.waitForStarted(30000));
        const qint64 helperPid = helper.processId();
        QVERIFY(helper.waitForFinished(30000));
        QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
        QCOMPARE(helper.exitCode(), 0);
        QVERIFY(!RnSystemTaskMgr::instance()->isTaskMgrEnabled());
        // No window controller, no guard, no mailbox.
        QVERIFY(!helper.readAllStandardError().contains("main window:"));
        QVERIFY(!logOf(helperPid).contains("main window:"));
        QVERIFY(!guardHeld());
        QVERIFY(!segmentExists(QStringLiteral("RnChromeHostApp")));
        RnSystemTaskMgr::instance()->setTaskMgrEnabled(true);
    }

    void endSignalDuringTheFirstRunLeavesUnsaved()
    {
        RnPreferences(false).setPassword(QString());
        RnSystemTaskMgr::instance()->setTaskMgrEnabled(true);
        // Removed before the start, so a settings file found at the end would have been written by
        // the program.
        QFile::remove(RnProductInfo::configFilePath());
        QProcess p;
        prepare(p);
        p.start();
        // Wait until the end signals are taken (the power layer logs its
        // start), which is just before the first-run dialog.
        auto powerLogged = []() {
            // No pid is checked here, so this test has to come before those that start the program
            // fully and leave the same text in the logs.
            const QDir logs(RnProductInfo::logDir());
            for (const QFileInfo &f : logs.entryInfoList(QDir::Files)) {
                QFile file(f.filePath());
                if (file.open(QIODevice::ReadOnly) && file.readAll().contains("power:"))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(powerLogged(), 30000);
        QCOMPARE(p.state(), QProcess::Running);
        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(30000));
        // An unhandled SIGTERM would give CrashExit, so NormalExit shows that the program took the
        // signal and ended by itself.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(RnProductInfo::configFilePath()));
        QVERIFY(RnSystemTaskMgr::instance()->isTaskMgrEnabled());
        // The tests after this one need the password again.
        RnPreferences(false).setPassword(QStringLiteral("start-pw"));
    }

    void endSignalAtTheVeryStartEndsInOrder()
    {
        // The signal is sent before the program has run a line of its own:
        // it is held back (blocked) until the program takes it.
        QFile::remove(RnProductInfo::configFilePath());
        // An orderly end sets this back to true; starting from false makes that visible.
        RnSystemTaskMgr::instance()->setTaskMgrEnabled(false);
        QProcess p;
        prepare(p);
        // Runs in the child between fork and exec, so it must be set before start() and may use
        // only async-signal-safe calls. The blocked mask and a pending signal both survive exec,
        // so the SIGTERM sent below waits instead of ending the process at once.
        p.setChildProcessModifier([] {
            sigset_t ends;
            sigemptyset(&ends);
            sigaddset(&ends, SIGTERM);
            ::sigprocmask(SIG_BLOCK, &ends, nullptr);
        });
        p.start();
        QVERIFY(p.waitForStarted(10000));
        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        // Ended as Quit ends it: settings saved, policies put back, guard gone.
        QVERIFY(QFileInfo::exists(RnProductInfo::configFilePath()));
        QVERIFY(RnSystemTaskMgr::instance()->isTaskMgrEnabled());
        QVERIFY(!guardHeld());
    }

    void secondStartLeavesAndAStaleGuardDoesNotCount()
    {
        QProcess first;
        prepare(first);
        first.start();
        QByteArray err;
        // The first instance must be through its start-up before the second one starts, or the two
        // would race for the guard.
        QVERIFY2(waitForStarted(first, &err), err.constData());
        QVERIFY(guardHeld());
        QVERIFY(segmentExists(QStringLiteral("RnChromeHostApp")));

        QProcess second;
        prepare(second);
        second.start();
        QVERIFY(second.waitForStarted(30000));
        const qint64 secondPid = second.processId();
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(!second.readAllStandardError().contains("main window:"));
        QVERIFY(!logOf(secondPid).contains("main window:"));
        QCOMPARE(first.state(), QProcess::Running);

        // A killed instance leaves its block behind; the next start runs.
        stop(first);
        QProcess third;
        prepare(third);
        third.start();
        QByteArray err3;
        QVERIFY2(waitForStarted(third, &err3), err3.constData());

        // SIGTERM ends it in order: settings and log written, exit code 0.
        QFile::remove(RnProductInfo::configFilePath());
        RnSystemTaskMgr::instance()->setTaskMgrEnabled(false);
        // Kept for logOf() after the end, when processId() no longer gives it.
        const qint64 thirdPid = third.processId();
        ::kill(pid_t(thirdPid), SIGTERM);
        QVERIFY(third.waitForFinished(30000));
        QCOMPARE(third.exitStatus(), QProcess::NormalExit);
        QCOMPARE(third.exitCode(), 0);
        QVERIFY(QFileInfo::exists(RnProductInfo::configFilePath()));
        QVERIFY(QFileInfo::exists(RnProductInfo::errorLogFilePath()));
        // Its Qt messages went to its log, and nothing to standard output.
        QVERIFY(logOf(thirdPid).contains("debug: info:save preferss file"));
        QCOMPARE(third.readAllStandardOutput(), QByteArray());
        QVERIFY(RnSystemTaskMgr::instance()->isTaskMgrEnabled());
        QVERIFY(!guardHeld());
    }
};

KM_TEST_MAIN_CORE(TestStartup)
#include "tst_startup.moc"
