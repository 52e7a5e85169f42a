#include "KmRunningApp.h"

#include "IKmLogConfig.h"
#include "KmConventions.h"
#include "KmLockSdkControl.h"
#include "KmPlatform.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <climits>

using KmPlatform::WindowId;

KmRunningApp::KmRunningApp(const QString &path)
    : QObject(nullptr)
    , m_name(QFileInfo(path).fileName())
    , m_path(path)
{
    m_installPath = isStandardInstallPath(path);
    refreshInstallFolder();
}

// A copy takes no process ids, last window or timer. It serves as a description of the program:
// hiding or ending through it reaches no process.
KmRunningApp::KmRunningApp(const KmRunningApp &other)
    : QObject(nullptr)
    , m_name(other.m_name)
    , m_path(other.m_path)
    , m_granted(other.m_granted)
{
    m_installPath = other.m_installPath;
    refreshInstallFolder();
}

// The target keeps its own process ids, last window and timer; just the description and the unlock
// state change.
KmRunningApp &KmRunningApp::operator=(const KmRunningApp &other)
{
    m_name = other.m_name;
    m_path = other.m_path;
    m_installPath = other.m_installPath;
    m_granted = other.m_granted;
    refreshInstallFolder();
    return *this;
}

KmRunningApp::~KmRunningApp()
{
    stopUnactiveTimer();
}

QString KmRunningApp::appName() const
{
    QString n = m_name;
    return n.remove(QStringLiteral(".exe"));
}

void KmRunningApp::addPid(qint32 pid)
{
    if (m_startTimes.contains(pid))
        return;
    m_pids.append(pid);
    m_startTimes.insert(pid, KmPlatform::processes().processStartTime(pid));
}

void KmRunningApp::retainPids(const QSet<qint32> &seen)
{
    // Equal sizes mean equal sets only while seen is a subset of the ids held. scanRunningApps()
    // ensures this by collecting ids that hasPid() confirms.
    if (seen.size() == m_pids.size())
        return;
    QList<qint32> kept;
    kept.reserve(seen.size());
    for (qint32 pid : qAsConst(m_pids)) {
        if (seen.contains(pid))
            kept.append(pid);
        else
            m_startTimes.remove(pid);
    }
    m_pids = kept;
}

bool KmRunningApp::isSelf() const
{
    return m_startTimes.contains(KmPlatform::processes().currentPid());
}

// A marker counts anywhere in the path, not just at its start. The list is fetched once, at the
// first call.
bool KmRunningApp::isStandardInstallPath(const QString &path)
{
    static const QStringList markers = KmPlatform::installFolderMarkers();
    for (const QString &m : markers)
        if (path.contains(m))
            return true;
    return false;
}

void KmRunningApp::refreshInstallFolder()
{
    // Cleared first, so that a file that is gone leaves the folder empty and matchesRunningPath()
    // accepts the exact path alone.
    m_installFolder.clear();
    if (!m_installPath)
        return;
    const QFileInfo info(m_path);
    if (info.exists())
        m_installFolder = QDir::toNativeSeparators(info.absolutePath());
}

bool KmRunningApp::matchesRunningPath(const QString &runningPath) const
{
    if (runningPath == m_path)
        return true;
    // With the folder /opt/app, /opt/app/bin/x matches, while /opt/app2/x fails because the
    // character at position 8 is "2" and not a separator. The length test keeps that position in
    // range.
    if (m_installFolder.isEmpty())
        return false;
    // The folder and its subfolders, not a sibling folder with a longer name.
    return runningPath.size() > m_installFolder.size() && runningPath.startsWith(m_installFolder)
           && runningPath.at(m_installFolder.size()) == QDir::separator();
}

QList<WindowId> KmRunningApp::visibleWindows() const
{
    QList<WindowId> result;
    if (m_pids.isEmpty())
        return result;
    KmPlatform::KmWindowService &ws = KmPlatform::windows();
    for (WindowId w : ws.topLevelWindows()) {
        if (m_startTimes.contains(ws.windowPid(w)) && ws.isVisible(w))
            result.append(w);
    }
    return result;
}

int KmRunningApp::countVisibleWindows()
{
    m_visibleWindowCount = int(visibleWindows().size());
    return m_visibleWindowCount;
}

namespace {
// Windows hidden so far; GUI thread only.
quint64 g_hideSerial = 0;
} // namespace

quint64 KmRunningApp::hideSerial()
{
    return g_hideSerial;
}

void KmRunningApp::hideWindow(WindowId window)
{
    if (isSelf()) {
        if (QWidget *widget = QWidget::find(WId(window)))
            widget->close();
        return;
    }
    KmPlatform::windows().hideWindow(window);
    m_lastHideSerial = ++g_hideSerial;
}

void KmRunningApp::hideVisibleWindows()
{
    if (isSelf()) {
        emit KmLockSdkControl::shareControl().closeOwnWindowsRequested();
        return;
    }
    // Where its windows cannot be hidden (Wayland, no display), a program
    // ends instead, as on its start; the prompt starts it again.
    if (!m_pids.isEmpty() && !KmPlatform::windows().canHideWindowsOf(m_pids)) {
        IKmLogConfig::Printf(m_granted ? "Cannot Hide, Unlocked App End:%s" : "Cannot Hide, App End:%s",
                             m_name.toUtf8().constData());
        terminateAll();
        return;
    }
    for (WindowId w : visibleWindows())
        hideWindow(w);
}

void KmRunningApp::hideWindows()
{
    stopUnactiveTimer();
    hideVisibleWindows();
}

void KmRunningApp::terminateAll()
{
    terminateAllBut(QSet<qint32>());
}

void KmRunningApp::terminateAllBut(const QSet<qint32> &spared)
{
    KmPlatform::KmProcessService &ps = KmPlatform::processes();
    for (qint32 pid : QList<qint32>(m_pids)) {
        if (spared.contains(pid))
            continue;
        const quint64 start = m_startTimes.value(pid);
        // An ended process (or an id taken by another) is skipped silently.
        if (start == 0 || ps.processStartTime(pid) != start)
            continue;
        // Read before it ends, so that a start the password lets through
        // gets its arguments and folder back.
        if (m_endedLaunch.program.isEmpty()) {
            KmPlatform::ProcessLaunch launch = ps.processLaunch(pid);
            if (ps.processStartTime(pid) == start)
                m_endedLaunch = launch;
        }
        errno = 0;
        if (ps.terminateProcess(pid, start))
            qDebug("Terminate success");
        else
            qDebug("Terminate error:%ld", long(errno));
    }
}

void KmRunningApp::restoreWindow()
{
    if (m_lastActiveWindow)
        KmPlatform::windows().restoreWindow(m_lastActiveWindow);
}

void KmRunningApp::startUnactiveTimer()
{
    stopUnactiveTimer();
    const KmLockSdkOption *opt = KmLockSdkControl::shareControl().option();
    const bool self = isSelf();
    // Other programs need both the option and an unlocked state; the own program gets a timer in
    // every case.
    if (!((opt->unactiveNeedHide() && m_granted) || self))
        return;
    m_unactiveTimer = new QTimer(nullptr);
    // Minutes in 64 bits, kept within what a timer accepts.
    qint64 interval = qint64(opt->unactiveHideTime()) * 60000;
    // The own program waits five minutes at most: a setting of 10 minutes gives 600000 and is cut
    // to 300000, 2 minutes stay 120000, and with the option off it is 300000.
    if (self && (!opt->unactiveNeedHide() || interval > 300000))
        interval = 300000;
    // 40000 minutes would be 2400000000 ms, more than an int holds, and are cut to INT_MAX; a
    // negative setting becomes 0.
    interval = qBound(qint64(0), interval, qint64(INT_MAX));
    connect(m_unactiveTimer, SIGNAL(timeout()), this, SLOT(timeout()));
    m_unactiveTimer->start(int(interval));
}

void KmRunningApp::stopUnactiveTimer()
{
    if (!m_unactiveTimer)
        return;
    m_unactiveTimer->stop();
    delete m_unactiveTimer;
    m_unactiveTimer = nullptr;
}

int KmRunningApp::unactiveTimerInterval() const
{
    // This is the full interval, not the time left.
    return m_unactiveTimer && m_unactiveTimer->isActive() ? m_unactiveTimer->interval() : -1;
}

void KmRunningApp::timeout()
{
    stopUnactiveTimer();
    hideVisibleWindows();
    // Cleared after the hiding, because hideVisibleWindows() picks its log text by this flag.
    m_granted = false;
    IKmLogConfig::Printf("UnActive Time Out App Hide:%s", m_name.toUtf8().constData());
}

QString KmRunningApp::folderPath() const
{
    const QFileInfo info(m_path);
    return info.exists() ? QDir::toNativeSeparators(info.absolutePath()) : QString();
}

void KmRunningApp::hideChildWindows(WindowId window)
{
    for (WindowId c : KmPlatform::windows().childWindows(window))
        KmPlatform::windows().setMapped(c, false);
}

void KmRunningApp::showChildWindows(WindowId window)
{
    // Maps each child, also one that was unmapped before hideChildWindows() ran, as no earlier
    // state is kept.
    for (WindowId c : KmPlatform::windows().childWindows(window))
        KmPlatform::windows().setMapped(c, true);
}

void KmRunningApp::hideFirstChildWindow(WindowId window)
{
    const QList<WindowId> children = KmPlatform::windows().childWindows(window);
    if (!children.isEmpty())
        KmPlatform::windows().setMapped(children.first(), false);
}

QString KmRunningApp::selfModulePath()
{
    KmPlatform::KmProcessService &ps = KmPlatform::processes();
    return ps.executablePath(ps.currentPid());
}

void KmRunningApp::debugTest()
{
    qDebug("主窗口名字：%s", KmPlatform::windows().windowTitle(m_lastActiveWindow).toUtf8().constData());
    qDebug("%s 开测试", m_name.toUtf8().constData());
    // This changes the screen as well: the first child of the last active window is unmapped.
    hideFirstChildWindow(m_lastActiveWindow);
}
