#include "Corvanta.h"
#include "KmFakePowerEvents.h"
#include "KmHelperCopy.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmPlatform.h"
#include "KmRunningApp.h"
#include "KmRunningAppsMonitor.h"
#include "IKmLogConfig.h"
#include "KmDialogScript.h"
#include "KmTestEnv.h"
#include "RnAppMgr.h"
#include "RnErrorLogMgr.h"
#include "RnPasswordEnterWndCtr.h"
#include "RnPreferences.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <csignal>

// End to end on this machine: a real program locked in plan 0.
// What the lock engine's scans tell: the first lists every program running,
// later ones the ends.
class LockEngineWatch : public QObject
{
    Q_OBJECT
public:
    explicit LockEngineWatch(const QString &path) : m_path(path)
    {
        QObject *monitor = &KmRunningAppsMonitor::instance();
        connect(monitor, SIGNAL(enumAllApp(KmRunningApp &)), this, SLOT(listed(KmRunningApp &)));
        connect(monitor, SIGNAL(appTerminate(KmRunningApp &)), this, SLOT(gone(KmRunningApp &)));
    }
    bool scanned = false;
    bool ended = false; // the program of the path

private slots:
    void listed(KmRunningApp &) { scanned = true; }
    void gone(KmRunningApp &app) { ended = ended || app.path() == m_path; }

private:
    QString m_path;
};

class TestLockEvent : public QObject
{
    Q_OBJECT

    static QList<qint32> pidsOf(const QString &path)
    {
        QList<KmPlatform::ProcessEntry> all;
        KmPlatform::processes().listProcesses(all);
        QList<qint32> pids;
        for (const auto &p : all)
            if (p.path == path)
                pids << p.pid;
        return pids;
    }

    static void type(const QString &password)
    {
        RnPasswordEnterWndCtr *prompt = RnPasswordEnterWndCtr::instance();
        prompt->findChild<QLineEdit *>(QStringLiteral("textPassword"))->setText(password);
        QTest::mouseClick(prompt->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    }

private slots:
    void lockedProgramIsStoppedAskedForAndLetThrough()
    {
        KmFakePowerEvents power;
        RnAppMgr::instance();
        {
            RnPreferences stored(false);
            stored.setPassword(QStringLiteral("right-pw"));
        }
        const QString path = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("lockedtool"));
        QVERIFY(!path.isEmpty());
        // The lock engine's first scan lists every program running, and
        // later scans tell starts and ends.
        LockEngineWatch engine(path);

        Corvanta w;
        RnPreferences *prefs = w.currentPreferences();
        prefs->planManager()->planAtIndex(0)->appItemsMgrCfg().blackItemsMgr()->addItem(
            new KmMonitorItem(QUrl::fromLocalFile(path), nullptr));
        prefs->setEnableAppLock(true);
        QTRY_VERIFY_WITH_TIMEOUT(engine.scanned, 15000); // the pass over the programs already running

        QProcess locked;
        locked.start(path, {QStringLiteral("60")});
        QVERIFY(locked.waitForStarted());

        RnPasswordEnterWndCtr *prompt = RnPasswordEnterWndCtr::instance();
        QTRY_VERIFY_WITH_TIMEOUT(prompt->isVisible(), 15000);
        // The lock may end it while the prompt opens, before any wait here.
        QTRY_COMPARE_WITH_TIMEOUT(locked.state(), QProcess::NotRunning, 15000);
        QCOMPARE(locked.exitStatus(), QProcess::CrashExit); // ended by the lock
        QTRY_VERIFY_WITH_TIMEOUT(engine.ended, 15000); // the engine sees the end
        QCOMPARE(prompt->displayName(), QStringLiteral("lockedtool"));
        QVERIFY(w.isHidden());

        // A wrong password is recorded and the prompt stays.
        const int logBefore = RnErrorLogMgr::instance().count();
        KmDialogScript boxes;
        type(QStringLiteral("wrong-pw"));
        QCOMPARE(boxes.messages(), QStringList{QStringLiteral("Incorrect password!")});
        QCOMPARE(RnErrorLogMgr::instance().count(), logBefore + 1);
        QCOMPARE(RnErrorLogMgr::instance().itemAt(0)->name(), QStringLiteral("lockedtool"));
        QVERIFY(prompt->isVisible());
        QVERIFY(pidsOf(path).isEmpty());

        // The right one starts it again, and it keeps running.
        type(QStringLiteral("right-pw"));
        QVERIFY(prompt->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!pidsOf(path).isEmpty(), 15000);
        const QList<qint32> restarted = pidsOf(path);
        QTest::qWait(1500); // several scans of the lock engine
        QCOMPARE(pidsOf(path), restarted);
        QVERIFY(prompt->isHidden());

        // Suspend: with App Lock off nothing is looked at; with it on every
        // locked program that runs is dealt with again.
        QStringList lines;
        IKmLogConfig::SetSink([&lines](const std::string &line) { lines << QString::fromStdString(line); });
        const QString relock = QStringLiteral("enum App Need Block:lockedtool");
        prefs->setEnableAppLock(false);
        power.suspend();
        QCOMPARE(power.handledCount(), 1);
        QTest::qWait(1000);
        QVERIFY(!lines.contains(relock));
        prefs->setEnableAppLock(true);
        lines.clear();
        power.suspend();
        QCOMPARE(power.handledCount(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(lines.contains(relock), 10000);
        IKmLogConfig::SetSink(nullptr);

        for (qint32 pid : restarted)
            ::kill(pid, SIGKILL);
    }
};

KM_TEST_MAIN(TestLockEvent)
#include "tst_lockevent.moc"
