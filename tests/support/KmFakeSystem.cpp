/*
 * Answers process and window queries from in-memory lists that the test fills, and keeps public
 * records of the kills, hides, restores and starts asked of it. Actions change the same lists that
 * the queries read, so a hidden window or a started program shows in the next answer. Windows
 * refer to processes by pid alone, and removing a process leaves its windows in place.
 */
#include "KmFakeSystem.h"

#include "KmConventions.h"

KmFakeSystem::KmFakeSystem()
    : m_selfPid(KmPlatform::currentProcessId())
{
}

KmFakeSystem::~KmFakeSystem() = default;

void KmFakeSystem::addProcess(qint32 pid, const QString &path, quint64 startTime)
{
    // Keeps one entry per pid. Without a given start time the first process gets 1001 and the next
    // 1002, so a pid added twice looks like a reused one.
    removeProcess(pid);
    m_processes.append(Process{pid, path, startTime ? startTime : ++m_nextStart});
}

void KmFakeSystem::removeProcess(qint32 pid)
{
    for (int i = 0; i < m_processes.size(); ++i) {
        if (m_processes[i].pid == pid) {
            m_processes.removeAt(i);
            return;
        }
    }
}

void KmFakeSystem::clearProcesses()
{
    m_processes.clear();
}

void KmFakeSystem::addWindow(KmPlatform::WindowId id, qint32 pid, bool visible)
{
    m_windows.append(Window{id, pid, visible, 0, QString()});
}

void KmFakeSystem::addChildWindow(KmPlatform::WindowId id, KmPlatform::WindowId parent, bool visible)
{
    // The pid is copied from the parent now, so the parent must be added first; an unknown parent
    // gives pid 0.
    m_windows.append(Window{id, windowPid(parent), visible, parent, QString()});
}

void KmFakeSystem::setWindowTitle(KmPlatform::WindowId id, const QString &title)
{
    for (Window &w : m_windows)
        if (w.id == id)
            w.title = title;
}

void KmFakeSystem::clearRecords()
{
    kills.clear();
    hides.clear();
    restores.clear();
    starts.clear();
}

bool KmFakeSystem::windowVisible(KmPlatform::WindowId id) const
{
    for (const Window &w : m_windows)
        if (w.id == id)
            return w.visible;
    return false;
}

bool KmFakeSystem::listProcesses(QList<KmPlatform::ProcessEntry> &out)
{
    // Failed calls count too, and out is emptied before the failure check, so no stale entries are
    // left in it.
    ++listCalls;
    out.clear();
    if (m_listFails)
        return false;
    for (const Process &p : m_processes)
        out.append(KmPlatform::ProcessEntry{p.pid, p.path});
    return true; // a list that worked, even an empty one
}

quint64 KmFakeSystem::processStartTime(qint32 pid)
{
    for (const Process &p : m_processes)
        if (p.pid == pid)
            return p.startTime;
    return 0;
}

bool KmFakeSystem::terminateProcess(qint32 pid, quint64 startTime)
{
    for (const Process &p : m_processes) {
        // Both values must match, as a pid can be reused: once pid 7 with start 1001 is replaced
        // by one with 1002, a kill for (7, 1001) answers false and is not recorded.
        if (p.pid == pid && p.startTime == startTime) {
            kills.append(pid);
            if (m_killRemoves)
                removeProcess(pid);
            // Has to return at once, because removeProcess() may have changed the list that this
            // loop walks.
            return true;
        }
    }
    return false;
}

bool KmFakeSystem::startProgram(const QString &path)
{
    starts.append(path);
    if (!m_startSucceeds)
        return false;
    addProcess(++m_nextPid, path);
    return true;
}

QList<KmPlatform::WindowId> KmFakeSystem::topLevelWindows()
{
    QList<KmPlatform::WindowId> ids;
    for (const Window &w : m_windows)
        if (!w.parent)
            ids.append(w.id);
    return ids;
}

QList<KmPlatform::WindowId> KmFakeSystem::childWindows(KmPlatform::WindowId window)
{
    QList<KmPlatform::WindowId> ids;
    // The first test keeps a query for window 0 from matching the top-level windows, whose parent
    // is 0.
    for (const Window &w : m_windows)
        if (w.parent && w.parent == window)
            ids.append(w.id);
    return ids;
}

// Writes to the same records as hideWindow() and restoreWindow(), even for an unknown id.
void KmFakeSystem::setMapped(KmPlatform::WindowId window, bool mapped)
{
    (mapped ? restores : hides).append(window);
    for (Window &w : m_windows)
        if (w.id == window)
            w.visible = mapped;
}

QString KmFakeSystem::windowTitle(KmPlatform::WindowId window)
{
    for (const Window &w : m_windows)
        if (w.id == window)
            return w.title;
    return QString();
}

QString KmFakeSystem::executablePath(qint32 pid)
{
    for (const Process &p : m_processes)
        if (p.pid == pid)
            return p.path;
    return QString();
}

qint32 KmFakeSystem::windowPid(KmPlatform::WindowId window)
{
    for (const Window &w : m_windows)
        if (w.id == window)
            return w.pid;
    return 0;
}

bool KmFakeSystem::isVisible(KmPlatform::WindowId window)
{
    return windowVisible(window);
}

void KmFakeSystem::hideWindow(KmPlatform::WindowId window)
{
    hides.append(window);
    for (Window &w : m_windows)
        if (w.id == window)
            w.visible = false;
}

void KmFakeSystem::restoreWindow(KmPlatform::WindowId window)
{
    restores.append(window);
    for (Window &w : m_windows)
        if (w.id == window)
            w.visible = true;
}
