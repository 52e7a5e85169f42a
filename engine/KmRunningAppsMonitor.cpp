#include "KmRunningAppsMonitor.h"

#include "IKmFileProvider.h"
#include "IKmLogConfig.h"
#include "KmCMDAppMgr.h"
#include "KmConventions.h"
#include "KmLockSdkControl.h"
#include "KmPlatformPaths.h"
#include "KmPlatform.h"
#include "KmProgramFiles.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTextStream>

using KmPlatform::WindowId;

KmRunningAppsMonitor &KmRunningAppsMonitor::instance()
{
    // Destroyed at exit, which stops the scan thread.
    static KmRunningAppsMonitor monitor;
    return monitor;
}

KmRunningAppsMonitor::KmRunningAppsMonitor()
    : QObject(nullptr)
    , m_scanTimer(300)
{
    connect(&m_scanTimer, SIGNAL(timeout()), this, SLOT(timeOutAction()));
    // A tick with nothing to do does not wake the GUI thread.
    m_scanTimer.setGate([this] { return tickHasWork(); });
    m_openWatch.moveToThread(&m_scanTimer);
    connect(&m_scanTimer, &QThread::started, &m_openWatch, &KmOpenWatch::attach, Qt::DirectConnection);
    connect(&m_scanTimer, &QThread::finished, &m_openWatch, &KmOpenWatch::detach, Qt::DirectConnection);
    connect(&m_openWatch, &KmOpenWatch::opened, this, &KmRunningAppsMonitor::programOpenedAction);
    const QString cfg = scanIntervalFilePath();
    if (IKmFileProvider::PathFileExist(cfg.toUtf8().toStdString())) {
        const int value = readFirstLine(cfg).toInt(nullptr, 10);
        if (value >= 10 && value <= 10000) {
            IKmLogConfig::Printf("KmRunningAppsMonitor use custom Time:%d", value);
            m_scanTimer.setInterval(value);
        }
    }
}

KmRunningAppsMonitor::~KmRunningAppsMonitor()
{
    delete m_restoredUrl;
    m_selfApp = nullptr;
    qDeleteAll(m_apps);
}

void KmRunningAppsMonitor::start()
{
    if (!m_scanTimer.isRunning())
        m_scanTimer.start(QThread::InheritPriority);
}

void KmRunningAppsMonitor::timeOutAction()
{
    scanRunningApps();
}

bool KmRunningAppsMonitor::tickHasWork()
{
    // Read at every tick, so that the folders' events do not pile up.
    if (m_openWatch.takeHint())
        KmPlatform::processes().recheckProgramLinks();
    if (m_scanWanted.exchange(false))
        return true;
    // Both are asked: each keeps its own marks up to date.
    const bool windows = KmPlatform::windows().foregroundMayHaveChanged();
    const bool processes = KmPlatform::processes().listMayHaveChanged();
    return windows || processes;
}

void KmRunningAppsMonitor::timeOutActionForGetSystemActive()
{
}

void KmRunningAppsMonitor::programOpenedAction(const QStringList &files, bool rereadAll)
{
    // The opener may be a process seen before that now runs the program.
    if (rereadAll)
        KmPlatform::processes().rereadAllPaths();
    scanRunningApps();
    QSet<QString> found;
    for (const KmRunningApp *app : qAsConst(m_gainedPid))
        found.insert(app->path());
    for (const QString &file : files)
        if (!found.contains(file))
            return;
    m_openWatch.settle();
}

void KmRunningAppsMonitor::setWatchedPrograms(const void *owner, const QStringList &paths)
{
    // The owner serves as a key and is not dereferenced; an empty list ends its share.
    if (paths.isEmpty())
        m_watchedBy.remove(owner);
    else
        m_watchedBy.insert(owner, paths);
    QStringList all;
    for (const QStringList &list : qAsConst(m_watchedBy))
        all += list;
    // Sorted and free of duplicates, the union compares equal whatever order the owners' lists
    // come in, and an unchanged union does not disturb the watches.
    all.sort();
    all.removeDuplicates();
    if (all == m_watched)
        return;
    m_watched = all;
    m_openWatch.setFiles(all);
}

void KmRunningAppsMonitor::watchEngineFiles()
{
    const KmLockSdkControl &control = KmLockSdkControl::shareControl();
    const KmLockSdkOption *option = control.option();
    const QStringList &browsers = option->supportBrowserList();
    const bool console = !option->enableCmd();
    const int policy = int(control.disabledPolicyTools());
    if (browsers == m_engineFilesBrowsers && console == m_engineFilesConsole && policy == m_engineFilesPolicy)
        return;
    m_engineFilesBrowsers = browsers;
    m_engineFilesConsole = console;
    m_engineFilesPolicy = policy;
    QStringList names;
    for (const QString &b : browsers)
        names += KmPlatform::browserProgramNames(b);
    if (console)
        names += KmPlatform::consoleProgramNames();
    QStringList files = KmPlatform::programFilesOnPath(names);
    if (policy & KmLockSdkControl::SystemMonitors)
        files += KmPlatform::systemMonitorPaths();
    if (policy & KmLockSdkControl::SystemSettings)
        files += KmPlatform::systemSettingsPaths();
    setWatchedPrograms(&m_engineFilesBrowsers, files);
}

QString KmRunningAppsMonitor::scanIntervalFilePath()
{
    const QString local = KmPlatform::localAppDataPath();
    // Creates the local data folder if needed, but not the RnCfg folder inside it.
    if (!QDir(local).exists())
        QDir().mkpath(local);
    return QDir::toNativeSeparators(QDir(local).filePath(QStringLiteral("RnCfg/c.cfg")));
}

QString KmRunningAppsMonitor::readFirstLine(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        qWarning() << "文件不存在:" << path;
        return QString();
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "无法打开文件:" << path;
        return QString();
    }
    QTextStream in(&file);
    const QString line = in.readLine();
    file.close();
    return line;
}

KmRunningApp *KmRunningAppsMonitor::appForPid(qint32 pid) const
{
    if (pid == 0)
        return nullptr;
    for (KmRunningApp *app : m_apps)
        if (app->hasPid(pid))
            return app;
    return nullptr;
}

QString KmRunningAppsMonitor::browserName(const KmRunningApp &app) const
{
    // A listed browser's Linux programs ("firefox-esr", "chromium") are
    // reported by the listed name.
    const QString name = app.appName();
    for (const QString &b : KmLockSdkControl::shareControl().option()->supportBrowserList()) {
        const QStringList programs = KmPlatform::browserProgramNames(b);
        if (programs.contains(name))
            return programs.first();
    }
    return QString();
}

bool KmRunningAppsMonitor::isBrowserApp(const KmRunningApp &app) const
{
    return !browserName(app).isEmpty();
}

bool KmRunningAppsMonitor::isRestored(const KmRunningApp &app) const
{
    // The comparison is exact, so the noted url has to equal the one fileUrl() builds from the
    // entry's path.
    return m_restoredUrl && *m_restoredUrl == app.fileUrl();
}

void KmRunningAppsMonitor::clearRestoredUrl()
{
    delete m_restoredUrl;
    m_restoredUrl = nullptr;
}

void KmRunningAppsMonitor::deleteApp(KmRunningApp *app)
{
    if (!app->endedLaunch().program.isEmpty()) {
        if (m_endedLaunches.size() >= 64)
            m_endedLaunches.clear();
        m_endedLaunches.insert(app->path(), app->endedLaunch());
    }
    m_apps.removeOne(app);
    m_policyToolsEnded.remove(app);
    m_gainedPid.remove(app);
    if (m_selfApp == app)
        m_selfApp = nullptr;
    delete app;
}

void KmRunningAppsMonitor::scanRunningApps()
{
    // A receiver that spins an event loop must not start a second scan.
    if (m_scanning)
        return;
    QList<KmPlatform::ProcessEntry> processes;
    if (!KmPlatform::processes().listProcesses(processes) || processes.isEmpty()) {
        // Treating every entry as gone would grant every program anew.
        qDebug("process list unavailable, scan skipped");
        return;
    }
    m_scanning = true;
    watchEngineFiles();

    const int previousCount = int(m_apps.size());
    QSet<KmRunningApp *> goneSet(m_apps.begin(), m_apps.end());
    QList<KmRunningApp *> newApps;
    KmRunningApp *forceApp = nullptr;
    const qint32 selfPid = KmPlatform::processes().currentPid();

    // First entry per exact path, and the install-folder entries, in list
    // order: the first entry in list order that takes a path wins.
    QHash<QString, int> exactIndex;
    QList<int> folderEntries;
    auto indexEntry = [&](int i) {
        KmRunningApp *app = m_apps.at(i);
        if (!exactIndex.contains(app->path()))
            exactIndex.insert(app->path(), i);
        if (app->hasStandardInstallPath())
            folderEntries.append(i);
    };
    for (int i = 0; i < m_apps.size(); ++i) {
        m_apps.at(i)->refreshInstallFolder();
        indexEntry(i);
    }
    QHash<KmRunningApp *, QSet<qint32>> seenPids;
    // Other copies of this program seen now; each process is told of once.
    QSet<qint32> otherInstances;
    m_gainedPid.clear();

    for (const KmPlatform::ProcessEntry &proc : processes) {
        const QString &path = proc.path;
        if (path.isEmpty())
            continue;
        int found = exactIndex.value(path, -1);
        for (int i : folderEntries) {
            if (found >= 0 && i > found)
                break;
            if (m_apps.at(i)->matchesRunningPath(path)) {
                found = i;
                break;
            }
        }
        KmRunningApp *app = nullptr;
        if (found >= 0) {
            app = m_apps.at(found);
            goneSet.remove(app);
            if (!app->hasPid(selfPid)) {
                if (!app->hasPid(proc.pid)) {
                    app->addPid(proc.pid);
                    m_gainedPid.insert(app);
                }
            } else if (!app->hasPid(proc.pid) && path == app->path() && !isOwnAncestor(proc.pid)) {
                otherInstances.insert(proc.pid);
                if (proc.pid != m_lastOtherInstancePid && !m_otherInstancePids.contains(proc.pid)) {
                    m_lastOtherInstancePid = proc.pid;
                    emit meOtherAppRun();
                }
            }
        } else {
            app = new KmRunningApp(path);
            m_apps.append(app);
            newApps.append(app);
            indexEntry(int(m_apps.size()) - 1);
            app->addPid(proc.pid);
            m_gainedPid.insert(app);
            const QString browser = browserName(*app);
            if (!browser.isEmpty() && !isRestored(*app))
                emit browserRun(browser, path);
        }
        if (app->hasPid(proc.pid))
            seenPids[app].insert(proc.pid);
        if (!m_selfApp && app->hasPid(selfPid))
            m_selfApp = app;
        if (!forceApp && !m_forceBlockPath.isEmpty() && path == m_forceBlockPath) {
            m_forceBlockPath.clear();
            forceApp = app;
        }
    }

    // Ids that are no longer seen may be reused by unrelated processes.
    m_otherInstancePids = otherInstances;
    for (KmRunningApp *app : qAsConst(m_apps))
        if (!goneSet.contains(app))
            app->retainPids(seenPids.value(app));

    // Tools that a policy turns off end when first seen, unreported.
    for (KmRunningApp *app : QList<KmRunningApp *>(newApps))
        if (endIfPolicyTool(*app))
            newApps.removeOne(app);

    if (previousCount > 0) {
        QList<KmRunningApp *> gone;
        for (KmRunningApp *app : qAsConst(m_apps))
            if (goneSet.contains(app))
                gone.append(app);
        emitNewAndGone(newApps, gone);
        for (KmRunningApp *app : qAsConst(gone))
            deleteApp(app);
    }

    if (m_enumAllPending) {
        emitEnumAllNow();
        m_enumAllPending = false;
    }

    if (forceApp)
        emit needForceBlockApp(*forceApp);

    checkForeground();
    watchProgramFolders();
    m_scanning = false;
}

void KmRunningAppsMonitor::watchProgramFolders()
{
    QSet<QString> folders;
    for (const KmRunningApp *app : qAsConst(m_apps)) {
        const QString path = app->path();
        const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
        if (cut > 0)
            folders.insert(path.left(cut));
    }
    static const QStringList onPath =
        QString::fromLocal8Bit(qgetenv("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &folder : onPath)
        folders.insert(folder);
    if (folders == m_hintFolders)
        return;
    m_hintFolders = folders;
    m_openWatch.setHintFolders(QStringList(folders.begin(), folders.end()));
}

void KmRunningAppsMonitor::emitNewAndGone(const QList<KmRunningApp *> &newApps,
                                          const QList<KmRunningApp *> &goneApps)
{
    for (KmRunningApp *app : newApps)
        emitRunningUnlessRestored(*app);
    for (KmRunningApp *app : goneApps)
        emitTerminate(*app);
}

void KmRunningAppsMonitor::emitRunningUnlessRestored(KmRunningApp &app)
{
    if (isRestored(app)) {
        // One noted url covers one start; the next start of the same program is reported as usual.
        clearRestoredUrl();
        return;
    }
    emit appRunning(app);
}

void KmRunningAppsMonitor::emitTerminate(KmRunningApp &app)
{
    emit appTerminate(app);
    const QString browser = browserName(app);
    if (!browser.isEmpty())
        emit browserExit(browser, app.path());
}

bool KmRunningAppsMonitor::killIfConsole(KmRunningApp &app)
{
    if (KmLockSdkControl::shareControl().option()->enableCmd() || !KmCMDAppMgr::instance().isCmdApp(app.path()))
        return false;
    // The terminal the program was started from is left alone.
    app.terminateAllBut(ownAncestors());
    return true;
}

QSet<qint32> KmRunningAppsMonitor::ownAncestors()
{
    KmPlatform::KmProcessService &ps = KmPlatform::processes();
    QSet<qint32> ancestors;
    qint32 pid = ps.currentPid();
    while ((pid = ps.parentProcessId(pid)) > 1 && !ancestors.contains(pid))
        ancestors.insert(pid);
    return ancestors;
}

bool KmRunningAppsMonitor::isOwnAncestor(qint32 pid)
{
    // The copy that waits for this one in a terminal is no second start.
    if (!m_ancestorsKnown) {
        m_ancestors = ownAncestors();
        m_ancestorsKnown = true;
    }
    return m_ancestors.contains(pid);
}

bool KmRunningAppsMonitor::endIfPolicyTool(KmRunningApp &app)
{
    if (app.isSelf() || !KmLockSdkControl::shareControl().isDisabledPolicyTool(app.path()))
        return false;
    // The set limits the log to one line per entry, while the ending below is repeated at each
    // call.
    if (!m_policyToolsEnded.contains(&app)) {
        m_policyToolsEnded.insert(&app);
        IKmLogConfig::Printf("Policy Tool End:%s", app.name().toUtf8().constData());
    }
    app.terminateAll();
    return true;
}

void KmRunningAppsMonitor::checkForeground()
{
    KmPlatform::KmWindowService &ws = KmPlatform::windows();
    const quint64 hidesSeen = m_hidesSeen;
    m_hidesSeen = KmRunningApp::hideSerial();
    WindowId w = ws.foregroundWindow();
    // A window manager may go on naming a window it has iconified.
    if (w && !ws.isVisible(w))
        w = 0;
    // A window manager iconifies later: a window hidden since the last check
    // may still be in front. It counts as away, so that the check that finds
    // it in front again takes it for having come to the front.
    if (w && m_hidesSeen != hidesSeen) {
        const KmRunningApp *app = appForPid(ws.windowPid(w));
        if (app && app->lastHideSerial() > hidesSeen)
            w = 0;
    }
    if (w == m_lastForegroundWindow)
        return;
    KmRunningApp *current = w ? appForPid(ws.windowPid(w)) : nullptr;
    KmRunningApp *previous = m_lastForegroundWindow ? appForPid(ws.windowPid(m_lastForegroundWindow)) : nullptr;
    if (current) {
        current->setLastActiveWindow(w);
        if (current != previous && !killIfConsole(*current) && !endIfPolicyTool(*current))
            emit appActive(*current);
    }
    if (previous && previous != current)
        emit appUnactive(*previous);
    m_lastForegroundWindow = w;
}

void KmRunningAppsMonitor::emitEnumAllNow()
{
    // Iterates a copy, so the loop is not upset if a receiver causes the list to change.
    const QList<KmRunningApp *> copy = m_apps;
    for (KmRunningApp *app : copy)
        emit enumAllApp(*app);
}

void KmRunningAppsMonitor::restoreApp(const QUrl &url)
{
    const QString path = QDir::toNativeSeparators(url.toLocalFile());
    if (KmRunningApp *app = findAppByExactPath(path)) {
        app->setGranted(true);
        app->restoreWindow();
        return;
    }
    setRestoredUrl(url);
    // Started again as it was started when it was ended, else bare.
    const KmPlatform::ProcessLaunch launch = m_endedLaunches.take(path);
    KmPlatform::KmProcessService &ps = KmPlatform::processes();
    if (!(launch.program.isEmpty() ? ps.startProgram(path) : ps.startLaunch(launch))) {
        // Nothing will start: the next start of this program is not let through.
        IKmLogConfig::Printf("restore start failed:%s", path.toUtf8().constData());
        clearRestoredUrl();
    }
}

void KmRunningAppsMonitor::stopScan()
{
    m_scanTimer.exit();
    // Waits for the scan thread to end before the entries go.
    m_scanTimer.wait();
    // Called from a receiver during a scan, this leaves the entries alone, because the scan still
    // uses them. A later call or the destructor frees them.
    if (m_scanning)
        return;
    m_selfApp = nullptr;
    qDeleteAll(m_apps);
    m_apps.clear();
    m_policyToolsEnded.clear();
}

KmRunningApp *KmRunningAppsMonitor::findAppByPath(const QString &path) const
{
    // The first entry in list order wins, and for an install-folder entry a file anywhere in its
    // folder tree matches. Use findAppByExactPath() where the program itself is meant.
    for (KmRunningApp *app : m_apps)
        if (app->matchesRunningPath(path))
            return app;
    return nullptr;
}

KmRunningApp *KmRunningAppsMonitor::findAppByExactPath(const QString &path) const
{
    for (KmRunningApp *app : m_apps)
        if (app->path() == path)
            return app;
    return nullptr;
}

void KmRunningAppsMonitor::setRestoredUrl(const QUrl &url)
{
    delete m_restoredUrl;
    m_restoredUrl = new QUrl(url);
}

void KmRunningAppsMonitor::dumpApps() const
{
    qDebug("开始遍历---------------");
    for (int i = 0; i < m_apps.size(); ++i)
        qDebug("%d、%s", i, m_apps.at(i)->path().toUtf8().constData());
    qDebug("结束遍历----------------");
}

bool KmRunningAppsMonitor::guardUninstaller(qint32 pid, const QString &path)
{
    // The path is worked out once, from the folder of the own program's entry. Until a scan has
    // found that entry, the method returns false.
    if (m_uninstallerPath.isEmpty() && m_selfApp && QFileInfo::exists(m_selfApp->path())) {
        m_uninstallerPath = QDir::toNativeSeparators(QFileInfo(m_selfApp->path()).absolutePath())
                            + QDir::separator() + QStringLiteral("unins000.exe");
    }
    if (m_uninstallerPath.isEmpty() || path != m_uninstallerPath)
        return false;
    KmPlatform::KmProcessService &ps = KmPlatform::processes();
    const quint64 start = ps.processStartTime(pid);
    if (start && ps.terminateProcess(pid, start))
        qDebug("Terminate success");
    // True says that the path matched, not that the process was ended.
    return true;
}

QString KmRunningAppsMonitor::localAppDataFolder(const QString &name)
{
    // Builds the path without creating the folder, unlike scanIntervalFilePath().
    return QDir::toNativeSeparators(QDir(KmPlatform::localAppDataPath()).filePath(name));
}
