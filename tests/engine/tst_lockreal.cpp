#include "IKmLogConfig.h"
#include "KmHelperCopy.h"
#include "KmLockSdkControl.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmMonitorTask.h"
#include "KmOtherUser.h"
#include "KmPlan.h"
#include "KmPlatform.h"
#include "KmRunningAppsMonitor.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "KmTestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>

#include <cstdio>

// The real backend: a helper program of this test, locked in a plan, is ended
// when it starts and let through after restoreApp. Only processes of the
// helper's private copy are ever touched.
class TestLockReal : public QObject
{
    Q_OBJECT
    KmPlan m_plan;
    // The program locked from the start; cleanupTestCase looks for leftover processes by this
    // path.
    QString m_exe;
    // Null until initTestCase; it lives in the control's task list, which is cleared at the end,
    // so it is not deleted here.
    KmMonitorTask *m_task = nullptr;

    // A locked item for path, in force all day.
    void lock(const QString &path)
    {
        // Handed over to the plan's item manager and not deleted here.
        auto *item = new KmMonitorItem(QUrl::fromLocalFile(path), nullptr);
        item->setUseSelfSchedule(true);
        item->schedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
        m_plan.appItemsMgrCfg().blackItemsMgr()->addItem(item);
    }

    // A copy of the sleeping helper at path below this test's root.
    static QString helperAt(const QString &relativePath)
    {
        // The relative path lets a copy sit where a package would install it, such as
        // usr/lib/chromium/chromium, without touching the real folder.
        const QString target = KmTest::rootDir() + QLatin1Char('/') + relativePath;
        QDir().mkpath(QFileInfo(target).absolutePath());
        // QFile::copy does not overwrite and fails on an existing target, so a copy already there
        // is used again. An empty result reports failure to the caller.
        if (!QFile::exists(target) && !QFile::copy(KmTest::binaryPath(QStringLiteral("km_sleeper")), target))
            return QString();
        // Sets the execute bit, without which the copy could not be started.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return target;
    }

    // Waits until the monitor has seen a fresh process of its own: every
    // process started before has then been through at least one scan.
    static bool scanned()
    {
        const QString marker = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("marker"));
        QProcess p;
        p.start(marker, {QStringLiteral("30")});
        if (!p.waitForStarted())
            return false;
        bool seen = false;
        // Up to 200 rounds of 50 ms, so about 10 seconds. qWait runs the event loop, which lets
        // the monitor go on scanning; a plain sleep would hold it up.
        for (int i = 0; i < 200 && !seen; ++i) {
            QTest::qWait(50);
            KmRunningApp *app = KmRunningAppsMonitor::instance().findAppByExactPath(marker);
            // The pid is compared as well as the path, since the entry of a marker from an earlier
            // call may still be listed under the same path.
            seen = app && app->hasPid(qint32(p.processId()));
        }
        // Killed and waited for, so no marker process is left behind for the next call.
        p.kill();
        p.waitForFinished();
        return seen;
    }

    // Asks the system rather than the monitor, so a check does not depend on the monitor's own
    // list. The path is compared exactly, which leaves other copies of the helper out.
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

private slots:
    void initTestCase()
    {
        m_exe = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("locked-sleeper"));
        QVERIFY(!m_exe.isEmpty());
        lock(m_exe);
        m_plan.regularSchedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
        // The task keeps working with m_plan, which is why items that later slots add with lock()
        // take effect without a new task.
        m_task = KmLockSdkControl::shareControl().newTaskPlan(m_plan, 0);
        m_task->start();
        // The first scan only enumerates; the helper must start after it.
        QTRY_VERIFY_WITH_TIMEOUT(KmRunningAppsMonitor::instance().selfApp() != nullptr, 10000);
    }

    void cleanupTestCase()
    {
        // Locks are dropped before the leftovers are ended, so the task no longer reacts to them.
        KmLockSdkControl::shareControl().taskMgr().clearTask();
        // The start time goes along with the pid because the system can give a pid to another
        // process.
        for (qint32 pid : pidsOf(m_exe))
            KmPlatform::processes().terminateProcess(pid, KmPlatform::processes().processStartTime(pid));
    }

    void lockedProgramIsEndedThenLetThrough()
    {
        QSignalSpy spy(m_task, &KmMonitorTask::stopRunningAppMsg);
        QProcess helper;
        // Its arguments (one with a blank, one empty) and its folder come back with it.
        const QStringList args{QStringLiteral("60"), QStringLiteral("a file.txt"), QString(), QStringLiteral("$HOME")};
        const QString folder = KmTest::rootDir() + QStringLiteral("/work folder");
        QDir().mkpath(folder);
        helper.setWorkingDirectory(folder);
        helper.start(m_exe, args);
        QVERIFY(helper.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(helper.state() == QProcess::NotRunning, 10000);
        QCOMPARE(helper.exitStatus(), QProcess::CrashExit);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toString(), m_exe);
        QVERIFY(spy.at(0).at(0).value<const KmMonitorItem *>());

        // The right password: the program is started again and runs.
        QTRY_VERIFY_WITH_TIMEOUT(!KmRunningAppsMonitor::instance().findAppByExactPath(m_exe), 10000);
        m_task->restoreApp(QUrl::fromLocalFile(m_exe));
        QTRY_VERIFY_WITH_TIMEOUT(KmRunningAppsMonitor::instance().findAppByExactPath(m_exe), 10000);
        QVERIFY(!KmRunningAppsMonitor::instance().restoredUrl());
        QTest::qWait(1000);
        QCOMPARE(pidsOf(m_exe).size(), 1);
        QCOMPARE(spy.count(), 1);
        const KmPlatform::ProcessLaunch again = KmPlatform::processes().processLaunch(pidsOf(m_exe).first());
        QCOMPARE(again.program, m_exe);
        QCOMPARE(again.arguments, args);
        QCOMPARE(again.workingFolder, QFileInfo(folder).canonicalFilePath());

        // Once: the next let-through start is a bare one, as nothing was ended since.
        const qint32 pid = pidsOf(m_exe).first();
        QVERIFY(KmPlatform::processes().terminateProcess(pid, KmPlatform::processes().processStartTime(pid)));
        QTRY_VERIFY_WITH_TIMEOUT(!KmRunningAppsMonitor::instance().findAppByExactPath(m_exe), 10000);
        m_task->restoreApp(QUrl::fromLocalFile(m_exe));
        QTRY_VERIFY_WITH_TIMEOUT(pidsOf(m_exe).size() == 1, 10000);
        QVERIFY(KmPlatform::processes().processLaunch(pidsOf(m_exe).first()).arguments.isEmpty());
    }

    // A package upgrade renames a new file over the program file of a
    // running program; without a display its windows cannot be hidden, so a
    // re-lock pass ends it.
    void upgradedProgramStaysLocked()
    {
        const QString exe = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("upgraded"));
        lock(exe);
        KmRunningAppsMonitor &monitor = KmRunningAppsMonitor::instance();
        // Unlocked by the password: started and let through.
        m_task->restoreApp(QUrl::fromLocalFile(exe));
        // Waits for both views, the monitor's entry and exactly one system process, so the pid
        // taken next is the right one.
        QTRY_VERIFY_WITH_TIMEOUT(monitor.findAppByExactPath(exe) && pidsOf(exe).size() == 1, 10000);
        const qint32 pid = pidsOf(exe).first();

        QStringList ended, started;
        // The handlers write to local lists by reference, so they are disconnected within this
        // slot; the context object, this, outlives it.
        QMetaObject::Connection endWatch = connect(&monitor, &KmRunningAppsMonitor::appTerminate, this,
                                                   [&](KmRunningApp &app) { ended << app.path(); });
        QMetaObject::Connection startWatch = connect(&monitor, &KmRunningAppsMonitor::appRunning, this,
                                                     [&](KmRunningApp &app) { started << app.path(); });
        const QString fresh = exe + QStringLiteral(".new");
        QVERIFY(QFile::copy(KmTest::binaryPath(QStringLiteral("km_sleeper")), fresh));
        // std::rename replaces an existing file on POSIX systems, where QFile::rename would
        // refuse. The running process keeps the old file, and Linux then reports its program path
        // with " (deleted)" appended.
        QCOMPARE(std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(exe).constData()), 0);
        // Makes sure a scan has looked at the process list after the rename; without it the checks
        // below could pass simply because nothing had been scanned yet.
        QVERIFY(scanned());
        // Still the same program, still unlocked: no end, no start.
        QCOMPARE(pidsOf(exe), QList<qint32>{pid});
        // The entry keeps its plain path and its pid, so the suffix has not split the program into
        // an ended one and a newly started one.
        QVERIFY(monitor.findAppByExactPath(exe)->hasPid(pid));
        QVERIFY(!monitor.findAppByExactPath(exe + QStringLiteral(" (deleted)")));
        disconnect(endWatch);
        disconnect(startWatch);
        QVERIFY(!ended.contains(exe));
        QVERIFY(!started.contains(exe + QStringLiteral(" (deleted)")));

        // The re-lock pass (away from the computer, suspend) ends it.
        QStringList lines;
        // The sink writes to a local list, so it is taken out again as soon as the pass is over.
        IKmLogConfig::SetSink([&](const std::string &l) { lines << QString::fromStdString(l); });
        // Sends the programs already known through the lock again, including this one that the
        // password had let through.
        monitor.requestEnumAll();
        QTRY_VERIFY_WITH_TIMEOUT(pidsOf(exe).isEmpty() && !monitor.findAppByExactPath(exe), 10000);
        IKmLogConfig::SetSink({});
        // The log line shows which rule ended the program: its windows could not be hidden.
        QVERIFY(lines.contains(QStringLiteral("Cannot Hide, Unlocked App End:upgraded")));

        // A fresh start of the new file is ended as well.
        QSignalSpy spy(m_task, &KmMonitorTask::stopRunningAppMsg);
        QProcess helper;
        helper.start(exe, {QStringLiteral("60")});
        QVERIFY(helper.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(helper.state() == QProcess::NotRunning, 10000);
        QCOMPARE(helper.exitStatus(), QProcess::CrashExit);
        QCOMPARE(spy.count(), 1);
        // The message names the plain path, so the replaced file is matched by the same item as
        // before.
        QCOMPARE(spy.at(0).at(1).toString(), exe);
    }

    // A locked script runs as a process of its interpreter.
    void lockedScriptIsEnded()
    {
        const QString dir = KmTest::rootDir() + QStringLiteral("/scripts");
        QDir().mkpath(dir);
        QFile file(dir + QStringLiteral("/locked-script"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // read is built into the shell, so no child process is started. Nothing is written to the
        // script's input, so the shell waits there until it is ended.
        file.write("#!/bin/sh\nread line\n");
        // Linux refuses to run a file that is still open for writing, so it is closed before the
        // start.
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Resolves links in the test's folder, so the locked path and the reported path can be
        // compared as text.
        const QString script = QFileInfo(file).canonicalFilePath();
        lock(script);
        QSignalSpy spy(m_task, &KmMonitorTask::stopRunningAppMsg);
        QProcess run;
        run.start(script, QStringList());
        QVERIFY(run.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(run.state() == QProcess::NotRunning, 10000);
        QCOMPARE(run.exitStatus(), QProcess::CrashExit);
        QCOMPARE(spy.count(), 1);
        // The script's path is reported, not that of the shell that runs it.
        QCOMPARE(spy.at(0).at(1).toString(), script);
    }

    // Debian's browser programs are reported by their listed names; another
    // user's programs are neither reported nor ended.
    void debianBrowsersAndOtherUsers()
    {
        KmLockSdkOption *option = KmLockSdkControl::shareControl().option();
        // The option belongs to the shared control, so the list is emptied again at the end of the
        // slot.
        option->setSupportBroserList({QStringLiteral("chrome"), QStringLiteral("msedge"), QStringLiteral("firefox"),
                                      QStringLiteral("opera"), QStringLiteral("brave")});
        const QString firefox = helperAt(QStringLiteral("usr/lib/firefox-esr/firefox-esr"));
        const QString chromium = helperAt(QStringLiteral("usr/lib/chromium/chromium"));
        QVERIFY(!firefox.isEmpty() && !chromium.isEmpty());
        // Both spies exist before the browsers start, so neither a run nor an exit is lost.
        QSignalSpy runs(&KmLockSdkControl::shareControl(), &KmLockSdkControl::browserRun);
        QSignalSpy exits(&KmLockSdkControl::shareControl(), &KmLockSdkControl::browserExit);

        QProcess ff, cr;
        ff.start(firefox, {QStringLiteral("60")});
        cr.start(chromium, {QStringLiteral("60")});
        QVERIFY(ff.waitForStarted() && cr.waitForStarted());
        // Other tests may run watched browsers of their own meanwhile.
        const auto namesOf = [&](const QSignalSpy &spy) {
            // Keyed by path, so the order of the reports and entries from other browsers do not
            // matter. A path reported twice keeps its last name.
            QMap<QString, QString> byPath;
            for (const auto &args : spy)
                byPath.insert(args.at(1).toString(), args.at(0).toString());
            return byPath;
        };
        QTRY_VERIFY_WITH_TIMEOUT(namesOf(runs).contains(firefox) && namesOf(runs).contains(chromium), 10000);
        // firefox-esr is reported under the listed name firefox, and chromium below under chrome.
        QCOMPARE(namesOf(runs).value(firefox), QStringLiteral("firefox"));
        QCOMPARE(namesOf(runs).value(chromium), QStringLiteral("chrome"));

        // Needs a second user to run programs as; where that is not possible this part is left out
        // and the rest of the slot still runs.
        if (KmTest::KmOtherUser::possible()) {
            KmTest::KmOtherUser other;
            const QString otherChromium =
                other.helperCopy(QStringLiteral("km_sleeper"), QStringLiteral("usr/lib/chromium/chromium"));
            const QString otherLocked = other.helperCopy(QStringLiteral("km_sleeper"), QStringLiteral("locked"));
            // Locked on purpose: if the owner were ignored, this program would be ended and the
            // message sent.
            lock(otherLocked);
            QSignalSpy blocked(m_task, &KmMonitorTask::stopRunningAppMsg);
            QProcess otherBrowser, otherProgram;
            KmTest::KmOtherUser::runAsOtherUser(otherBrowser);
            KmTest::KmOtherUser::runAsOtherUser(otherProgram);
            otherBrowser.start(otherChromium, {QStringLiteral("60")});
            otherProgram.start(otherLocked, {QStringLiteral("60")});
            QVERIFY(otherBrowser.waitForStarted() && otherProgram.waitForStarted());
            // That nothing happens cannot be waited for, so two markers make sure scans have
            // passed after the foreign programs started.
            QVERIFY(scanned());
            QVERIFY(scanned());
            QVERIFY(!namesOf(runs).contains(otherChromium));
            QCOMPARE(blocked.count(), 0);
            QCOMPARE(otherProgram.state(), QProcess::Running);
            otherBrowser.kill();
            otherProgram.kill();
            otherBrowser.waitForFinished();
            otherProgram.waitForFinished();
        }

        ff.kill();
        cr.kill();
        ff.waitForFinished();
        cr.waitForFinished();
        // The exit must carry the same listed name as the run, so a listener can pair the two.
        QTRY_VERIFY_WITH_TIMEOUT(namesOf(exits).contains(firefox) && namesOf(exits).contains(chromium), 10000);
        QCOMPARE(namesOf(exits).value(firefox), QStringLiteral("firefox"));
        QCOMPARE(namesOf(exits).value(chromium), QStringLiteral("chrome"));
        option->setSupportBroserList({});
    }
};

KM_TEST_MAIN_CORE(TestLockReal)
#include "tst_lockreal.moc"
