#include "HostPipe.h"
#include "KmOtherUser.h"
#include "KmTestEnv.h"
#include "ShellTestSupport.h"
#include "RnAppMgr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnSystemTaskMgr.h"

#include "KmMonitorItem.h"
#include "KmPlan.h"

#include "KmRegistrySettings.h"
#include "KmSharedSegment.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/ipc.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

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


    // Waits until the program has finished its start-up (or ended).
    static bool waitForStarted(QProcess &p, QByteArray *err)
    {
        if (!p.waitForStarted(30000))
            return false;
        const qint64 pid = p.processId();
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            *err += p.readAllStandardError();
            if (ShellTest::logOf(instanceOf(pid)).contains("main window: start-up done"))
                return true;
            if (p.state() == QProcess::NotRunning)
                break;
            p.setReadChannel(QProcess::StandardError);
            p.waitForReadyRead(100);
        }
        *err += ShellTest::logOf(pid);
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

    static bool guardHeld()
    {
        KmPlatform::KmSharedSegment probe(QStringLiteral("Varnel Corvanta"));
        return probe.takeGuard() == KmPlatform::KmSharedSegment::Guard::HeldElsewhere;
    }

    // The file of the guard or the mailbox in this user's runtime folder.
    static QString sharedFile(const QString &key)
    {
        KmPlatform::KmSharedSegment probe(key);
        probe.attach();
        return probe.keyFilePath();
    }

    // Fields of /proc/<pid>/stat after the name: state, parent, group, session, terminal.
    struct ProcStat
    {
        qint64 parent = -1, group = -1, session = -1, terminal = -1;
    };
    static ProcStat procStat(qint64 pid)
    {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        ProcStat s;
        if (!f.open(QIODevice::ReadOnly))
            return s;
        const QByteArray text = f.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 4) {
            s.parent = fields[1].toLongLong();
            s.group = fields[2].toLongLong();
            s.session = fields[3].toLongLong();
            s.terminal = fields[4].toLongLong();
        }
        return s;
    }
    // The running instance: the process itself or, for a shell's job, its child.
    static qint64 instanceOf(qint64 pid)
    {
        for (const QFileInfo &e : QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs))
            if (const qint64 child = e.fileName().toLongLong(); child > 0 && procStat(child).parent == pid)
                if (QFileInfo(e.filePath() + QStringLiteral("/exe")).canonicalFilePath()
                    == QFileInfo(KmTest::binaryPath(QStringLiteral("Varnel Corvanta"))).canonicalFilePath())
                    return child;
        return pid;
    }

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
        QVERIFY(!ShellTest::logOf(helperPid).contains("main window:"));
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

    // With a large settings file the signal comes while the file is still
    // being read and the tray icon drawn meanwhile: it waits for the program
    // to be ready, and the save keeps every entry.
    void endSignalAtTheVeryStartEndsInOrder_data()
    {
        QTest::addColumn<int>("webEntries"); // -1: no settings file
        QTest::newRow("no settings file") << -1;
        QTest::newRow("a large settings file") << 100000;
    }
    void endSignalAtTheVeryStartEndsInOrder()
    {
        QFETCH(int, webEntries);
        // The signal is sent before the program has run a line of its own:
        // it is held back (blocked) until the program takes it.
        QFile::remove(RnProductInfo::configFilePath());
        if (webEntries >= 0) {
            RnPreferences large(false);
            KmMonitorItemsMgr *web = large.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr();
            for (int i = 0; i < webEntries; ++i)
                web->addItem(new KmMonitorItem(QUrl(QStringLiteral("site%1.example.org").arg(i)), nullptr));
            QVERIFY(large.savePreferencesToFile(RnProductInfo::configFilePath()));
        }
        RnSystemTaskMgr::instance()->setTaskMgrEnabled(false);
        QProcess p;
        prepare(p);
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
        RnPreferences saved(false);
        QVERIFY(saved.loadPreferencesFromFile(RnProductInfo::configFilePath()));
        QCOMPARE(saved.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr()->countOfItems(),
                 qMax(webEntries, 0));
        QFile::remove(RnProductInfo::configFilePath());
    }

    // Ending the terminal the program was started from does not end it: it
    // runs in a session of its own, without a terminal, and ignores hang-up.
    void leavesTheTerminalsSession_data()
    {
        QTest::addColumn<QString>("start");
        QTest::newRow("a child of a program") << "child";
        QTest::newRow("a shell's job") << "job";
        QTest::newRow("a terminal's own program") << "terminal";
    }
    void leavesTheTerminalsSession()
    {
        QFETCH(QString, start);
        // A terminal of the test's own: the master side stays here.
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        QVERIFY(::grantpt(master) == 0 && ::unlockpt(master) == 0);
        const QByteArray slave = ::ptsname(master);
        QProcess p;
        prepare(p);
        if (start == QLatin1String("job"))
            p.setChildProcessModifier([] { ::setpgid(0, 0); });
        else if (start == QLatin1String("terminal"))
            p.setChildProcessModifier([slave] {
                ::setsid();
                const int tty = ::open(slave.constData(), O_RDWR); // becomes its terminal
                if (tty >= 0)
                    ::dup2(tty, 0);
            });
        p.start();
        QVERIFY(p.waitForStarted(30000));
        const qint64 started = p.processId();
        qint64 instance = started;
        const auto leftOver = qScopeGuard([&] {
            if (procStat(instance).session == instance)
                ::kill(pid_t(instance), SIGKILL);
        });
        QByteArray err;
        QVERIFY2(waitForStarted(p, &err), err.constData());
        instance = instanceOf(started);
        QCOMPARE(instance != started, start == QLatin1String("job"));
        const ProcStat s = procStat(instance);
        QCOMPARE(s.session, instance);
        QCOMPARE(s.terminal, 0);

        // The terminal goes away, and a hang-up comes: the program stays.
        ::close(master);
        ::kill(pid_t(instance), SIGHUP);
        QTest::qWait(300);
        QVERIFY(procStat(instance).session == instance);
        QVERIFY(!ShellTest::logOf(instance).contains("power: end signal"));

        // An end signal to what was started ends it in order, with its code.
        ::kill(pid_t(started), SIGTERM);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QTRY_COMPARE(procStat(instance).session, -1);
        QVERIFY(!guardHeld());
    }

    // Settings, logs and the registry store name every locked program and
    // blocked site: the user's alone, also where an older run left them open.
    void dataAndLogsAreTheUsersAlone()
    {
        const QString data = QFileInfo(RnProductInfo::configFilePath()).absolutePath();
        const QString logs = RnProductInfo::logDir();
        const QString registry =
            QFileInfo(KmPlatform::registryHiveFile(QStringLiteral("HKCU\\Software"))).absolutePath();
        {
            RnPreferences prefs(false);
            QVERIFY(prefs.savePreferencesToFile(RnProductInfo::configFilePath()));
        }
        const QString oldLog = QDir(logs).filePath(QStringLiteral("Varnel_Corvanta_20260101.log"));
        for (const QString &path : {RnProductInfo::errorLogFilePath(), oldLog}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
        }
        const auto mode = [](const QString &path) {
            struct stat st = {};
            return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
        };
        for (const QString &folder : {data, logs, registry}) {
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
            for (const QString &name : QDir(folder).entryList(QDir::Files))
                QVERIFY(::chmod(QFile::encodeName(QDir(folder).filePath(name)).constData(), 0644) == 0);
        }

        QProcess p;
        prepare(p);
        p.start();
        QByteArray err;
        QVERIFY2(waitForStarted(p, &err), err.constData());
        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(30000));
        for (const QString &folder : {data, logs, registry}) {
            QVERIFY2(mode(folder) == 0700, qPrintable(folder));
            // The machine's hive, which shares the folder in tests, is read by every user.
            const QStringList files = QDir(folder)
                                          .entryList(QDir::Files)
                                          .filter(QRegularExpression(QStringLiteral("^(?!HKEY_LOCAL_MACHINE)")));
            QVERIFY(!files.isEmpty());
            for (const QString &name : files)
                QVERIFY2(mode(QDir(folder).filePath(name)) == 0600, qPrintable(QDir(folder).filePath(name)));
        }
        QVERIFY(QFileInfo::exists(RnProductInfo::configFilePath()));
        QVERIFY(QFileInfo::exists(oldLog));
        QFile::remove(oldLog);
    }

    // Another user makes every object the guard and the mailbox could be
    // known by before the program starts: System V objects under the keys of
    // the user's files, files of those names in a shared folder and in
    // /dev/shm. The program runs and the host hears it.
    void anotherUsersObjectsStopNothing()
    {
        if (!KmTest::KmOtherUser::possible())
            QSKIP("needs root");
        QStringList keys;
        for (const QString &key : {QStringLiteral("Varnel Corvanta"), QStringLiteral("RnChromeHostApp")}) {
            const QByteArray file = QFile::encodeName(sharedFile(key));
            QVERIFY(!file.isEmpty());
            const int fd = ::open(file.constData(), O_RDONLY | O_CREAT, 0600);
            QVERIFY(fd >= 0);
            ::close(fd);
            for (int id : {'S', 'L'})
                keys << QString::number(::ftok(file.constData(), id));
        }
        KmTest::KmOtherUser other;
        const QString peer = other.helperCopy(QStringLiteral("km_squatter"), QStringLiteral("km_squatter"));
        QVERIFY(!peer.isEmpty());
        QTemporaryDir shared(QStringLiteral("/tmp/km-shared-XXXXXX"));
        QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 01777) == 0);
        QProcess squatter;
        KmTest::KmOtherUser::runAsOtherUser(squatter);
        squatter.start(peer, QStringList{shared.path()} + keys);
        QVERIFY(squatter.waitForReadyRead(10000));
        QCOMPARE(squatter.readLine().trimmed(), QByteArray("squatting"));

        QProcess p;
        prepare(p);
        p.start();
        QByteArray err;
        QVERIFY2(waitForStarted(p, &err), err.constData());
        QVERIFY(guardHeld());
        HostPipe host;
        QVERIFY(host.start({QStringLiteral("chrome-extension://abcdefghijklmnopabcdefghijklmnop/")}));
        host.send("\"#@getAllInfo\"");
        QVERIFY(host.waitForFrames(1));
        // "enable" follows the running byte that the program wrote.
        const QJsonObject answer = QJsonDocument::fromJson(host.frames().first()).object();
        QCOMPARE(answer.value(QStringLiteral("type")).toString(), QStringLiteral("AllInfo"));
        QCOMPARE(answer.value(QStringLiteral("enable")).toBool(), true);
        host.closeInput();
        QVERIFY(host.waitForEnd());
        ::kill(pid_t(p.processId()), SIGTERM);
        QVERIFY(p.waitForFinished(30000));
        squatter.closeWriteChannel();
        QVERIFY(squatter.waitForFinished(10000));
    }

    // A guard that cannot be taken at all is said in the log and in a box;
    // the program neither runs unguarded nor ends unseen.
    void guardThatCannotBeTakenIsSaid()
    {
        const QString file = sharedFile(QStringLiteral("Varnel Corvanta"));
        QFile::remove(file);
        QVERIFY(QDir().mkdir(file)); // a folder where the guard's file belongs
        QProcess p;
        prepare(p);
        p.start();
        QVERIFY(p.waitForStarted(30000));
        const qint64 pid = p.processId();
        QTRY_VERIFY_WITH_TIMEOUT(ShellTest::logOf(pid).contains("single-instance guard cannot be taken"), 30000);
        // The box waits for the user.
        QTest::qWait(1000);
        QCOMPARE(p.state(), QProcess::Running);
        QVERIFY(!ShellTest::logOf(pid).contains("main window:"));
        stop(p);
        QVERIFY(QDir().rmdir(file));
    }

    void secondStartLeavesAndAStaleGuardDoesNotCount()
    {
        QProcess first;
        prepare(first);
        first.start();
        QByteArray err;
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
        QVERIFY(!ShellTest::logOf(secondPid).contains("main window:"));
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
        const qint64 thirdPid = third.processId();
        ::kill(pid_t(thirdPid), SIGTERM);
        QVERIFY(third.waitForFinished(30000));
        QCOMPARE(third.exitStatus(), QProcess::NormalExit);
        QCOMPARE(third.exitCode(), 0);
        QVERIFY(QFileInfo::exists(RnProductInfo::configFilePath()));
        QVERIFY(QFileInfo::exists(RnProductInfo::errorLogFilePath()));
        // Its Qt messages went to its log, and nothing to standard output.
        QVERIFY(ShellTest::logOf(thirdPid).contains("debug: info:save preferss file"));
        QCOMPARE(third.readAllStandardOutput(), QByteArray());
        QVERIFY(RnSystemTaskMgr::instance()->isTaskMgrEnabled());
        QVERIFY(!guardHeld());
    }
};

KM_TEST_MAIN_CORE(TestStartup)
#include "tst_startup.moc"
