#include "Corvanta.h"
#include "ui_Corvanta.h"

#include "IKmLogConfig.h"
#include "IKmSentryService.h"
#include "IKmStringHelper.h"
#include "KmBrowserSetting.h"
#include "KmFontWarmup.h"
#include "KmLockSdkControl.h"
#include "KmLockSdkOption.h"
#include "KmMonitorItem.h"
#include "KmMonitorTask.h"
#include "KmMonitorTaskMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmPlatform.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "RnAppLockCtr.h"
#include "RnAppMgr.h"
#include "RnBaseFunction.h"
#include "RnBrowserItemMgr.h"
#include "RnChangeNotifier.h"
#include "RnCheckExtensionWndCtr.h"
#include "RnPasswordEnterWndCtr.h"
#include "RnPasswordSetWndCtr.h"
#include "RnPolicyTools.h"
#include "RnPreferences.h"
#include "RnPreferencesWndCtr.h"
#include "RnProductInfo.h"
#include "RnQuickAddURLCtr.h"
#include "RnScheduleWndCtr.h"
#include "RnSystemTaskMgr.h"
#include "RnTitleBar.h"
#include "RnWebBlockCtr.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QPainter>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Returns string literals, so the pointer stays valid and can go straight to a %s argument.
const char *boolText(bool value)
{
    return value ? "true" : "false";
}

// browserRun compares against these same five names. A browser added here also needs a branch
// there before its path is recorded.
QStringList watchedBrowsers()
{
    return {QStringLiteral("chrome"), QStringLiteral("msedge"), QStringLiteral("firefox"),
            QStringLiteral("opera"), QStringLiteral("brave")};
}

// Gives the memory that start-up used and freed (the settings file, its
// check, the loading of the lists) back to the system.
void releaseFreedMemory()
{
#ifdef __GLIBC__
    // A pad of 0 keeps as little free memory as possible at the top of the heap. Without glibc the
    // function does nothing.
    malloc_trim(0);
#endif
}

// The application's icon, read once: on the first turn of the event loop,
// or before the first-run dialog shows, whichever comes first.
void setApplicationIcon()
{
    static bool set = false;
    if (set)
        return;
    // The first-run dialog runs its own event loop, so the queued call can fire after the direct
    // one; this flag makes the later call return at once.
    set = true;
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/Corvanta/Resource/icon256x256.png")));
}

KmMonitorTask *firstTask()
{
    // Gives null while no task is registered, so callers test the result before using it.
    KmMonitorTaskMgr &tasks = KmLockSdkControl::shareControl().taskMgr();
    if (tasks.countOfTaskArray() < 1)
        return nullptr;
    return tasks.taskAtIndex(0);
}

} // namespace

Corvanta::Corvanta(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::CorvantaClass), mainMenu(this)
{
    initialised = false;
    m_policiesAtStart = SystemPolicies::read();
    RnAppMgr::instance().setMainWindow(this);
    IKmLogConfig::Printf("main window: start-up begins");
    RnBaseFunction::cleanLogFolder(RnProductInfo::logDir());

    // Before the event loop runs only the tray icon shows, and the first-run
    // dialog when there is one; the window icon is read when first needed.
    QTimer::singleShot(0, this, [] { setApplicationIcon(); });
    QCoreApplication::setOrganizationName(QStringLiteral("Varnel"));
    QCoreApplication::setApplicationName(RnProductInfo::productName());

    KmPlatform::waitForFontWarmup();
    // The icon goes to the tray first: it is drawn while the settings file
    // is still being read, before the window that follows is built.
    setupTrayIcon();
    ui->setupUi(this);
    setupUpdateService();
    startCrashReports();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    setAttribute(Qt::WA_TranslucentBackground);
    preferences = nullptr;

    appLockPage = new RnAppLockCtr(ui->widgetBase);
    webBlockPage = new RnWebBlockCtr(ui->widgetBase);
    // The Web Block page starts hidden: its list is built when first shown.
    webBlockPage->setFilterWhenShown(true);
    RnQuickAddURLCtr::instance()->setWebBlockCtr(webBlockPage);
    ui->verticalLayout_3->addWidget(webBlockPage);
    ui->verticalLayout_3->addWidget(appLockPage);
    showPage(ui->titbar->currentTab());

    // The browsers are looked for on a worker, and the host registered, once
    // events are handled: nothing before that uses them.
    QTimer::singleShot(0, this, [] { RnBrowserItemMgr::instance()->resetValueInBackground(); });

    // The lock engine asks for the own windows to close; the program closes
    // them from its own list, whatever the display server.
    connect(&KmLockSdkControl::shareControl(), &KmLockSdkControl::closeOwnWindowsRequested, &RnAppMgr::instance(),
            &RnAppMgr::closeOwnWindows, Qt::UniqueConnection);
    // The settings file is read ahead (main); until it has been, the tray
    // icon is drawn, and clicks and keys wait. So do the end signals: they
    // are taken below.
    RnPreferences::handleEventsUntilReadAhead();
    auto *model = new RnPreferences(true);
    model->loadPreferencesFromFile(RnProductInfo::configFilePath());
    setPreferences(model);

    // SIGTERM and SIGINT end the program as Quit does, without the password;
    // during the first run they only close the dialog, which ends it unsaved.
    connect(&KmPlatform::power(), &KmPlatform::KmPowerEvents::terminateRequested, this, [this](int) {
        if (!initialised) {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
            return;
        }
        IKmSentryService::EndSentry();
        RnAppMgr::instance().quitApp();
    });

    if (!preferences->hasPassword()) {
        hide();
        // Nothing is locked before a password exists: the lock engine's
        // closing of the own windows (idle time, inactivity) leaves the
        // dialog open; only the user or an end signal ends it.
        setApplicationIcon();
        RnPasswordSetWndCtr *dialog = RnPasswordSetWndCtr::instance();
        RnAppMgr::instance().setKeptOpen(dialog, true);
        dialog->exec();
        RnAppMgr::instance().setKeptOpen(dialog, false);
        if (!preferences->hasPassword()) {
            // Nothing is saved; the policies this run changed are put back.
            IKmLogConfig::Printf("no password set, leaving");
            restoreChangedPolicies(m_policiesAtStart);
            setTrayVisible(false);
            m_firstRunAborted = true;
            return;
        }
        show();
    }

    setupMenu();
    updateToggleTexts();
    connect(&idleTimer, &QTimer::timeout, this, &Corvanta::timeOutAction);
    setupConnections();
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &) {
        sessionEnding();
    });

    KmLockSdkControl::shareControl().option()->setSupportBroserList(watchedBrowsers());
    RnChangeNotifier::notify(RnMessageStatus);

    retranslateMainMenu();
    retranslateTrayMenu();
    RnPolicyTools::instance().start();
    // Without a notification area the program would be out of reach: the
    // main window opens (behind the password) instead of hiding in it.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        IKmLogConfig::Printf("no system tray available: the main window opens instead");
        if (!isVisible())
            QTimer::singleShot(0, this, [this] { showMainWindow(); });
    }
    initialised = true;
    releaseFreedMemory();
    IKmLogConfig::Printf("main window: start-up done");
}

Corvanta::~Corvanta()
{
    // The tasks point into the model's plans and the control borrows its
    // options: both let go before the model is deleted.
    KmLockSdkControl::shareControl().taskMgr().clearTask();
    KmLockSdkControl::shareControl().setOption(nullptr);
    RnPolicyTools::instance().stop();
    RnPasswordEnterWndCtr::instance()->setPreferences(nullptr);
    RnChangeNotifier::setPreferences(nullptr);
    if (RnAppMgr::instance().mainWindow() == this)
        RnAppMgr::instance().setMainWindow(nullptr);

    delete appLockPage;
    delete webBlockPage;
    delete preferencesWindow;
    delete scheduleWindow;
    delete preferences;
    delete trayIcon;
    delete ui;
}

RnTitleBar *Corvanta::titleBar() const
{
    return ui->titbar;
}

void Corvanta::setPreferences(RnPreferences *model)
{
    RnPreferences *old = preferences;
    preferences = model;
    KmLockSdkControl &control = KmLockSdkControl::shareControl();
    if (model) {
        control.setOption(model->lockSdkOption());
        model->lockSdkOption()->setSupportBroserList(watchedBrowsers());
    } else {
        control.setOption(nullptr);
    }

    RnPasswordEnterWndCtr::instance()->setPreferences(model);
    appLockPage->setPreferences(model);
    RnPasswordSetWndCtr::setInstancePreferences(model);
    if (preferencesWindow)
        preferencesWindow->setPreferences(model);
    webBlockPage->setPreferences(model);
    RnChangeNotifier::setPreferences(model);
    RnCheckExtensionWndCtr::setInstancePreferences(model);
    logPreferences(model);

    if (old != model)
        delete old;
}

void Corvanta::logPreferences(RnPreferences *p)
{
    if (!p) {
        IKmLogConfig::Printf("Preferences is NULL");
    } else {
        IKmLogConfig::Printf("Enable AppBlock:%s", boolText(p->enableAppLock()));
        IKmLogConfig::Printf("Enable WebBlock:%s", boolText(p->enableWebBlock()));
        const KmLockSdkOption *option = p->lockSdkOption();
        IKmLogConfig::Printf("Leve PC Enable:%s", boolText(option->leavePCHide()));
        // The time is logged only when the option is on, so a missing line means the option is
        // off.
        if (option->leavePCHide())
            IKmLogConfig::Printf("Leve PC Time:%d", int(option->leavePCHideTime()));
        IKmLogConfig::Printf("Uactive Hide Enable:%s", boolText(option->unactiveNeedHide()));
        if (option->unactiveNeedHide())
            IKmLogConfig::Printf("Uactive Hide Time:%d", int(option->unactiveHideTime()));
        // The temporary byte array lives until the end of the full statement, so its pointer is
        // valid for the whole call.
        if (!p->redirectUrl().isEmpty())
            IKmLogConfig::Printf("redirectUrl:%s", p->redirectUrl().toString().toUtf8().constData());
        IKmLogConfig::Printf("BlockPornType:%d", p->blockPornType());
        IKmLogConfig::Printf("Launch StartUp Enable:%s", boolText(p->isAutoRun()));
        if (KmPlan *plan = p->planManager()->planAtIndex(0)) {
            // Rule 0 is logged as "false" and every other value as "true".
            IKmLogConfig::Printf("WebBlock Block All:%s",
                                 boolText(plan->webItemsMgrCfg().blockRule() != 0));
            KmScheduleGroup &schedule = plan->regularSchedule();
            for (int i = 0; i < schedule.countOfItems(); ++i) {
                if (KmScheduleItem *item = schedule.itemAtIndex(i))
                    IKmLogConfig::Printf("Timeschedule_%d:%s", i, item->title().toUtf8().constData());
            }
        }
    }

    const QByteArray user = qgetenv("USERNAME");
    // isNull() is true only for an unset variable; one that is set but empty is still logged, as
    // an empty name.
    if (!user.isNull()) {
        IKmLogConfig::Printf("user name =\"%s\"",
                             IKmStringHelper::ToUTF8String(QString::fromLocal8Bit(user)).c_str());
    }

    // Logged even for a null model. Only connected browsers get a line, so nothing between begin
    // and end means none is connected.
    IKmLogConfig::Printf("Extension Connecting begin");
    if (RnProductInfo::chromeConnected())
        IKmLogConfig::Printf("Chrome Extension Connecting");
    if (RnProductInfo::edgeConnected())
        IKmLogConfig::Printf("Edge Extension Connecting");
    if (RnProductInfo::braveConnected())
        IKmLogConfig::Printf("Brave Extension Connecting");
    if (RnProductInfo::firefoxConnected())
        IKmLogConfig::Printf("Firfox Extension Connecting");
    if (RnProductInfo::operaConnected())
        IKmLogConfig::Printf("Opera Extension Connecting");
    IKmLogConfig::Printf("Extension Connecting end");
}

// ---- pages and title bar ---------------------------------------------------

void Corvanta::showPage(int tab)
{
    // Tab 0 is the App Lock page and any other value shows Web Block. For tab 1 the first call
    // hides App Lock and the second gets false, which shows Web Block.
    appLockPage->setHidden(tab != 0);
    webBlockPage->setPageHidden(tab == 0);
}

void Corvanta::clickAppLock()
{
    if (ui->titbar->currentTab() != 0) {
        ui->titbar->setCurrentTab(0);
        showPage(0);
    }
}

void Corvanta::clickWebBLock()
{
    if (ui->titbar->currentTab() != 1) {
        ui->titbar->setCurrentTab(1);
        showPage(1);
    }
    // The check runs at most once per window. While web blocking is off the flag stays set, so a
    // later click with blocking on still triggers it.
    if (m_extensionCheckDue && preferences && preferences->enableWebBlock()) {
        m_extensionCheckDue = false;
        RnCheckExtensionWndCtr::instance()->autoShowCheck();
    }
}

void Corvanta::clickSchedule()
{
    if (!preferences)
        return;
    KmPlan *plan = preferences->planManager()->planAtIndex(0);
    if (!plan)
        return;
    if (!scheduleWindow)
        scheduleWindow = new RnScheduleWndCtr;
    // Set on every opening, not just on creation, because the group belongs to the current model's
    // plan and the model may have been replaced.
    scheduleWindow->setScheduleGroup(&plan->regularSchedule());
    scheduleWindow->showSchedule();
}

void Corvanta::clickPreferences()
{
    if (!preferencesWindow) {
        preferencesWindow = new RnPreferencesWndCtr;
        preferencesWindow->setPreferences(preferences);
    }
    preferencesWindow->showPreferences();
}

void Corvanta::clickMenu()
{
    // Opens near the top right corner: a window at (100, 50) that is 900 wide puts the menu at
    // (970, 115). popup() returns at once, without waiting for a choice.
    mainMenu.popup(QPoint(x() + width() - 30, y() + 65));
}

void Corvanta::clickMaxWindow()
{
    if (isMaximized()) {
        showNormal();
        // The panel in paintEvent starts at 14, so a margin of 15 leaves its one-pixel outline
        // uncovered.
        ui->verticalLayout->setContentsMargins(15, 15, 15, 17);
    } else {
        showMaximized();
        ui->verticalLayout->setContentsMargins(1, 1, 1, 1);
    }
}

// ---- window ----------------------------------------------------------------

void Corvanta::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Leaves 14 pixels free on every side: an 800 by 600 window gets a panel of 772 by 572.
    const QRect panel(14, 14, width() - 28, height() - 28);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(210, 210, 210));
    painter.drawRoundedRect(panel, 8, 8);
    QColor outline(50, 50, 50);
    // Alpha 50 of 255 makes the outline about 20 percent opaque. Fill and outline are drawn
    // separately so that each has only its own brush or pen.
    outline.setAlpha(50);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(panel, 8, 8);
}

void Corvanta::closeEvent(QCloseEvent *event)
{
    // Closing only hides the window and the program keeps running. Once it is hidden, runGuarded
    // asks for the password before showing it again or quitting from the menu.
    hide();
    event->ignore();
}

void Corvanta::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
}

bool Corvanta::nativeEvent(const QByteArray &, void *, qintptr *)
{
    // Suspend arrives through the platform's power events on this system.
    return false;
}

void Corvanta::changeEvent(QEvent *event)
{
    // During construction the menus may not be set up yet, so the event goes to the base class
    // instead. Afterwards it is handled here and not passed on.
    if (event->type() == QEvent::LanguageChange && initialised) {
        retranslateMainMenu();
        retranslateTrayMenu();
        return;
    }
    QMainWindow::changeEvent(event);
}

bool Corvanta::isWindowShown() const
{
    // A minimised window still counts as shown, because Qt reports it as visible.
    return !isHidden() && isVisible();
}

void Corvanta::runGuarded(std::function<void()> action)
{
    if (isWindowShown()) {
        action();
        return;
    }
    if (!preferences || !preferences->hasPassword()) {
        IKmLogConfig::Printf("no password set, guarded action ignored");
        return;
    }
    // The empty URL and null item mean the prompt is not about a particular application. The
    // action is captured by value, since the answer may come after this function has returned; a
    // refusal drops it.
    RnPasswordEnterWndCtr::instance()->showForApp(QUrl(), nullptr, [action](bool accepted) {
        if (accepted)
            action();
    });
}

void Corvanta::showMainWindow()
{
    // Tray clicks and meOtherAppRun both end up here, so either needs the password while the
    // window is hidden.
    runGuarded([this]() {
        showNormal();
        activateWindow();
    });
}

void Corvanta::setTrayVisible(bool visible)
{
    if (trayIcon)
        trayIcon->setVisible(visible);
}

Corvanta::SystemPolicies Corvanta::SystemPolicies::read()
{
    const auto browser = KmBrowserSetting::instance();
    SystemPolicies p;
    p.taskMgrEnabled = RnSystemTaskMgr::instance()->isTaskMgrEnabled();
    // restoreChangedPolicies relies on this order: Chrome, Edge, Firefox, Brave here, but Chrome,
    // Edge, Brave for guest mode. Index 2 therefore means a different browser in each array.
    p.incognitoAllowed[0] = browser->isChromeIncognitoAllowed();
    p.incognitoAllowed[1] = browser->isEdgeIncognitoAllowed();
    p.incognitoAllowed[2] = browser->isFirefoxIncognitoAllowed();
    p.incognitoAllowed[3] = browser->isBraveIncognitoAllowed();
    p.guestModeDisabled[0] = browser->isChromeGuestModeDisabled();
    p.guestModeDisabled[1] = browser->isEdgeGuestModeDisabled();
    p.guestModeDisabled[2] = browser->isBraveGuestModeDisabled();
    p.settingsPageHidden = browser->isSettingsPageHidden();
    return p;
}

void Corvanta::restoreChangedPolicies(const SystemPolicies &before)
{
    // Compares fresh values with the earlier ones and writes only the differences, so a policy
    // that did not change is not touched.
    const SystemPolicies now = SystemPolicies::read();
    const auto browser = KmBrowserSetting::instance();
    if (now.taskMgrEnabled != before.taskMgrEnabled)
        RnSystemTaskMgr::instance()->setTaskMgrEnabled(before.taskMgrEnabled);
    using PolicySetter = void (KmBrowserSetting::*)(bool);
    // The setters must stand in the order in which read() fills the array. If Edge's value was
    // true at start and is false now, i = 1 calls setEdgeIncognitoAllowed(true).
    const PolicySetter incognito[4] = {&KmBrowserSetting::setChromeIncognitoAllowed,
                                          &KmBrowserSetting::setEdgeIncognitoAllowed,
                                          &KmBrowserSetting::setFirefoxIncognitoAllowed,
                                          &KmBrowserSetting::setBraveIncognitoAllowed};
    for (int i = 0; i < 4; ++i) {
        if (now.incognitoAllowed[i] != before.incognitoAllowed[i])
            (browser.get()->*incognito[i])(before.incognitoAllowed[i]);
    }
    const PolicySetter guest[3] = {&KmBrowserSetting::setChromeGuestModeDisabled,
                                      &KmBrowserSetting::setEdgeGuestModeDisabled,
                                      &KmBrowserSetting::setBraveGuestModeDisabled};
    for (int i = 0; i < 3; ++i) {
        if (now.guestModeDisabled[i] != before.guestModeDisabled[i])
            (browser.get()->*guest[i])(before.guestModeDisabled[i]);
    }
    if (now.settingsPageHidden != before.settingsPageHidden)
        browser->setSettingsPageHidden(before.settingsPageHidden);
}

// ---- lock engine, power and browser marks ----------------------------------

void Corvanta::stopRunningAppMsg(const KmMonitorItem *item, const QString &path)
{
    // Only the path is captured for the later answer; the item is passed to the prompt and not
    // used after that.
    RnPasswordEnterWndCtr::instance()->showForApp(
        QUrl::fromLocalFile(path), item, [path](bool accepted) {
            if (!accepted)
                return;
            // The task is looked up when the answer arrives, not when the prompt opens, as the
            // task list may have changed in between.
            if (KmMonitorTask *task = firstTask())
                task->restoreApp(QUrl::fromLocalFile(path));
        });
}

void Corvanta::meOtherAppRun()
{
    showMainWindow();
}

void Corvanta::browserRun(const QString &appName, const QString &appPath)
{
    // Only Chrome also gets a running mark, which browserExit clears. A name outside the list
    // records nothing.
    if (appName == QLatin1String("chrome")) {
        RnProductInfo::setChromePath(appPath);
        RnProductInfo::setChromeRunning(true);
    } else if (appName == QLatin1String("msedge")) {
        RnProductInfo::setEdgePath(appPath);
    } else if (appName == QLatin1String("firefox")) {
        RnProductInfo::setFirefoxPath(appPath);
    } else if (appName == QLatin1String("opera")) {
        RnProductInfo::setOperaPath(appPath);
    } else if (appName == QLatin1String("brave")) {
        RnProductInfo::setBravePath(appPath);
    }
}

void Corvanta::browserExit(const QString &appName, const QString &)
{
    // The mark is Chrome's: other browsers ending leave it alone.
    if (appName == QLatin1String("chrome"))
        RnProductInfo::setChromeRunning(false);
}

void Corvanta::systemSuspending()
{
    if (preferences && preferences->enableAppLock()) {
        if (KmMonitorTask *task = firstTask())
            task->enumAllAndStop();
    }
    // Reached on every path, even with App Lock off or no task, and only after the applications
    // have been stopped.
    KmPlatform::power().suspendHandled();
}

void Corvanta::setupConnections()
{
    // Must run only once per window: Qt keeps duplicate connections, so a second call would make
    // each click run its slot twice.
    connect(trayIcon, &QSystemTrayIcon::activated, this, &Corvanta::activeTrayIcon);
    connect(ui->titbar, &RnTitleBar::clickAppLock, this, &Corvanta::clickAppLock);
    connect(ui->titbar, &RnTitleBar::clickWebBLock, this, &Corvanta::clickWebBLock);
    connect(ui->titbar, &RnTitleBar::clickSchedule, this, &Corvanta::clickSchedule);
    connect(ui->titbar, &RnTitleBar::clickPreferences, this, &Corvanta::clickPreferences);
    connect(ui->titbar, &RnTitleBar::clickMenu, this, &Corvanta::clickMenu);
    connect(ui->titbar, &RnTitleBar::clickMaxWindow, this, &Corvanta::clickMaxWindow);

    KmLockSdkControl &control = KmLockSdkControl::shareControl();
    connect(&control, &KmLockSdkControl::meOtherAppRun, this, &Corvanta::meOtherAppRun);
    connect(&control, &KmLockSdkControl::browserRun, this, &Corvanta::browserRun);
    connect(&control, &KmLockSdkControl::browserExit, this, &Corvanta::browserExit);

    KmPlatform::KmPowerEvents *power = &KmPlatform::power();
    connect(power, &KmPlatform::KmPowerEvents::suspending, this, &Corvanta::systemSuspending);
}

void Corvanta::sessionEnding()
{
    // Restores and saves without a password prompt and does not quit; ending the program is left
    // to the session.
    RnAppMgr::instance().restoreSystemAndSave();
}

// ---- tray and menus --------------------------------------------------------

void Corvanta::activeTrayIcon(QSystemTrayIcon::ActivationReason reason)
{
    // Trigger is a plain click; other kinds of activation do nothing here.
    if (reason == QSystemTrayIcon::Trigger)
        showMainWindow();
}

void Corvanta::menuActionQuit()
{
    runGuarded([]() {
        // Crash reporting ends before quitApp, in the same order as in the end-signal handler.
        IKmSentryService::EndSentry();
        RnAppMgr::instance().quitApp();
    });
}

void Corvanta::testSlot()
{
    qDebug() << "test";
}

void Corvanta::runningAppMessage(const QString &) {}

void Corvanta::timeOutAction()
{
    // Prints the time for debugging and changes no state.
    qDebug() << QDateTime::currentDateTime();
}

