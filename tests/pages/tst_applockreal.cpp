#include "Corvanta.h"
#include "KmDialogScript.h"
#include "KmFakePowerEvents.h"
#include "KmHelperCopy.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmScheduleGroup.h"
#include "KmTestEnv.h"
#include "PagesTestSupport.h"
#include "RnAppLockCtr.h"
#include "RnListView.h"
#include "RnListViewItem.h"
#include "RnPasswordEnterWndCtr.h"
#include "RnScheduleListItem.h"
#include "RnScheduleListView.h"
#include "RnScheduleWndCtr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>

// End to end on this machine: a program locked through the page is ended
// when it starts, its own schedule lets it run, and the list is stored.
class TestAppLockReal : public QObject
{
    Q_OBJECT

private slots:
    void lockThroughThePage()
    {
        KmFakePowerEvents power;
        RnAppMgr::instance();
        {
            RnPreferences stored(false);
            stored.setPassword(QStringLiteral("pw"));
        }
        const QString program = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("pagetool"));
        QVERIFY(!program.isEmpty());
        // Added through a link, as /usr/bin holds them: the running file is
        // the target.
        const QString link = KmTest::rootDir() + QStringLiteral("/links/pagetool-link");
        QDir().mkpath(QFileInfo(link).absolutePath());
        QVERIFY(QFile::link(program, link));

        Corvanta w;
        RnPreferences *prefs = w.currentPreferences();
        RnAppLockCtr *page = w.appLockCtr();
        {
            KmDialogScript dialogs;
            dialogs.chooseFile(link);
            page->addButtonClickAction();
        }
        KmMonitorItemsMgr *list = prefs->planManager()->planAtIndex(0)->appItemsMgrCfg().currentItemsMgr();
        QCOMPARE(list->countOfItems(), 1);
        QCOMPARE(list->itemAtIndex(0)->path(), QFileInfo(program).canonicalFilePath());
        QCOMPARE(list->itemAtIndex(0)->name(), QStringLiteral("pagetool-link"));
        prefs->setEnableAppLock(true);
        QTest::qWait(2000); // the first pass over the programs already running

        QProcess locked;
        locked.start(link, {QStringLiteral("60")});
        QVERIFY(locked.waitForStarted());
        // The lock may end it before the start is reported.
        QTRY_COMPARE_WITH_TIMEOUT(locked.state(), QProcess::NotRunning, 15000);
        QCOMPARE(locked.exitStatus(), QProcess::CrashExit); // ended by the lock
        RnPasswordEnterWndCtr *prompt = RnPasswordEnterWndCtr::instance();
        QTRY_VERIFY_WITH_TIMEOUT(prompt->isVisible(), 15000);
        QTest::mouseClick(prompt->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);

        // Its own schedule, on no day at all, made in the editor.
        page->listView()->selectSingle(0);
        QTest::mouseClick(page->listView()->cells().at(0)->findChild<QPushButton *>(QStringLiteral("scheduleBtn")),
                          Qt::LeftButton);
        RnScheduleWndCtr &editor = page->scheduleWindow();
        QVERIFY(editor.isVisible());
        QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("btnCheck")), Qt::LeftButton);
        QTest::mouseClick(editor.findChild<QPushButton *>(QStringLiteral("addScheduleBtn")), Qt::LeftButton);
        RnScheduleListItem *row = editor.findChild<RnScheduleListView *>()->rows().at(0);
        row->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(3);
        for (const char *day : {"checkMonday", "checkTuesday", "checkWednesday", "checkTursday", "checkFriday"})
            row->findChild<QCheckBox *>(QLatin1String(day))->setChecked(false);
        KmMonitorItem *item = list->itemAtIndex(0);
        QVERIFY(item->useSelfSchedule());
        QCOMPARE(item->schedule().itemAtIndex(0)->repeatMask(), 0);
        editor.close();

        QProcess free;
        free.start(link, {QStringLiteral("60")});
        QVERIFY(free.waitForStarted());
        QVERIFY(!free.waitForFinished(2500)); // several scans of the lock engine
        QCOMPARE(free.state(), QProcess::Running);
        free.kill();
        free.waitForFinished();

        // What the next start reads: the same list, with its schedule.
        RnPreferences next(false);
        QVERIFY(next.loadPreferencesFromFile(KmSaveWatch::configPath()));
        KmMonitorItemsMgr *stored = next.planManager()->planAtIndex(0)->appItemsMgrCfg().currentItemsMgr();
        QCOMPARE(stored->countOfItems(), 1);
        QCOMPARE(stored->itemAtIndex(0)->path(), QFileInfo(program).canonicalFilePath());
        QVERIFY(stored->itemAtIndex(0)->useSelfSchedule());
        QCOMPARE(stored->itemAtIndex(0)->schedule().countOfItems(), 1);

        // Deleted on the page: the next start has no list.
        page->listView()->selectSingle(0);
        page->deleteSelectItemAction();
        RnPreferences after(false);
        QVERIFY(after.loadPreferencesFromFile(KmSaveWatch::configPath()));
        QCOMPARE(after.planManager()->planAtIndex(0)->appItemsMgrCfg().currentItemsMgr()->countOfItems(), 0);
    }
};

KM_TEST_MAIN(TestAppLockReal)
#include "tst_applockreal.moc"
