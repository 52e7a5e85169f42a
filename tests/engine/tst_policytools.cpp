/*
 * Tests the rule that ends desktop tools turned off by a policy, on three levels: matching of
 * paths in KmPlatform, the scans of a KmRunningAppsMonitor over a scripted KmFakeSystem, and real
 * child processes watched by the shared monitor. The set of disabled tools and the option object
 * sit in the one shared KmLockSdkControl, so a value set by one test would reach the next;
 * cleanup() resets the tools, while the scenarios look after the console option themselves. Log
 * lines come in through a sink installed once for the class and gather in m_logLines, which the
 * scripted and the real test both read.
 */
#include "IKmLogConfig.h"
#include "KmConventions.h"
#include "KmFakeSystem.h"
#include "KmHelperCopy.h"
#include "KmLockSdkControl.h"
#include "KmPlatform.h"
#include "KmRunningApp.h"
#include "KmRunningAppsMonitor.h"
#include "KmSystemFolders.h"
#include "KmTestEnv.h"

#include <QProcess>

using Tools = KmLockSdkControl::PolicyTools;

// Desktop tools that a policy turns off: the names, the monitor's rule on the
// scripted desktop, and real processes named like the tools.
class TestPolicyTools : public QObject
{
    Q_OBJECT
    KmLockSdkOption m_option;
    // Filled by the log sink. scenarios() empties it before each step, so what it holds after a
    // step was logged by that step. realProcesses() does not empty it and counts lines by tool
    // name instead.
    QStringList m_logLines;

    // A word other than the three known ones gives NoPolicyTool, "none" included. A misspelt kind
    // in a script therefore turns no tool off and does not reach the "bad step" failure in
    // scenarios().
    static Tools toolsOf(const QString &word)
    {
        if (word == QLatin1String("monitors"))
            return KmLockSdkControl::SystemMonitors;
        if (word == QLatin1String("settings"))
            return KmLockSdkControl::SystemSettings;
        if (word == QLatin1String("both"))
            return KmLockSdkControl::SystemMonitors | KmLockSdkControl::SystemSettings;
        return KmLockSdkControl::NoPolicyTool;
    }

    static QList<qint32> pidsOf(const QString &path)
    {
        QList<KmPlatform::ProcessEntry> list;
        KmPlatform::processes().listProcesses(list);
        QList<qint32> pids;
        for (const auto &e : list)
            if (e.path == path)
                pids << e.pid;
        return pids;
    }

    // Starts a private copy of the sleeping helper; the test ends it.
    static void startCopy(QProcess &p, const QString &exe)
    {
        p.start(exe, {QStringLiteral("60")});
        // When the start fails, the macro returns from this helper only: the calling test is
        // marked as failed but runs on to its next check.
        QVERIFY2(p.waitForStarted(), qPrintable(exe));
    }

private slots:
    void initTestCase()
    {
        // The scenarios later write m_option directly and expect the monitor to follow, so the
        // control is handed the address of this member. cleanupTestCase() takes the address back
        // before the test object ends.
        KmLockSdkControl::shareControl().setOption(&m_option);
        IKmLogConfig::SetSink([this](const std::string &l) { m_logLines << QString::fromStdString(l); });
    }

    void cleanupTestCase()
    {
        // The sink captured this object's address, so it goes first; the calls after it can no
        // longer append to m_logLines.
        IKmLogConfig::SetSink({});
        KmLockSdkControl::shareControl().setDisabledPolicyTools(KmLockSdkControl::NoPolicyTool);
        KmLockSdkControl::shareControl().setOption(nullptr);
    }

    // Qt Test runs this after each data row too, so a script without an "off" step at its start,
    // such as "turned off later", begins with all tools allowed.
    void cleanup() { KmLockSdkControl::shareControl().setDisabledPolicyTools(KmLockSdkControl::NoPolicyTool); }

    void names_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kind");
        const QString root = KmPlatform::systemRoot();
        for (const char *n : {"gnome-system-monitor", "plasma-systemmonitor", "ksysguard", "xfce4-taskmanager",
                              "lxtask", "mate-system-monitor"})
            QTest::newRow(n) << root + "/usr/bin/" + QLatin1String(n) << "monitor";
        for (const char *n : {"gnome-control-center", "systemsettings", "systemsettings5",
                              "xfce4-settings-manager", "mate-control-center", "cinnamon-settings", "lxqt-config"})
            QTest::newRow(n) << root + "/usr/bin/" + QLatin1String(n) << "settings";
        // The Flatpak folder app/bin below the system root counts like usr/bin, with the same
        // program names.
        QTest::newRow("flatpak launch") << root + "/app/bin/gnome-system-monitor"
                                        << "monitor";
        QTest::newRow("flatpak settings") << root + "/app/bin/systemsettings"
                                          << "settings";
        // The full path of the script has to match here: its file name ends in .py and so differs
        // from the plain cinnamon-settings in the list above.
        QTest::newRow("cinnamon's script") << root + "/usr/share/cinnamon/cinnamon-settings/cinnamon-settings.py"
                                           << "settings";
        // From here on the rows expect neither kind. They vary the name by a prefix (my-lxtask), a
        // suffix (lxqt-config-monitor) or its case (LXTask), or keep it and vary the folder
        // (/opt/tools), to show that the whole file name and its folder must both match.
        QTest::newRow("another name") << root + "/usr/bin/gnome-calculator"
                                      << "none";
        QTest::newRow("name inside another") << root + "/usr/bin/my-lxtask"
                                             << "none";
        QTest::newRow("one of its helpers") << root + "/usr/libexec/gnome-system-monitor/gsm-kill"
                                            << "none";
        QTest::newRow("case counts") << root + "/usr/bin/LXTask"
                                     << "none";
        QTest::newRow("a settings module") << root + "/usr/bin/lxqt-config-monitor"
                                           << "none";
        QTest::newRow("the name in another folder") << root + "/opt/tools/lxtask"
                                                    << "none";
        // The system root is moved for this test: the real programs are not this system's.
        QTest::newRow("outside the system root") << "/usr/bin/gnome-system-monitor"
                                                 << "none";
    }

    void names()
    {
        QFETCH(QString, path);
        QFETCH(QString, kind);
        // Both questions are put for each row, so a "none" path has to fail both, and a monitor
        // must not pass as a settings program as well.
        QCOMPARE(KmPlatform::isSystemMonitor(path), kind == QLatin1String("monitor"));
        QCOMPARE(KmPlatform::isSystemSettings(path), kind == QLatin1String("settings"));
        // Never a console program, so neither switch reaches the other's programs.
        QVERIFY(!KmPlatform::isConsoleProgram(path));
    }

    // Steps: "+<pid> <path>", "-<pid>", "win <id> <pid>", "fg <id>", "scan",
    // "off monitors|settings|both|none" (the kinds turned off), "cmd off";
    // "$S" is the system root.
    // The log holds the monitor's signals, the fake's kills and the log lines
    // of the rule, in that order per step.
    void scenarios_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("expected");

        // Processes 200 and 201 share one path and so form one app: two kills, but one log line
        // and one "terminate". The second scan kills them; the third finds them gone and gives the
        // "terminate". No "running" is expected, because the tool is ended before it is announced.
        QTest::newRow("monitor ended at start, once logged")
            << QStringList{"off monitors", "+100 /self/prog", "scan", "+200 $S/usr/bin/gnome-system-monitor",
                           "+201 $S/usr/bin/gnome-system-monitor", "scan", "scan"}
            << QStringList{"enum /self/prog", "kill 200", "kill 201", "log Policy Tool End:gnome-system-monitor",
                           "terminate $S/usr/bin/gnome-system-monitor"};
        // Programs found by the first scan are reported as "enum" and not as "running", and a
        // disabled tool among them is ended in that same scan. No "terminate" follows, as the
        // script stops before another scan could miss the process.
        QTest::newRow("already running at the first scan")
            << QStringList{"off settings", "+100 /self/prog", "+200 $S/usr/bin/gnome-control-center", "scan"}
            << QStringList{"enum /self/prog", "enum $S/usr/bin/gnome-control-center", "kill 200",
                           "log Policy Tool End:gnome-control-center"};
        // Turning the tools off does not end those already running: the scan right after "off
        // both" adds nothing to the log. After "fg 1" the scan kills 200 in place of reporting it
        // active. The scan after "fg 2" first signals the end of lxtask and then kills 300, hence
        // "terminate" before "kill 300".
        QTest::newRow("turned off later: ended at the front")
            << QStringList{"+100 /self/prog", "scan", "+200 $S/usr/bin/lxtask", "+300 $S/usr/bin/systemsettings",
                           "win 1 200", "win 2 300", "scan", "off both", "scan", "fg 1", "scan", "fg 2", "scan"}
            << QStringList{"enum /self/prog", "running $S/usr/bin/lxtask", "running $S/usr/bin/systemsettings",
                           "kill 200", "log Policy Tool End:lxtask", "terminate $S/usr/bin/lxtask", "kill 300",
                           "log Policy Tool End:systemsettings"};
        // Both tools start between the same two scans, but only settings are off: 300 is killed,
        // while 200 is announced and later becomes active like an ordinary program.
        QTest::newRow("only the kind that is off")
            << QStringList{"off settings", "+100 /self/prog", "scan", "+200 $S/usr/bin/xfce4-taskmanager",
                           "+300 $S/usr/bin/xfce4-settings-manager", "win 1 200", "scan", "fg 1", "scan"}
            << QStringList{"enum /self/prog", "running $S/usr/bin/xfce4-taskmanager", "kill 300",
                           "log Policy Tool End:xfce4-settings-manager", "terminate $S/usr/bin/xfce4-settings-manager",
                           "active $S/usr/bin/xfce4-taskmanager"};
        // The tools are allowed again before either program appears, so nothing may remain of the
        // earlier "off both": both are announced and the one in front becomes active.
        QTest::newRow("turned on again: both run")
            << QStringList{"off both", "+100 /self/prog", "scan", "off none", "+200 $S/usr/bin/mate-system-monitor",
                           "+300 $S/usr/bin/mate-control-center", "win 1 200", "scan", "fg 1", "scan"}
            << QStringList{"enum /self/prog", "running $S/usr/bin/mate-system-monitor",
                           "running $S/usr/bin/mate-control-center", "active $S/usr/bin/mate-system-monitor"};
        QTest::newRow("a program of another name is untouched")
            << QStringList{"off both", "+100 /self/prog", "scan", "+200 $S/usr/bin/gnome-calculator", "win 1 200",
                           "scan", "fg 1", "scan"}
            << QStringList{"enum /self/prog", "running $S/usr/bin/gnome-calculator", "active $S/usr/bin/gnome-calculator"};
        // xterm is already there at the first scan and is spared until its window comes to the
        // front, while the system monitor, started later, is ended at its start. Killing 200
        // brings no "Policy Tool" line, so the two rules can be told apart in the log.
        QTest::newRow("console rule and this rule together")
            << QStringList{"cmd off", "off monitors", "+100 /self/prog", "+200 $S/usr/bin/xterm", "win 1 200",
                           "scan", "+300 $S/usr/bin/plasma-systemmonitor", "+400 $S/usr/bin/a", "win 4 400", "scan",
                           "fg 1", "scan", "fg 4", "scan"}
            << QStringList{"enum /self/prog", "enum $S/usr/bin/xterm", "running $S/usr/bin/a", "kill 300",
                           "log Policy Tool End:plasma-systemmonitor", "terminate $S/usr/bin/plasma-systemmonitor",
                           "kill 200", "terminate $S/usr/bin/xterm", "active $S/usr/bin/a"};
        // Logging once holds for one run of a tool, not for its path: when lxtask comes back as
        // process 201, it is killed and logged anew. Process 200 has already been taken off the
        // fake after its kill when the "-200" step comes.
        QTest::newRow("each start logged once")
            << QStringList{"off monitors", "+100 /self/prog", "scan", "+200 $S/usr/bin/lxtask", "scan", "-200",
                           "scan", "+201 $S/usr/bin/lxtask", "scan"}
            << QStringList{"enum /self/prog", "kill 200", "log Policy Tool End:lxtask", "terminate $S/usr/bin/lxtask",
                           "kill 201", "log Policy Tool End:lxtask"};
    }

    void scenarios()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, expected);
        // Declared before the monitor and so destroyed after it: the scripted system lasts as long
        // as the monitor that scans it. Its own pid 100 matches the "+100 /self/prog" step that
        // each script contains.
        KmFakeSystem fake;
        fake.setSelfPid(100);
        // A failing row leaves at the comparison and never reaches the reset at the end, so each
        // row turns console programs on for itself.
        m_option.setEnableCmd(true);
        KmRunningAppsMonitor monitor;
        QStringList log;
        // Sender and receiver live in one thread, so these lambdas run during the scan itself.
        // That is why a step's signals stand before its kills and log lines, which are collected
        // only after the step.
        connect(&monitor, &KmRunningAppsMonitor::appRunning, this, [&](KmRunningApp &a) { log << "running " + a.path(); });
        connect(&monitor, &KmRunningAppsMonitor::appTerminate, this,
                [&](KmRunningApp &a) { log << "terminate " + a.path(); });
        connect(&monitor, &KmRunningAppsMonitor::appActive, this, [&](KmRunningApp &a) { log << "active " + a.path(); });
        connect(&monitor, &KmRunningAppsMonitor::enumAllApp, this, [&](KmRunningApp &a) { log << "enum " + a.path(); });
        const QString root = KmPlatform::systemRoot();
        for (QString step : script) {
            step.replace(QStringLiteral("$S"), root);
            // Everything after the first blank: "1 200" for "win 1 200", "both" for "off both",
            // and an empty string for "scan". A path that holds blanks itself stays whole.
            const QString arg = step.section(QLatin1Char(' '), 1);
            m_logLines.clear();
            if (step.startsWith(QLatin1Char('+')))
                fake.addProcess(step.section(QLatin1Char(' '), 0, 0).mid(1).toInt(), arg);
            else if (step.startsWith(QLatin1Char('-')))
                fake.removeProcess(step.mid(1).toInt());
            else if (step.startsWith(QLatin1String("win ")))
                fake.addWindow(arg.section(QLatin1Char(' '), 0, 0).toULongLong(), arg.section(QLatin1Char(' '), 1).toInt());
            else if (step.startsWith(QLatin1String("fg ")))
                fake.setForeground(arg.toULongLong());
            else if (step == QLatin1String("scan"))
                monitor.scanRunningApps();
            else if (step.startsWith(QLatin1String("off ")))
                KmLockSdkControl::shareControl().setDisabledPolicyTools(toolsOf(arg));
            else if (step == QLatin1String("cmd off"))
                m_option.setEnableCmd(false);
            else
                QFAIL(qPrintable("bad step " + step));
            // A killed process stays in the fake's list until this loop removes it. That removal
            // lets the next scan notice the end and emit appTerminate.
            for (qint32 pid : fake.kills) {
                log << QStringLiteral("kill %1").arg(pid);
                // The ended process is gone by the next scan.
                fake.removeProcess(pid);
            }
            // Other lines the engine may log are left out, so they cannot upset the comparison.
            for (const QString &l : qAsConst(m_logLines))
                if (l.startsWith(QLatin1String("Policy Tool")))
                    log << "log " + l;
            // Without this the kills of one step would be logged again after the next.
            fake.clearRecords();
        }
        QStringList want;
        for (const QString &e : expected)
            want << QString(e).replace(QStringLiteral("$S"), root);
        // The whole list is compared in order, so an extra signal fails the row just as a missing
        // one does.
        QCOMPARE(log, want);
        m_option.setEnableCmd(true);
    }

    // Real processes: copies of the sleeping helper named like the tools, in
    // the folders Debian and Flatpak use, seen by the engine's own monitor.
    void realProcesses()
    {
        const QString monitorExe = KmTest::systemHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("usr/bin"),
                                                               QStringLiteral("gnome-system-monitor"));
        const QString flatpakExe = KmTest::systemHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("app/bin"),
                                                               QStringLiteral("plasma-systemmonitor"));
        const QString settingsExe = KmTest::systemHelperCopy(
            QStringLiteral("km_sleeper"), QStringLiteral("usr/bin"), QStringLiteral("gnome-control-center"));
        const QString otherExe = KmTest::systemHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("usr/bin"),
                                                             QStringLiteral("gnome-calculator"));
        // An empty path means that a copy was not made; the test stops here, before any process is
        // started.
        QVERIFY(!monitorExe.isEmpty() && !flatpakExe.isEmpty() && !settingsExe.isEmpty() && !otherExe.isEmpty());

        // Turning the tools off starts the scans; the first one only takes stock.
        KmLockSdkControl &control = KmLockSdkControl::shareControl();
        control.setDisabledPolicyTools(KmLockSdkControl::SystemMonitors | KmLockSdkControl::SystemSettings);
        // selfApp() is set once a scan has listed this process. The copies below start after that,
        // so the monitor meets them as new programs and not as part of its first stock.
        QTRY_VERIFY_WITH_TIMEOUT(KmRunningAppsMonitor::instance().selfApp() != nullptr, 10000);

        QProcess mon, flat, set, other;
        startCopy(mon, monitorExe);
        startCopy(flat, flatpakExe);
        startCopy(set, settingsExe);
        startCopy(other, otherExe);
        // QProcess reports a process ended by a signal as CrashExit. A copy that had simply slept
        // to its end would give NormalExit, so the status tells a kill from an ordinary exit.
        for (QProcess *p : {&mon, &flat, &set}) {
            QTRY_VERIFY_WITH_TIMEOUT(p->state() == QProcess::NotRunning, 10000);
            QCOMPARE(p->exitStatus(), QProcess::CrashExit);
        }
        // Once the monitor lists the calculator, a scan has seen it. Its survival is then a
        // decision of the rule and not a matter of a scan still to come.
        QTRY_VERIFY_WITH_TIMEOUT(KmRunningAppsMonitor::instance().findAppByExactPath(otherExe), 10000);
        QCOMPARE(other.state(), QProcess::Running);
        // One start gives one line. filter() looks for the text anywhere in a line, and what the
        // last scenario leaves in m_logLines names lxtask, so it does not add to these counts.
        QCOMPARE(m_logLines.filter(QStringLiteral("Policy Tool End:gnome-system-monitor")).size(), 1);
        QCOMPARE(m_logLines.filter(QStringLiteral("Policy Tool End:gnome-control-center")).size(), 1);

        // Turned on again: the same programs run.
        QTRY_VERIFY_WITH_TIMEOUT(!KmRunningAppsMonitor::instance().findAppByExactPath(monitorExe), 10000);
        // Both old entries must have left the monitor before the programs start again; otherwise
        // the searches below could be satisfied by the entry of the ended process.
        QTRY_VERIFY_WITH_TIMEOUT(!KmRunningAppsMonitor::instance().findAppByExactPath(settingsExe), 10000);
        control.setDisabledPolicyTools(KmLockSdkControl::NoPolicyTool);
        startCopy(mon, monitorExe);
        startCopy(set, settingsExe);
        QTRY_VERIFY_WITH_TIMEOUT(KmRunningAppsMonitor::instance().findAppByExactPath(monitorExe), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(KmRunningAppsMonitor::instance().findAppByExactPath(settingsExe), 10000);
        // That something does not happen cannot be polled for, so the monitor gets a second to act
        // on the new processes before their state is read.
        QTest::qWait(1000);
        QCOMPARE(mon.state(), QProcess::Running);
        QCOMPARE(set.state(), QProcess::Running);
        // The Flatpak copy was not started again and has already ended. The other three are killed
        // and waited for, so that no QProcess is destroyed while its program runs.
        for (QProcess *p : {&mon, &set, &other}) {
            p->kill();
            p->waitForFinished();
        }
    }
};

KM_TEST_MAIN_CORE(TestPolicyTools)
#include "tst_policytools.moc"
