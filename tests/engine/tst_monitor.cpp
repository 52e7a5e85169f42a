#include "IKmLogConfig.h"
#include "KmFakeSystem.h"
#include "KmLockSdkControl.h"
#include "KmRunningApp.h"
#include "KmRunningAppsMonitor.h"
#include "KmTestEnv.h"

#include <QDir>
#include <QFile>
#include <QWindow>

// Scripted scans on the fake desktop. A script is a list of steps:
//   "+<pid> <path>"  process appears     "-<pid>"        process ends
//   "win <id> <pid>" visible window      "fg <id>"       foreground window
//   "scan"           one scan            "fail"/"ok"     process list fails/works
//   "restore <path>" restoreApp          "nostart"       starting programs fails
//   "force <path>"   setForceBlockPath   "enum"          requestEnumAll
//   "parent <pid> <parent>"  the process's parent
// "$R" in a path is the test's folder (where install-folder files exist).
// The log holds the signals in order, then the fake's kills, starts,
// restores of that step.
class Recorder : public QObject
{
    Q_OBJECT
public:
    QStringList log;
    // Each handler copies the path into the log at once, since an entry may not outlive its
    // terminate signal. The recorder is the context object, so the connections end with it.
    void attach(KmRunningAppsMonitor &m)
    {
        connect(&m, &KmRunningAppsMonitor::appRunning, this, [this](KmRunningApp &a) { log << "running " + a.path(); });
        connect(&m, &KmRunningAppsMonitor::appTerminate, this,
                [this](KmRunningApp &a) { log << "terminate " + a.path(); });
        connect(&m, &KmRunningAppsMonitor::appActive, this, [this](KmRunningApp &a) { log << "active " + a.path(); });
        connect(&m, &KmRunningAppsMonitor::appUnactive, this,
                [this](KmRunningApp &a) { log << "unactive " + a.path(); });
        connect(&m, &KmRunningAppsMonitor::enumAllApp, this, [this](KmRunningApp &a) { log << "enum " + a.path(); });
        connect(&m, &KmRunningAppsMonitor::needForceBlockApp, this,
                [this](KmRunningApp &a) { log << "force " + a.path(); });
        connect(&m, &KmRunningAppsMonitor::meOtherAppRun, this, [this] { log << "other"; });
        connect(&m, &KmRunningAppsMonitor::browserRun, this,
                [this](const QString &n, const QString &p) { log << "browserRun " + n + " " + p; });
        connect(&m, &KmRunningAppsMonitor::browserExit, this,
                [this](const QString &n, const QString &p) { log << "browserExit " + n + " " + p; });
    }
};

class TestMonitor : public QObject
{
    Q_OBJECT
    QString m_root;
    // Lent to the shared control for the whole run. The monitor works by it, so changing enableCmd
    // here changes how the next scan behaves.
    KmLockSdkOption m_option;

    QString expand(QString s) const { return s.replace(QStringLiteral("$R"), m_root); }

    // Creates the parent folders and an empty file. A failing QVERIFY leaves this helper only, not
    // its caller, though the test is still marked as failed.
    static void touch(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    void initTestCase()
    {
        m_root = KmTest::rootDir();
        // Vendor and VendorX share their first letters, so grouping by a bare text prefix would
        // wrongly join them.
        for (const char *f : {"/Program Files/Vendor/app.exe", "/Program Files/Vendor/bin/tool.exe",
                              "/Program Files/VendorX/other.exe", "/Program Files/Gone/gone.exe"})
            touch(m_root + QLatin1String(f));
        // Mixed case on purpose: the name is expected back in lower case.
        m_option.setSupportBroserList({QStringLiteral("chrome"), QStringLiteral("MSEdge")});
        KmLockSdkControl::shareControl().setOption(&m_option);
    }

    void scenarios_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("first scan enumerates, no running")
            << QStringList{"+100 /self/prog", "+200 /usr/bin/a", "scan", "scan"}
            << QStringList{"enum /self/prog", "enum /usr/bin/a"};
        QTest::newRow("start and end")
            << QStringList{"+100 /self/prog", "scan", "+200 /usr/bin/a", "scan", "+201 /usr/bin/a", "scan",
                           "-200", "scan", "-201", "scan"}
            << QStringList{"enum /self/prog", "running /usr/bin/a", "terminate /usr/bin/a"};
        QTest::newRow("install folder groups its tree, not a sibling")
            << QStringList{"+100 /self/prog", "scan", "+200 $R/Program Files/Vendor/app.exe",
                           "+201 $R/Program Files/Vendor/bin/tool.exe", "+202 $R/Program Files/VendorX/other.exe",
                           "scan"}
            << QStringList{"enum /self/prog", "running $R/Program Files/Vendor/app.exe",
                           "running $R/Program Files/VendorX/other.exe"};
        QTest::newRow("plain folder does not group")
            << QStringList{"+100 /self/prog", "scan", "+200 /tools/a.exe", "+201 /tools/b.exe", "scan"}
            << QStringList{"enum /self/prog", "running /tools/a.exe", "running /tools/b.exe"};
        QTest::newRow("install entry whose file is missing keeps its own path")
            << QStringList{"+100 /self/prog", "scan", "+200 $R/Program Files/Missing/m.exe", "scan",
                           "+201 $R/Program Files/Missing/m.exe", "+202 $R/Program Files/Missing/n.exe", "scan"}
            << QStringList{"enum /self/prog", "running $R/Program Files/Missing/m.exe",
                           "running $R/Program Files/Missing/n.exe"};
        QTest::newRow("second start of the own program")
            << QStringList{"+100 /self/prog", "scan", "+300 /self/prog", "scan", "scan", "-300",
                           "+301 /self/prog", "scan", "+302 /self/other", "scan"}
            << QStringList{"enum /self/prog", "other", "other", "running /self/other"};
        QTest::newRow("foreground changes")
            << QStringList{"+100 /self/prog", "+200 /usr/bin/a", "+300 /usr/bin/b", "win 1 200", "win 2 200",
                           "win 3 300", "scan", "fg 1", "scan", "fg 2", "scan", "fg 3", "scan", "fg 0", "scan"}
            << QStringList{"enum /self/prog", "enum /usr/bin/a", "enum /usr/bin/b", "active /usr/bin/a",
                           "active /usr/bin/b", "unactive /usr/bin/a", "unactive /usr/bin/b"};
        QTest::newRow("browser start and end, lower-case name")
            << QStringList{"+100 /self/prog", "+200 /opt/google/chrome", "scan", "+300 /opt/edge/msedge.exe",
                           "+301 /opt/x/Chrome", "scan", "-300", "scan"}
            << QStringList{"browserRun chrome /opt/google/chrome", "enum /self/prog", "enum /opt/google/chrome",
                           "browserRun msedge /opt/edge/msedge.exe", "running /opt/edge/msedge.exe",
                           "running /opt/x/Chrome", "terminate /opt/edge/msedge.exe",
                           "browserExit msedge /opt/edge/msedge.exe"};
        QTest::newRow("console program killed at the front")
            << QStringList{"cmd off", "+100 /self/prog", "+200 /usr/bin/a", "+300 /usr/bin/xterm",
                           "+400 /usr/bin/myxterm", "win 1 200", "win 3 300", "win 4 400", "scan", "fg 1", "scan",
                           "fg 3", "scan", "fg 4", "scan"}
            << QStringList{"enum /self/prog", "enum /usr/bin/a", "enum /usr/bin/xterm", "enum /usr/bin/myxterm",
                           "active /usr/bin/a", "unactive /usr/bin/a", "kill 300", "terminate /usr/bin/xterm",
                           "active /usr/bin/myxterm"};
        QTest::newRow("restore of a running program")
            << QStringList{"+100 /self/prog", "+200 /usr/bin/a", "win 1 200", "fg 1", "scan", "fg 0", "scan",
                           "restore /usr/bin/a", "scan"}
            << QStringList{"enum /self/prog", "enum /usr/bin/a", "active /usr/bin/a", "unactive /usr/bin/a",
                           "restoreWindow 1"};
        QTest::newRow("restore of an ended program relaunches it quietly")
            << QStringList{"+100 /self/prog", "+200 /usr/bin/a", "scan", "-200", "scan", "restore /usr/bin/a",
                           "scan", "-50001", "scan", "+201 /usr/bin/a", "scan"}
            << QStringList{"enum /self/prog", "enum /usr/bin/a", "terminate /usr/bin/a", "start /usr/bin/a",
                           "terminate /usr/bin/a", "running /usr/bin/a"};
        QTest::newRow("relaunched browser is not reported")
            << QStringList{"+100 /self/prog", "+200 /opt/google/chrome", "scan", "-200", "scan",
                           "restore /opt/google/chrome", "scan"}
            << QStringList{"browserRun chrome /opt/google/chrome", "enum /self/prog", "enum /opt/google/chrome",
                           "terminate /opt/google/chrome", "browserExit chrome /opt/google/chrome",
                           "start /opt/google/chrome"};
        QTest::newRow("failed relaunch does not let the next start through")
            << QStringList{"+100 /self/prog", "scan", "nostart", "restore /usr/bin/a", "+200 /usr/bin/a", "scan"}
            << QStringList{"enum /self/prog", "start /usr/bin/a", "running /usr/bin/a"};
        QTest::newRow("failed process list skips the scan")
            << QStringList{"+100 /self/prog", "+200 /usr/bin/a", "scan", "fail", "scan", "ok", "scan"}
            << QStringList{"enum /self/prog", "enum /usr/bin/a"};
        QTest::newRow("empty process list changes nothing")
            << QStringList{"+100 /self/prog", "+200 /usr/bin/a", "scan", "-100", "-200", "scan", "+100 /self/prog",
                           "+200 /usr/bin/a", "scan"}
            << QStringList{"enum /self/prog", "enum /usr/bin/a"};
        QTest::newRow("enumeration on request and force block")
            << QStringList{"+100 /self/prog", "+200 /usr/bin/a", "scan", "enum", "force /usr/bin/b", "scan",
                           "+300 /usr/bin/b", "scan", "+301 /usr/bin/b", "scan"}
            << QStringList{"enum /self/prog", "enum /usr/bin/a", "enum /self/prog", "enum /usr/bin/a",
                           "running /usr/bin/b", "force /usr/bin/b"};
        // The terminal the program was started from (one of its ancestors)
        // is never ended by the console rule; its other processes are.
        QTest::newRow("own terminal is spared")
            << QStringList{"cmd off", "parent 100 90", "parent 90 300", "parent 300 1", "+100 /self/prog",
                           "+300 /usr/bin/xterm", "+301 /usr/bin/xterm", "+400 /usr/bin/kitty", "win 3 300",
                           "win 5 400", "scan", "fg 3", "scan", "fg 5", "scan"}
            << QStringList{"enum /self/prog", "enum /usr/bin/xterm", "enum /usr/bin/kitty", "kill 301",
                           "unactive /usr/bin/xterm", "kill 400"};
        // The copy that waits for the program in its terminal is no second start.
        QTest::newRow("waiting parent is no second start")
            << QStringList{"parent 100 99", "+100 /self/prog", "scan", "+99 /self/prog", "scan", "+101 /self/prog",
                           "scan"}
            << QStringList{"enum /self/prog", "other"};
        // Another copy that runs as two processes (one waiting for the other
        // in its terminal) is reported once per process, not at every scan.
        QTest::newRow("another copy of two processes")
            << QStringList{"+100 /self/prog", "scan", "parent 301 300", "+300 /self/prog", "+301 /self/prog", "scan",
                           "scan", "scan", "-300", "-301", "scan", "+300 /self/prog", "scan"}
            << QStringList{"enum /self/prog", "other", "other", "other"};
        QTest::newRow("reused pid is not ended with the old program")
            << QStringList{"cmd off", "+100 /self/prog", "+300 /usr/bin/xterm", "+301 /usr/bin/xterm", "scan",
                           "-301", "+301 /usr/bin/a", "win 3 301", "scan", "fg 3", "scan"}
            << QStringList{"enum /self/prog", "enum /usr/bin/xterm", "running /usr/bin/a", "active /usr/bin/a"};
    }

    void scenarios()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, expected);
        KmFakeSystem fake;
        fake.setSelfPid(100);
        m_option.setEnableCmd(true);
        KmRunningAppsMonitor monitor;
        Recorder rec;
        rec.attach(monitor);
        for (const QString &rawStep : script) {
            const QString step = expand(rawStep);
            const QString arg = step.section(QLatin1Char(' '), 1);
            if (step.startsWith(QLatin1Char('+')))
                fake.addProcess(step.section(QLatin1Char(' '), 0, 0).mid(1).toInt(), step.section(QLatin1Char(' '), 1));
            else if (step.startsWith(QLatin1Char('-')))
                fake.removeProcess(step.mid(1).toInt());
            else if (step.startsWith(QLatin1String("win ")))
                fake.addWindow(arg.section(QLatin1Char(' '), 0, 0).toULongLong(), arg.section(QLatin1Char(' '), 1).toInt());
            else if (step.startsWith(QLatin1String("fg ")))
                fake.setForeground(arg.toULongLong());
            else if (step == QLatin1String("scan"))
                monitor.scanRunningApps();
            else if (step == QLatin1String("fail"))
                fake.setListFails(true);
            else if (step == QLatin1String("ok"))
                fake.setListFails(false);
            else if (step == QLatin1String("nostart"))
                fake.setStartSucceeds(false);
            else if (step == QLatin1String("cmd off"))
                m_option.setEnableCmd(false);
            else if (step.startsWith(QLatin1String("restore ")))
                monitor.restoreApp(QUrl::fromLocalFile(arg));
            else if (step.startsWith(QLatin1String("parent ")))
                fake.setParent(arg.section(QLatin1Char(' '), 0, 0).toInt(), arg.section(QLatin1Char(' '), 1).toInt());
            else if (step.startsWith(QLatin1String("force ")))
                monitor.setForceBlockPath(arg);
            else if (step == QLatin1String("enum"))
                monitor.requestEnumAll();
            else
                QFAIL(qPrintable("bad step " + step));
            for (qint32 pid : fake.kills)
                rec.log << QStringLiteral("kill %1").arg(pid);
            for (const QString &p : fake.starts)
                rec.log << "start " + p;
            for (KmPlatform::WindowId w : fake.restores)
                rec.log << QStringLiteral("restoreWindow %1").arg(w);
            fake.clearRecords();
        }
        QStringList want;
        for (const QString &e : expected)
            want << expand(e);
        QCOMPARE(rec.log, want);
        // The own entry is known, and never dangles.
        QVERIFY(monitor.selfApp());
        QCOMPARE(monitor.selfApp()->path(), QStringLiteral("/self/prog"));
    }

    void restoredProgramIsGranted()
    {
        KmFakeSystem fake;
        fake.setSelfPid(100);
        KmRunningAppsMonitor monitor;
        fake.addProcess(100, QStringLiteral("/self/prog"));
        fake.addProcess(200, QStringLiteral("/usr/bin/a"));
        monitor.scanRunningApps();
        // The entry stays valid below because no further scan runs that could remove it.
        KmRunningApp *app = monitor.appForPid(200);
        QVERIFY(app);
        // Takes the grant away, as a lock would, so the check can show that restoreApp gives it
        // back.
        app->setGranted(false);
        monitor.restoreApp(QUrl::fromLocalFile(QStringLiteral("/usr/bin/a")));
        QVERIFY(app->isGranted());
        QVERIFY(fake.starts.isEmpty());
        // Nothing is pending, because no start was needed; a leftover would let some later start
        // through.
        QVERIFY(!monitor.restoredUrl());
    }

    void selfAppClearedWhenItsEntryGoes()
    {
        KmFakeSystem fake;
        fake.setSelfPid(100);
        KmRunningAppsMonitor monitor;
        fake.addProcess(100, QStringLiteral("/self/prog"));
        fake.addProcess(200, QStringLiteral("/usr/bin/a"));
        monitor.scanRunningApps();
        QVERIFY(monitor.selfApp());
        fake.removeProcess(100);
        monitor.scanRunningApps();
        // Must become null when the entry is removed, or it would point to an object that is gone.
        QCOMPARE(monitor.selfApp(), nullptr);
        QCOMPARE(monitor.apps().size(), 1);
    }

    void scanIsNotReentered()
    {
        KmFakeSystem fake;
        fake.setSelfPid(100);
        KmRunningAppsMonitor monitor;
        fake.addProcess(100, QStringLiteral("/self/prog"));
        monitor.scanRunningApps();
        // Starts at -1, so the test also fails if the handler is never called.
        int inner = -1;
        // Connected after the first scan, so it reacts to process 200 alone.
        connect(&monitor, &KmRunningAppsMonitor::appRunning, this, [&](KmRunningApp &) {
            const int before = fake.listCalls;
            // A scan called from a signal of a running scan must return before it reads the
            // process list, so the number of list calls does not change.
            monitor.scanRunningApps();
            inner = fake.listCalls - before;
        });
        fake.addProcess(200, QStringLiteral("/usr/bin/a"));
        monitor.scanRunningApps();
        QCOMPARE(inner, 0);
        // The outer scan still finishes normally, with the own program and a.
        QCOMPARE(monitor.apps().size(), 2);
    }

    void manyProcesses()
    {
        KmFakeSystem fake;
        fake.setSelfPid(100);
        KmRunningAppsMonitor monitor;
        fake.addProcess(100, QStringLiteral("/self/prog"));
        // Two processes for each of 1500 paths: pid 2499 (i = 1499) and pid 3999 (i = 2999) both
        // run p1499. With the own program that makes 1501 entries.
        for (int i = 0; i < 3000; ++i)
            fake.addProcess(1000 + i, QStringLiteral("/usr/bin/p%1").arg(i % 1500));
        monitor.scanRunningApps();
        QCOMPARE(monitor.apps().size(), 1501);
        QCOMPARE(monitor.appForPid(3999)->path(), QStringLiteral("/usr/bin/p1499"));
        QCOMPARE(monitor.appForPid(3999)->pids(), (QList<qint32>{2499, 3999}));
    }

    void scanInterval_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<qint64>("interval");
        QTest::addColumn<bool>("logged");
        // A null string means that no file is written at all, and the default of 300 applies.
        QTest::newRow("none") << QString() << qint64(300) << false;
        QTest::newRow("5000") << "5000\n" << qint64(5000) << true;
        QTest::newRow("10") << "10" << qint64(10) << true;
        // The upper limit itself is accepted, and text after the first line is ignored. The
        // accepted range is 10 to 10000, as the rows with 9 and 10001 show.
        QTest::newRow("10000") << "10000\nrest" << qint64(10000) << true;
        QTest::newRow("9") << "9" << qint64(300) << false;
        QTest::newRow("10001") << "10001" << qint64(300) << false;
        QTest::newRow("abc") << "abc" << qint64(300) << false;
        // The first line is empty and the value is not looked for further down, so the default
        // stays.
        QTest::newRow("second line") << "\n5000" << qint64(300) << false;
    }
    void scanInterval()
    {
        QFETCH(QString, content);
        QFETCH(qint64, interval);
        QFETCH(bool, logged);
        const QString path = KmRunningAppsMonitor::scanIntervalFilePath();
        // The home folder lies below the test's root, so the user's own configuration is neither
        // read nor removed.
        QCOMPARE(path, QDir::toNativeSeparators(KmTest::rootDir() + "/home/.local/share/RnCfg/c.cfg"));
        // The row before may have left its file behind, which would count in the row without one.
        QFile::remove(path);
        if (!content.isNull()) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content.toUtf8());
        }
        QStringList lines;
        // Set before the monitor is built, since its constructor reads the file and logs the
        // value. It writes to a local list and is therefore taken out right afterwards.
        IKmLogConfig::SetSink([&](const std::string &l) { lines << QString::fromStdString(l); });
        KmRunningAppsMonitor monitor;
        IKmLogConfig::SetSink({});
        QCOMPARE(monitor.scanInterval(), interval);
        // Other log lines are filtered out. The message must appear once for an accepted value and
        // not at all when the default is used, even if a file exists.
        QCOMPARE(lines.filter(QStringLiteral("KmRunningAppsMonitor use custom Time:")),
                 logged ? QStringList{QStringLiteral("KmRunningAppsMonitor use custom Time:%1").arg(interval)}
                        : QStringList());
    }
};

KM_TEST_MAIN(TestMonitor)
#include "tst_monitor.moc"
