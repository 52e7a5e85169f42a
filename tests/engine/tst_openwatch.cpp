#include "IKmLogConfig.h"
#include "KmHelperCopy.h"
#include "KmLockSdkControl.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmMonitorTask.h"
#include "KmOpenWatch.h"
#include "KmPlan.h"
#include "KmPlatform.h"
#include "KmRunningAppsMonitor.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "KmTestEnv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>

// Starts of watched program files are seen when the file is opened, not at
// the next tick: the scan interval is set to ten seconds here, longer than
// any wait of these tests.
class TestOpenWatch : public QObject
{
    Q_OBJECT
    KmPlan m_plan;
    KmMonitorTask *m_task = nullptr;

    static QString fileAt(const QString &name, const QByteArray &content = "x")
    {
        const QString path = KmTest::rootDir() + QStringLiteral("/watched/") + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        f.write(content);
        return path;
    }

    static void openOnce(const QString &path)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
    }

    void lock(const QString &path)
    {
        auto *item = new KmMonitorItem(QUrl::fromLocalFile(path), nullptr);
        item->setUseSelfSchedule(true);
        item->schedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
        m_plan.appItemsMgrCfg().blackItemsMgr()->addItem(item);
    }

private slots:
    void initTestCase()
    {
        QFile cfg(KmRunningAppsMonitor::scanIntervalFilePath());
        QDir().mkpath(QFileInfo(cfg).absolutePath());
        QVERIFY(cfg.open(QIODevice::WriteOnly));
        cfg.write("10000\n");
    }

    void cleanupTestCase() { KmLockSdkControl::shareControl().taskMgr().clearTask(); }

    void opensOfWatchedFilesAreTold()
    {
        KmOpenWatch watch;
        QSignalSpy opened(&watch, &KmOpenWatch::opened);
        const QString watched = fileAt(QStringLiteral("watched-program"));
        const QString other = fileAt(QStringLiteral("other-program"));
        watch.setFiles({watched, fileAt(QStringLiteral("missing")) + QStringLiteral(".gone")});
        watch.attach();
        QCoreApplication::processEvents();
        QCOMPARE(watch.watchedFiles(), QStringList{watched});

        openOnce(other);
        QTest::qWait(150);
        QCOMPARE(opened.count(), 0);
        openOnce(watched);
        // Once soon and twice more a little later.
        QTRY_COMPARE(opened.count(), KmOpenWatch::scansPerOpen());

        // An upgrade renames a new file over the old one.
        const QString fresh = fileAt(QStringLiteral("watched-program.new"), "new");
        QVERIFY(QFile::remove(watched));
        QVERIFY(QFile::rename(fresh, watched));
        QTRY_COMPARE(watch.watchedFiles(), QStringList{watched});
        QTest::qWait(50);
        opened.clear();
        openOnce(watched);
        QTRY_COMPARE(opened.count(), KmOpenWatch::scansPerOpen());

        // No file: nothing is watched any more.
        watch.setFiles({});
        QTRY_VERIFY(watch.watchedFiles().isEmpty());
        opened.clear();
        openOnce(watched);
        QTest::qWait(150);
        QCOMPARE(opened.count(), 0);
    }

    // A file that is read over and over starts only a few scans a second.
    void opensOverAndOverAreBounded()
    {
        KmOpenWatch watch;
        QSignalSpy opened(&watch, &KmOpenWatch::opened);
        const QString watched = fileAt(QStringLiteral("read-often"));
        watch.setFiles({watched});
        watch.attach();
        QCoreApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        int opens = 0;
        while (timer.elapsed() < 1500) {
            openOnce(watched);
            ++opens;
            QTest::qWait(10);
        }
        QTest::qWait(200);
        const double seconds = double(timer.elapsed()) / 1000.0;
        // A burst of 10, then 8 a second, a round of scans each.
        QVERIFY2(opened.count() <= KmOpenWatch::scansPerOpen() * int(10 + 8 * seconds + 1),
                 qPrintable(QStringLiteral("%1 scans for %2 opens").arg(opened.count()).arg(opens)));
        QVERIFY(opened.count() >= 3);
    }

    // The first scan of a round names the opened file; once the opener is
    // found the round's later scans are dropped.
    void aSettledRoundEnds()
    {
        KmOpenWatch watch;
        QSignalSpy opened(&watch, &KmOpenWatch::opened);
        const QString watched = fileAt(QStringLiteral("settled"));
        const QString other = fileAt(QStringLiteral("not-opened"));
        watch.setFiles({watched, other});
        watch.attach();
        QCoreApplication::processEvents();
        connect(&watch, &KmOpenWatch::opened, &watch, [&watch] { watch.settle(); });
        openOnce(watched);
        QTRY_COMPARE(opened.count(), 1);
        QCOMPARE(opened.at(0).at(0).toStringList(), QStringList{watched});
        QCOMPARE(opened.at(0).at(1).toBool(), false);
        QTest::qWait(250);
        QCOMPARE(opened.count(), 1);
    }

    void lockedStartsAreSeenBeforeTheTick()
    {
        KmRunningAppsMonitor &monitor = KmRunningAppsMonitor::instance();
        QCOMPARE(monitor.scanInterval(), qint64(10000));
        const QString locked = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("watched-lock"));
        const QString launcher = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("launcher"));
        lock(locked);
        m_plan.regularSchedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
        m_task = KmLockSdkControl::shareControl().newTaskPlan(m_plan, 0);
        m_task->start();
        QCOMPARE(monitor.watchedPrograms(), QStringList{locked});
        // The scan thread has started and watches the file.
        QTRY_COMPARE(monitor.watchedProgramFiles(), 1);
        // The first scan only takes stock.
        monitor.scanRunningApps();

        // A new process of the program.
        QProcess direct;
        direct.start(locked, {QStringLiteral("60")});
        QVERIFY(direct.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(direct.state(), QProcess::NotRunning, 5000);
        QCOMPARE(direct.exitStatus(), QProcess::CrashExit);

        // A process seen before that replaces its image with the program.
        QProcess replaced;
        replaced.start(launcher, {QStringLiteral("exec-after"), QStringLiteral("1500"), locked, QStringLiteral("60")});
        QVERIFY(replaced.waitForStarted());
        for (int i = 0; i < 5; ++i)
            monitor.scanRunningApps();
        QVERIFY(monitor.findAppByExactPath(launcher));
        QTRY_COMPARE_WITH_TIMEOUT(replaced.state(), QProcess::NotRunning, 6000);
        QCOMPARE(replaced.exitStatus(), QProcess::CrashExit);

        // A program added while the lock runs is watched from the next tick on.
        const QString added = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("watched-later"));
        lock(added);
        QTRY_COMPARE_WITH_TIMEOUT(monitor.watchedPrograms().size(), 2, 3000);
        QVERIFY(monitor.watchedPrograms().contains(added));

        // A stopped task names no file.
        m_task->stop();
        QVERIFY(monitor.watchedPrograms().isEmpty());
    }
};

KM_TEST_MAIN(TestOpenWatch)
#include "tst_openwatch.moc"
