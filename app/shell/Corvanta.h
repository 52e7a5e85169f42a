#pragma once

#include <QMainWindow>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>

class KmMonitorItem;
class QAction;
class RnAppLockCtr;
class RnPreferences;
class RnPreferencesWndCtr;
class RnScheduleWndCtr;
class RnTitleBar;
class RnWebBlockCtr;

namespace Ui {
class CorvantaClass;
}

// The main window and the controller of the shell: pages, windows, the
// current preferences model, the tray icon and the lock-engine events.
class Corvanta : public QMainWindow
{
    Q_OBJECT

public:
    explicit Corvanta(QWidget *parent = nullptr);
    ~Corvanta() override;

    // Takes ownership; the previous model is deleted after the new one is
    // lent to the lock engine and handed to every window.
    void setPreferences(RnPreferences *preferences);
    RnPreferences *currentPreferences() const { return preferences; }
    void logPreferences(RnPreferences *preferences);

    // The first run was left without a password: the program must end.
    bool firstRunAborted() const { return m_firstRunAborted; }

    QSystemTrayIcon *systemTrayIcon() const { return trayIcon; }
    QMenu *trayMenu() const;
    QMenu *mainMenuWidget();
    RnTitleBar *titleBar() const;
    RnAppLockCtr *appLockCtr() const { return appLockPage; }
    RnWebBlockCtr *webBlockCtr() const { return webBlockPage; }

public slots:
    void showMainWindow();
    void setTrayVisible(bool visible);
    void testSlot();
    void runningAppMessage(const QString &path);
    void stopRunningAppMsg(const KmMonitorItem *item, const QString &path);
    void menuActionShowLog();
    void menuActionExportCfg();
    void menuActionImportCfg();
    void menuActionGuid();
    void menuActionFaq();
    void menuActionSupport();
    void menuActionUpdate();
    void menuActionAbout();
    void menuActionQuit();
    void menuActionEnableAppLock();
    void menuActionEnableWebBlock();
    void menuActionCheckExtensions();
    void menuActionQuickAddUrls();
    void activeTrayIcon(QSystemTrayIcon::ActivationReason reason);
    void clickAppLock();
    void clickWebBLock();
    void clickSchedule();
    void clickPreferences();
    void clickMenu();
    void clickMaxWindow();
    void showLogFile();
    void languageMenuAction();
    void timeOutAction();
    void meOtherAppRun();
    void browserRun(const QString &appName, const QString &appPath);
    void browserExit(const QString &appName, const QString &appPath);

    // The system is about to sleep.
    void systemSuspending();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
    void changeEvent(QEvent *event) override;

private:
    void setupUpdateService();
    void startCrashReports();
    void setupTrayIcon();
    void setupMenu();
    void updateToggleTexts();
    void retranslateMainMenu();
    void retranslateTrayMenu();
    void setupConnections();
    void sessionEnding();
    // The policy values as this run found them; a first run that ends
    // without a password puts back only those it changed.
    struct SystemPolicies {
        bool taskMgrEnabled = true;
        bool incognitoAllowed[4] = {};
        bool guestModeDisabled[3] = {};
        bool settingsPageHidden = false;
        static SystemPolicies read();
    };
    void restoreChangedPolicies(const SystemPolicies &before);
    bool isWindowShown() const;
    // Runs at once while the window is shown; while it is hidden only after
    // the right password, and never while no password is set.
    void runGuarded(std::function<void()> action);
    void showPage(int tab);

    Ui::CorvantaClass *ui;
    RnAppLockCtr *appLockPage = nullptr;
    RnWebBlockCtr *webBlockPage = nullptr;
    RnPreferencesWndCtr *preferencesWindow = nullptr;
    RnScheduleWndCtr *scheduleWindow = nullptr;
    RnPreferences *preferences = nullptr;
    QSystemTrayIcon *trayIcon = nullptr;
    QMenu mainMenu;
    QMenu *languageMenu = nullptr;
    QTimer idleTimer;
    QAction *quitAction = nullptr;
    QAction *webBlockAction = nullptr;
    QAction *appLockAction = nullptr;
    QAction *quickAddAction = nullptr;
    bool initialised = false;
    bool m_extensionCheckDue = true;
    bool m_firstRunAborted = false;
    SystemPolicies m_policiesAtStart;
};
