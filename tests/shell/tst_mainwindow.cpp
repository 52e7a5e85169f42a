#include "Corvanta.h"
#include "KmBrowserSetting.h"
#include "KmFakePowerEvents.h"
#include "KmFakeSystem.h"
#include "KmLockSdkControl.h"
#include "KmLockSdkOption.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmMonitorTask.h"
#include "KmMonitorTaskMgr.h"
#include "KmRunningAppsMonitor.h"
#include "IKmLogConfig.h"
#include "KmPlan.h"
#include "KmSystemFolders.h"
#include "KmPlanMgr.h"
#include "KmScheduleGroup.h"
#include "KmTestEnv.h"
#include "KmTestRecord.h"
#include "RnChangeNotifier.h"
#include "RnAppMgr.h"
#include "RnCheckExtensionWndCtr.h"
#include "RnPasswordEnterWndCtr.h"
#include "RnPasswordSetWndCtr.h"
#include "RnPreferences.h"
#include "RnPreferencesWndCtr.h"
#include "RnProductInfo.h"
#include "RnScheduleWndCtr.h"
#include "RnShareMessageMgr.h"
#include "RnSharedMessage.h"
#include "RnSystemTaskMgr.h"
#include "RnTitleBar.h"
#include "RnWebBlockCtr.h"
#include "RnAppLockCtr.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A short-lived model is enough: no save follows, so setPassword has to store the password by
// itself for the next window to find it.
void setStoredPassword(const QString &password)
{
    RnPreferences prefs(false);
    prefs.setPassword(password);
}

// The browsers the model is expected to list, in this order, both after start-up and after the
// model is replaced.
QStringList watched()
{
    return {QStringLiteral("chrome"), QStringLiteral("msedge"), QStringLiteral("firefox"),
            QStringLiteral("opera"), QStringLiteral("brave")};
}

void answerPrompt(const QString &password)
{
    RnPasswordEnterWndCtr *prompt = RnPasswordEnterWndCtr::instance();
    // findChild returns null for an unknown name, so textPassword and btnOK must match the object
    // names in the prompt.
    prompt->findChild<QLineEdit *>(QStringLiteral("textPassword"))->setText(password);
    QTest::mouseClick(prompt->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
}

// Finds a top-level window by its class. One that exists but is hidden counts as not shown, so
// null does not mean that it was never made.
template <typename T> T *shownWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<T *>(w); window && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

    KmFakeSystem *system = nullptr;
    KmFakePowerEvents *power = nullptr;

private slots:
    void initTestCase()
    {
        // Firefox is installed: its policy file counts too.
        QDir().mkpath(QDir(KmPlatform::systemRoot()).filePath(QStringLiteral("usr/lib/firefox")));
        RnAppMgr::instance();
        // Shared by the tests until cleanupTestCase. Windows that a test adds under currentPid
        // count as the program's own.
        system = new KmFakeSystem;
        // The scripted desktop always lists this program itself.
        system->addProcess(system->currentPid(), QStringLiteral("/opt/corvanta/Varnel Corvanta"));
        power = new KmFakePowerEvents;
    }

    void cleanupTestCase()
    {
        delete power;
        delete system;
    }

    // A stored password keeps the first-run dialog away, which would otherwise hold up the
    // constructor until someone closed it. Without a settings file the window starts from the
    // defaults.
    void init()
    {
        setStoredPassword(QStringLiteral("pw"));
        QFile::remove(RnProductInfo::configFilePath());
    }

    void cleanup()
    {
        // The prompt is a single shared window; left open by one test, it would already be visible
        // in the next.
        RnPasswordEnterWndCtr::instance()->hide();
    }

    void startWithPassword()
    {
        RnShareMessageMgr reader(QStringLiteral("RnChromeHostApp"), 4096);
        Corvanta w;
        QVERIFY(!w.firstRunAborted());
        QVERIFY(w.isHidden());
        QVERIFY(w.systemTrayIcon() && w.systemTrayIcon()->isVisible());
        QCOMPARE(w.objectName(), QStringLiteral("CorvantaClass"));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(RnAppMgr::instance().mainWindow(), &w);

        RnPreferences *prefs = w.currentPreferences();
        QVERIFY(prefs);
        QCOMPARE(RnChangeNotifier::preferences(), prefs);
        QCOMPARE(KmLockSdkControl::shareControl().option(), prefs->lockSdkOption());
        QCOMPARE(prefs->lockSdkOption()->supportBrowserList(), watched());

        QList<int> types;
        reader.readMessage([&types](const RnSharedMessage &m) { types << m.messageType(); });
        QCOMPARE(types, QList<int>{0});

        // Nothing was saved at start.
        QVERIFY(!QFileInfo::exists(RnProductInfo::configFilePath()));
    }

    // The Web Block list is built when its page is first shown; the
    // preferences and schedule windows are made when first opened, with the
    // model of that moment.
    void hiddenPartsAreMadeWhenFirstUsed()
    {
        {
            // Saved from a scope of its own, so the window below gets the two sites from the file
            // and not from this object.
            RnPreferences stored(false);
            KmMonitorItemsMgr *list = stored.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr();
            list->addItem(new KmMonitorItem(QUrl(QStringLiteral("one.example")), nullptr));
            list->addItem(new KmMonitorItem(QUrl(QStringLiteral("two.example")), nullptr));
            QVERIFY(stored.savePreferencesToFile(RnProductInfo::configFilePath()));
        }
        Corvanta w;
        // Gives work that start-up left to the event loop time to run. The list must still be
        // empty, although the model already holds two sites.
        QTest::qWait(200);
        QCOMPARE(w.webBlockCtr()->resultCount(), 0);
        w.show();
        w.clickWebBLock();
        QTRY_COMPARE(w.webBlockCtr()->resultCount(), 2);
        // Opening the Web Block page can bring up the extension check, so it is hidden before the
        // next windows are looked for.
        RnCheckExtensionWndCtr::instance()->hide();

        QVERIFY(!shownWindow<RnPreferencesWndCtr>());
        w.clickPreferences();
        RnPreferencesWndCtr *preferences = shownWindow<RnPreferencesWndCtr>();
        QVERIFY(preferences);
        // Pointers are compared: the window must work on the live model and not on a copy.
        QCOMPARE(preferences->preferences(), w.currentPreferences());
        preferences->hide();

        QVERIFY(!shownWindow<RnScheduleWndCtr>());
        w.clickSchedule();
        RnScheduleWndCtr *schedule = shownWindow<RnScheduleWndCtr>();
        QVERIFY(schedule);
        // The address must be that of the schedule inside plan 0, so edits in the window reach the
        // model directly.
        QCOMPARE(schedule->scheduleGroup(), &w.currentPreferences()->planManager()->planAtIndex(0)->regularSchedule());
        schedule->hide();
    }

    // The browsers are looked for, and the host registered, once, when the
    // event loop first turns after start-up.
    void browsersLookedForOnceTheLoopRuns()
    {
        QStringList lines;
        IKmLogConfig::SetSink([&](const std::string &l) { lines << QString::fromStdString(l); });
        {
            Corvanta w;
            QTRY_COMPARE(lines.count(QStringLiteral("End check Extension")), 1);
            // A little more time in the event loop lets a second check show itself; the count must
            // stay at one.
            QTest::qWait(50);
            QCOMPARE(lines.count(QStringLiteral("Start check Extension")), 1);
            // Positions in the list give the order in time: the check begins after the line that
            // ends start-up.
            QVERIFY(lines.indexOf(QStringLiteral("Start check Extension"))
                    > lines.indexOf(QStringLiteral("main window: start-up done")));
        }
        // The sink holds a reference to lines, so it is removed before that list goes. The window
        // has already been destroyed, so whatever it logged on its way out still had a place to
        // go.
        IKmLogConfig::SetSink({});
    }

    void firstRunLeftWithoutPassword()
    {
        // An empty password makes this a first run. The policies are then opened by hand, so a
        // restriction left behind by the defaults would show at the end.
        setStoredPassword(QString());
        RnSystemTaskMgr::instance()->setTaskMgrEnabled(true);
        const auto browser = KmBrowserSetting::instance();
        browser->setSettingsPageHidden(false);
        browser->setIncognitoAllowed(true);

        bool dialogShown = false;
        // The Corvanta constructor blocks in the modal password dialog, so the closing is arranged
        // beforehand and runs inside the dialog's own loop. The flag is taken before close, while
        // the dialog is still the active modal window.
        QTimer::singleShot(0, [&dialogShown]() {
            dialogShown = QApplication::activeModalWidget() == RnPasswordSetWndCtr::instance();
            RnPasswordSetWndCtr::instance()->close();
        });
        {
            Corvanta w;
            QVERIFY(dialogShown);
            QVERIFY(w.firstRunAborted());
            QVERIFY(w.isHidden());
        }
        QVERIFY(!QFileInfo::exists(RnProductInfo::configFilePath()));
        // The defaults had switched these off; they are back as they were.
        QVERIFY(RnSystemTaskMgr::instance()->isTaskMgrEnabled());
        QVERIFY(!browser->isSettingsPageHidden());
        QVERIFY(browser->isIncognitoAllowed());
        QVERIFY(!browser->isGuestModeDisabled());
    }

    // Each row holds nine values at the positions that set and read use below, so a change to the
    // order has to be made in all three places.
    void firstRunExitPutsBackOnlyWhatItChanged_data()
    {
        // Task Manager enabled; incognito allowed in Chrome, Edge, Firefox,
        // Brave; guest mode disabled in Chrome, Edge, Brave; Settings hidden.
        QTest::addColumn<QList<bool>>("before");
        QTest::newRow("all set by an administrator")
            << QList<bool>{false, false, false, false, false, true, true, true, true};
        // Index 3 is Firefox private browsing and index 8 the Settings page. Putting one common
        // incognito value back for all browsers would fail this row, as Chrome, Edge and Brave
        // stay allowed.
        QTest::newRow("only Firefox private windows off, Settings page hidden")
            << QList<bool>{true, true, true, false, true, false, false, false, true};
        // Index 0 (Task Manager) is false and index 5 (Chrome guest mode disabled) is true, so
        // guest mode has to be restored browser by browser as well.
        QTest::newRow("Task Manager off, Chrome guest mode off")
            << QList<bool>{false, true, true, true, true, true, false, false, false};
    }
    void firstRunExitPutsBackOnlyWhatItChanged()
    {
        QFETCH(QList<bool>, before);
        const auto browser = KmBrowserSetting::instance();
        auto set = [&](const QList<bool> &v) {
            RnSystemTaskMgr::instance()->setTaskMgrEnabled(v[0]);
            browser->setChromeIncognitoAllowed(v[1]);
            browser->setEdgeIncognitoAllowed(v[2]);
            browser->setFirefoxIncognitoAllowed(v[3]);
            browser->setBraveIncognitoAllowed(v[4]);
            browser->setChromeGuestModeDisabled(v[5]);
            browser->setEdgeGuestModeDisabled(v[6]);
            browser->setBraveGuestModeDisabled(v[7]);
            browser->setSettingsPageHidden(v[8]);
        };
        // Asks for each browser separately, in the same order as set, so that two lists can be
        // compared as a whole.
        auto read = [&]() {
            return QList<bool>{RnSystemTaskMgr::instance()->isTaskMgrEnabled(),
                               browser->isChromeIncognitoAllowed(), browser->isEdgeIncognitoAllowed(),
                               browser->isFirefoxIncognitoAllowed(), browser->isBraveIncognitoAllowed(),
                               browser->isChromeGuestModeDisabled(), browser->isEdgeGuestModeDisabled(),
                               browser->isBraveGuestModeDisabled(), browser->isSettingsPageHidden()};
        };
        setStoredPassword(QString());
        set(before);
        // Proves that the starting state was really reached; otherwise a value that did not take
        // would look like a failed restore.
        QCOMPARE(read(), before);
        QTimer::singleShot(0, []() { RnPasswordSetWndCtr::instance()->close(); });
        {
            Corvanta w;
            QVERIFY(w.firstRunAborted());
        }
        // The state of the row must be back once the aborted window is gone. After that the
        // unrestricted values are set, so later tests do not inherit the row.
        QCOMPARE(read(), before);
        set({true, true, true, true, true, false, false, false, false});
    }

    void firstRunDialogOutlastsIdleTimeOver()
    {
        setStoredPassword(QString());
        KmLockSdkOption defaults;
        QVERIFY(defaults.leavePCHide());
        QStringList lines;
        bool openAfterIdle = false;
        QTimer::singleShot(0, [&]() {
            RnPasswordSetWndCtr *dialog = RnPasswordSetWndCtr::instance();
            KmRunningAppsMonitor::instance().scanRunningApps();
            KmMonitorTask *task = KmLockSdkControl::shareControl().taskMgr().taskAtIndex(0);
            QVERIFY(task && task->isStart());
            QVERIFY(KmRunningAppsMonitor::instance().selfApp());
            IKmLogConfig::SetSink([&](const std::string &l) { lines << QString::fromStdString(l); });
            // Away for ten minutes: the re-lock, then the closing of own windows.
            KmMonitorTask::resetIdleState();
            for (quint32 idle : {1000u, 300000u, 600000u}) {
                system->setIdle(idle);
                QMetaObject::invokeMethod(task, "timeOutAction");
            }
            IKmLogConfig::SetSink({});
            QTest::qWait(50);
            openAfterIdle = dialog->isVisible() && QApplication::activeModalWidget() == dialog;
            dialog->close(); // the user's own choice
        });
        {
            Corvanta w;
            QVERIFY(w.firstRunAborted());
        }
        system->setIdle(0);
        system->clearWindows();
        KmMonitorTask::resetIdleState();
        QVERIFY2(lines.join(QLatin1Char('\n')).contains(QLatin1String("Leave Cp Time Over")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(openAfterIdle);

        // With a password the same dialog closes on idle as every own window.
        setStoredPassword(QStringLiteral("pw"));
        Corvanta w;
        RnPasswordSetWndCtr *dialog = RnPasswordSetWndCtr::instance();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        KmRunningAppsMonitor::instance().scanRunningApps();
        KmMonitorTask *task = KmLockSdkControl::shareControl().taskMgr().taskAtIndex(0);
        QVERIFY(task);
        for (quint32 idle : {1000u, 300000u}) {
            system->setIdle(idle);
            QMetaObject::invokeMethod(task, "timeOutAction");
        }
        QTRY_VERIFY(!dialog->isVisible());
        system->setIdle(0);
        system->clearWindows();
        KmMonitorTask::resetIdleState();
    }

    // The re-lock when the user is away closes the program's own windows,
    // also where the window system lists none of them (Qt's Wayland
    // platform; here the offscreen one): the main window and a dialog close
    // as their user closes them, the prompt hides without an answer, the tray
    // icon stays; the program goes on running.
    void ownWindowsCloseOnTheReLockWithoutWindowsListed()
    {
        setStoredPassword(QStringLiteral("pw"));
        Corvanta w;
        w.show();
        w.clickPreferences();
        RnPreferencesWndCtr *preferences = shownWindow<RnPreferencesWndCtr>();
        QVERIFY(preferences);
        bool answered = false;
        RnPasswordEnterWndCtr *prompt = RnPasswordEnterWndCtr::instance();
        prompt->showForApp(QUrl(), nullptr, [&answered](bool) { answered = true; });
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(prompt->isVisible());
        system->clearWindows();
        KmRunningAppsMonitor::instance().scanRunningApps();
        QVERIFY(KmRunningAppsMonitor::instance().selfApp());
        KmMonitorTask *task = KmLockSdkControl::shareControl().taskMgr().taskAtIndex(0);
        QVERIFY(task && task->isStart());
        KmMonitorTask::resetIdleState();
        for (quint32 idle : {1000u, 600000u}) {
            system->setIdle(idle);
            QMetaObject::invokeMethod(task, "timeOutAction");
        }
        QTRY_VERIFY(!w.isVisible());
        QVERIFY(!preferences->isVisible());
        QVERIFY(!prompt->isVisible());
        QVERIFY(!answered);
        QVERIFY(w.systemTrayIcon()->isVisible());
        QVERIFY(system->kills.isEmpty());
        system->setIdle(0);
        KmMonitorTask::resetIdleState();
    }

    // One page is hidden whenever the other is not, and the tab number follows: 0 for App Lock, 1
    // for Web Block. App Lock is in front before any click.
    void pagesFollowTheTabs()
    {
        Corvanta w;
        w.show();
        RnTitleBar *bar = w.titleBar();
        QVERIFY(!w.appLockCtr()->isHidden());
        QVERIFY(w.webBlockCtr()->isHidden());
        w.clickWebBLock();
        QCOMPARE(bar->currentTab(), 1);
        QVERIFY(w.appLockCtr()->isHidden());
        QVERIFY(!w.webBlockCtr()->isHidden());
        w.clickAppLock();
        QCOMPARE(bar->currentTab(), 0);
        QVERIFY(!w.appLockCtr()->isHidden());
        QVERIFY(w.webBlockCtr()->isHidden());
    }

    void extensionCheckOncePerRunAfterWebBlockIsOn()
    {
        Corvanta w;
        RnCheckExtensionWndCtr *check = RnCheckExtensionWndCtr::instance();
        // The check window is shared and may have been shown by earlier tests, so counts are
        // compared with this starting value and not with zero.
        const int before = check->autoShowCount();
        w.currentPreferences()->setEnableWebBlock(false);
        w.clickWebBLock();
        // With web blocking off the visit shows nothing, and it does not use up the check either,
        // which is still due afterwards.
        QCOMPARE(check->autoShowCount(), before);
        w.currentPreferences()->setEnableWebBlock(true);
        // Already the current tab: the due check still runs, once.
        w.clickWebBLock();
        QCOMPARE(check->autoShowCount(), before + 1);
        w.clickAppLock();
        w.clickWebBLock();
        // Leaving the page and coming back must not bring the check up a second time.
        QCOMPARE(check->autoShowCount(), before + 1);
    }

    void maximiseRestoreAndClose()
    {
        Corvanta w;
        w.show();
        auto *layout = w.centralWidget()->findChild<QVBoxLayout *>(QStringLiteral("verticalLayout"));
        QVERIFY(layout);
        // The bottom margin differs from the others, 17 against 15, and has to come back exactly
        // after the window was maximised with margins of 1.
        QCOMPARE(layout->contentsMargins(), QMargins(15, 15, 15, 17));
        w.clickMaxWindow();
        QVERIFY(w.isMaximized());
        QCOMPARE(layout->contentsMargins(), QMargins(1, 1, 1, 1));
        w.clickMaxWindow();
        QVERIFY(!w.isMaximized());
        QCOMPARE(layout->contentsMargins(), QMargins(15, 15, 15, 17));

        // close() answers false because the window refuses the event: it only hides, and the
        // program stays reachable through the tray icon.
        QVERIFY(!w.close());
        QVERIFY(w.isHidden());
        QVERIFY(w.systemTrayIcon()->isVisible());
    }

    void replacedModelIsLentBeforeTheOldOneGoes()
    {
        Corvanta w;
        QPointer<RnPreferences> old = w.currentPreferences();
        auto *fresh = new RnPreferences(false);
        w.setPreferences(fresh);
        QVERIFY(old.isNull());
        QCOMPARE(KmLockSdkControl::shareControl().option(), fresh->lockSdkOption());
        QCOMPARE(fresh->lockSdkOption()->supportBrowserList(), watched());
        QCOMPARE(RnChangeNotifier::preferences(), fresh);
        QCOMPARE(w.appLockCtr()->preferences(), fresh);
        QCOMPARE(w.webBlockCtr()->preferences(), fresh);
        QCOMPARE(RnCheckExtensionWndCtr::instance()->preferences(), fresh);
    }

    void shutdownWithdrawsTasksAndOptions()
    {
        auto *w = new Corvanta;
        QVERIFY(KmLockSdkControl::shareControl().taskMgr().countOfTaskArray() >= 1);
        KmLockSdkOption *lent = w->currentPreferences()->lockSdkOption();
        delete w;
        QCOMPARE(KmLockSdkControl::shareControl().taskMgr().countOfTaskArray(), 0);
        QVERIFY(KmLockSdkControl::shareControl().option() != lent);
        QVERIFY(RnChangeNotifier::preferences() == nullptr);
    }

    // Only the exact name chrome sets or clears the running mark, so the end of msedge or firefox
    // leaves it alone. Chrome with a capital matches nothing: no mark is set and no path is
    // stored.
    void browserMarks_data()
    {
        QTest::addColumn<QString>("started");
        QTest::addColumn<QString>("ended");
        QTest::addColumn<bool>("runningAfterStart");
        QTest::addColumn<bool>("runningAfterEnd");
        QTest::addColumn<QString>("pathKey");
        QTest::newRow("chrome") << "chrome" << "chrome" << true << false << "chrome";
        QTest::newRow("edge ends, chrome mark stays") << "chrome" << "msedge" << true << true << "chrome";
        QTest::newRow("firefox ends, chrome mark stays") << "chrome" << "firefox" << true << true << "chrome";
        QTest::newRow("msedge") << "msedge" << "msedge" << false << false << "msedge";
        QTest::newRow("firefox") << "firefox" << "opera" << false << false << "firefox";
        QTest::newRow("opera") << "opera" << "opera" << false << false << "opera";
        QTest::newRow("brave") << "brave" << "brave" << false << false << "brave";
        QTest::newRow("other") << "Chrome" << "Chrome" << false << false << "";
    }

    void browserMarks()
    {
        QFETCH(QString, started);
        QFETCH(QString, ended);
        QFETCH(bool, runningAfterStart);
        QFETCH(bool, runningAfterEnd);
        QFETCH(QString, pathKey);
        // The mark and the five paths are static and outlast a window, so what the previous row
        // left is cleared first.
        RnProductInfo::setChromeRunning(false);
        for (auto set : {&RnProductInfo::setChromePath, &RnProductInfo::setEdgePath, &RnProductInfo::setFirefoxPath,
                         &RnProductInfo::setOperaPath, &RnProductInfo::setBravePath})
            set(QString());
        Corvanta w;
        const QString path = QStringLiteral("/opt/browsers/") + started;
        emit KmLockSdkControl::shareControl().browserRun(started, path);
        QCOMPARE(RnProductInfo::chromeRunning(), runningAfterStart);
        const QMap<QString, QString> paths{{QStringLiteral("chrome"), RnProductInfo::chromePath()},
                                           {QStringLiteral("msedge"), RnProductInfo::edgePath()},
                                           {QStringLiteral("firefox"), RnProductInfo::firefoxPath()},
                                           {QStringLiteral("opera"), RnProductInfo::operaPath()},
                                           {QStringLiteral("brave"), RnProductInfo::bravePath()}};
        // All five paths are checked in each row: a start of msedge must fill edgePath and leave
        // the other four empty. With an empty pathKey none may be filled.
        for (auto it = paths.begin(); it != paths.end(); ++it)
            QCOMPARE(it.value(), it.key() == pathKey ? path : QString());
        emit KmLockSdkControl::shareControl().browserExit(ended, path);
        QCOMPARE(RnProductInfo::chromeRunning(), runningAfterEnd);
    }

    // No notification area (the offscreen platform has none, like a desktop
    // without a tray): the start says so and opens the main window behind the
    // password, as the tray icon would.
    void noTrayOpensTheMainWindow()
    {
        if (QSystemTrayIcon::isSystemTrayAvailable())
            QSKIP("a system tray is available here");
        QStringList lines;
        IKmLogConfig::SetSink([&](const std::string &l) { lines << QString::fromStdString(l); });
        Corvanta w;
        IKmLogConfig::SetSink({});
        QVERIFY(lines.contains(QStringLiteral("no system tray available: the main window opens instead")));
        RnPasswordEnterWndCtr *prompt = RnPasswordEnterWndCtr::instance();
        QTRY_VERIFY(prompt->isVisible());
        QVERIFY(w.isHidden());
        answerPrompt(QStringLiteral("pw"));
        QVERIFY(w.isVisible());
    }

    // meOtherAppRun is emitted by hand in place of a second start. The outcome depends on whether
    // the window is visible and whether a password is set.
    void guardedActionsNeedThePassword()
    {
        Corvanta w;
        RnPasswordEnterWndCtr *prompt = RnPasswordEnterWndCtr::instance();
        // Hidden window: a second start asks first.
        emit KmLockSdkControl::shareControl().meOtherAppRun();
        QVERIFY(prompt->isVisible());
        QCOMPARE(prompt->displayName(), QStringLiteral("Varnel Corvanta"));
        answerPrompt(QStringLiteral("pw"));
        QVERIFY(prompt->isHidden());
        QVERIFY(w.isVisible());

        // Shown window: brought up at once.
        emit KmLockSdkControl::shareControl().meOtherAppRun();
        QVERIFY(prompt->isHidden());

        // No password at all: a hidden window stays hidden and no prompt opens.
        w.hide();
        w.currentPreferences()->setPassword(QString());
        emit KmLockSdkControl::shareControl().meOtherAppRun();
        QVERIFY(prompt->isHidden());
        QVERIFY(w.isHidden());
    }

    void lockEventOpensThePromptAndOnlyTheLastIsRestored()
    {
        Corvanta w;
        // Forgets program starts recorded by earlier tests, since the whole list is compared at
        // the end.
        system->clearRecords();
        KmMonitorItem first(QUrl::fromLocalFile(QStringLiteral("/opt/a/first")), nullptr);
        KmMonitorItem second(QUrl::fromLocalFile(QStringLiteral("/opt/a/second")), nullptr);
        w.stopRunningAppMsg(&first, QStringLiteral("/opt/a/first"));
        RnPasswordEnterWndCtr *prompt = RnPasswordEnterWndCtr::instance();
        QVERIFY(prompt->isVisible());
        QVERIFY(w.isHidden());
        // A second lock event arrives while the prompt is still open. The prompt takes over its
        // name, and the password then counts for this program alone.
        w.stopRunningAppMsg(&second, QStringLiteral("/opt/a/second"));
        QCOMPARE(prompt->displayName(), QStringLiteral("second"));
        answerPrompt(QStringLiteral("pw"));
        QVERIFY(prompt->isHidden());
        // restoreApp starts the program again when no window of it is left.
        QVERIFY(!system->starts.contains(QStringLiteral("/opt/a/first")));
        // The whole list is compared, so exactly one start is allowed: the second program, once.
        QCOMPARE(system->starts, QStringList{QStringLiteral("/opt/a/second")});
    }

    void damagedSettingsFileIsKeptAsideAtStart()
    {
        // A settings file whose one plan record is damaged.
        QByteArray plan = KmTestRecord().i32("defaultRuleType", 0).object("regularSchedule", KmTestRecord()).bytes();
        plan[4] = char(9); // more entries than its table holds
        const QByteArray damaged = KmTestRecord()
                                       .i32("enableWebBlock", 0)
                                       .object("planMgr", KmTestRecord().object("planArray_0", plan))
                                       .bytes();
        const QString path = RnProductInfo::configFilePath();
        const QFileInfo info(path);
        const QString pattern = info.fileName() + QStringLiteral(".damaged-*");
        for (const QString &name : info.dir().entryList({pattern}, QDir::Files))
            QFile::remove(info.dir().filePath(name));
        QDir().mkpath(info.path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(damaged);
        f.close();

        Corvanta w;
        RnPreferences *prefs = w.currentPreferences();
        QVERIFY(prefs->enableWebBlock());
        QCOMPARE(prefs->planManager()->countOfPlanArray(), 1);
        QCOMPARE(prefs->planManager()->planAtIndex(0)->regularSchedule().countOfItems(), 1);
        const QStringList copies = info.dir().entryList({pattern}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        // The next save replaces the file; the copy keeps what it held.
        RnChangeNotifier::saveAndNotify();
        QFile copy(info.dir().filePath(copies[0]));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), damaged);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() != damaged);
    }
};

KM_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
