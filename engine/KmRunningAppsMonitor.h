#pragma once

#include "KmBackgroundTimer.h"
#include "KmLockSDKGlobal.h"
#include "KmOpenWatch.h"
#include "KmRunningApp.h"
#include "KmWindowService.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <atomic>

// The lock engine's view of the desktop: on each tick of its scan thread it
// lists the processes, groups them into running programs, watches the
// foreground window and reports every change as a signal. It decides nothing.
class KmRunningAppsMonitor : public QObject
{
    Q_OBJECT
public:
    // instance() and scanRunningApps() are exported although the class is
    // not: the main window's test drives a scan through the program's library.
    KMLOCKSDK_EXPORT static KmRunningAppsMonitor &instance();

    // Tests build their own monitor; the engine uses instance().
    KmRunningAppsMonitor();
    ~KmRunningAppsMonitor() override;

    void start();
    KMLOCKSDK_EXPORT void scanRunningApps();
    void restoreApp(const QUrl &url);
    void requestEnumAll()
    {
        m_enumAllPending = true;
        m_scanWanted = true;
    }
    KmRunningApp *selfApp() const { return m_selfApp; }
    void setForceBlockPath(const QString &path)
    {
        m_forceBlockPath = path;
        m_scanWanted = true;
    }
    KmRunningApp *appForPid(qint32 pid) const;
    QList<KmRunningApp *> apps() const { return m_apps; }
    bool isBrowserApp(const KmRunningApp &app) const;
    qint64 scanInterval() const { return m_scanTimer.interval(); }

    // The program files whose start should be seen at once, not only at the
    // next tick: an open of one starts a scan. Each owner (a lock task) names
    // its own; the watch covers them all. An empty list drops the owner's.
    void setWatchedPrograms(const void *owner, const QStringList &paths);
    QStringList watchedPrograms() const { return m_watched; }
    // How many of them are being watched (files that exist), once the scan
    // thread has taken the list.
    int watchedProgramFiles() const { return m_openWatch.watchedFileCount(); }

    static QString scanIntervalFilePath();
    static QString readFirstLine(const QString &path);

    // Not used by the engine.
    void stopScan();
    bool isScanRunning() const { return m_scanTimer.isRunning(); }
    void emitEnumAllNow();
    KmRunningApp *findAppByPath(const QString &path) const;
    KmRunningApp *findAppByExactPath(const QString &path) const;
    void setRestoredUrl(const QUrl &url);
    const QUrl *restoredUrl() const { return m_restoredUrl; }
    void dumpApps() const;
    bool guardUninstaller(qint32 pid, const QString &path);
    static QString localAppDataFolder(const QString &name);
    void emitNewAndGone(const QList<KmRunningApp *> &newApps, const QList<KmRunningApp *> &goneApps);
    void checkForeground();
    void emitRunningUnlessRestored(KmRunningApp &app);
    void emitTerminate(KmRunningApp &app);
    bool killIfConsole(KmRunningApp &app);
    // The ids of the processes this one descends from (init left out).
    static QSet<qint32> ownAncestors();
    // Whether pid is one of them, as they were at the first ask.
    bool isOwnAncestor(qint32 pid);

signals:
    void appRunning(KmRunningApp &app);
    void appActive(KmRunningApp &app);
    void appUnactive(KmRunningApp &app);
    void appTerminate(KmRunningApp &app);
    void enumAllApp(KmRunningApp &app);
    void meOtherAppRun();
    void needForceBlockApp(KmRunningApp &app);
    void browserRun(const QString &appName, const QString &appPath);
    void browserExit(const QString &appName, const QString &appPath);

public slots:
    void timeOutAction();
    void timeOutActionForGetSystemActive();
    // Watched program files were opened: a scan at once, until one shows a
    // process of each of them that this scan saw first.
    void programOpenedAction(const QStringList &files, bool rereadAll);

private:
    // The matched browser name (lower case), empty when not a listed browser.
    QString browserName(const KmRunningApp &app) const;
    bool isRestored(const KmRunningApp &app) const;
    void clearRestoredUrl();
    void deleteApp(KmRunningApp *app);
public:
    // The files the engine itself acts on when they run: the listed
    // browsers, the console programs while they may not run and the tools
    // that a policy turns off; watched for opens like the locked programs.
    // Each scan looks whether they changed; the lock task's timer too.
    void watchEngineFiles();

private:
    // Asked on the scan thread at each tick: whether a scan can find
    // anything new (a process made, ended or running another program, the
    // foreground moved, a request of the engine's own).
    bool tickHasWork();
    // Ends a desktop tool that a policy turns off (KmLockSdkControl), logged
    // once per program start; true when the program is such a tool.
    bool endIfPolicyTool(KmRunningApp &app);

    QList<KmRunningApp *> m_apps;
    // Works on the scan timer's thread; declared first, so that the thread
    // has ended when it goes.
    KmOpenWatch m_openWatch;
    KmBackgroundTimer m_scanTimer;
    QHash<const void *, QStringList> m_watchedBy;
    QStringList m_watched;
    QUrl *m_restoredUrl = nullptr;
    // How the last ended process of a program path was started.
    QHash<QString, KmPlatform::ProcessLaunch> m_endedLaunches;
    KmPlatform::WindowId m_lastForegroundWindow = 0;
    // KmRunningApp::hideSerial() at the last foreground check.
    quint64 m_hidesSeen = 0;
    bool m_enumAllPending = true;
    KmRunningApp *m_selfApp = nullptr;
    qint32 m_lastOtherInstancePid = 0;
    // The other copies' processes seen at the last scan.
    QSet<qint32> m_otherInstancePids;
    QSet<qint32> m_ancestors;
    bool m_ancestorsKnown = false;
    QString m_uninstallerPath;
    QString m_forceBlockPath;
    bool m_scanning = false;
    std::atomic<bool> m_scanWanted{true};
    // The folders of the running programs' files and of PATH, where an open
    // hints that a process became another program.
    void watchProgramFolders();
    QSet<QString> m_hintFolders;
    // Entries that got a process id in the last scan.
    QSet<const KmRunningApp *> m_gainedPid;
    QSet<const KmRunningApp *> m_policyToolsEnded;
    // What the engine's own watched files were made from.
    QStringList m_engineFilesBrowsers;
    bool m_engineFilesConsole = false;
    int m_engineFilesPolicy = -1;
};
