/*
 * Owns a list of lock tasks: removing one stops and deletes it, and destroying the list deletes
 * those still in it.
 */
#include "KmMonitorTaskMgr.h"

#include "KmMonitorTask.h"

KmMonitorTaskMgr::KmMonitorTaskMgr() = default;

KmMonitorTaskMgr::~KmMonitorTaskMgr()
{
    qDeleteAll(m_tasks);
}

void KmMonitorTaskMgr::addTask(KmMonitorTask *task)
{
    if (task)
        m_tasks.append(task);
}

int KmMonitorTaskMgr::countOfTaskArray() const
{
    return int(m_tasks.size());
}

KmMonitorTask *KmMonitorTaskMgr::taskAtIndex(int index) const
{
    return index >= 0 && index < m_tasks.size() ? m_tasks.at(index) : nullptr;
}

void KmMonitorTaskMgr::removeTaskAtIndex(int index)
{
    if (index < 0 || index >= m_tasks.size())
        return;
    KmMonitorTask *task = m_tasks.at(index);
    // Stopped first, so that the monitor is told to drop this task's files while the task still
    // exists.
    task->stop();
    m_tasks.removeAt(index);
    delete task;
}

void KmMonitorTaskMgr::removeTask(KmMonitorTask *task)
{
    removeTaskAtIndex(int(m_tasks.indexOf(task)));
}

void KmMonitorTaskMgr::clearTask()
{
    // Runs backwards, so that a removal does not shift the indexes still to come.
    for (int i = int(m_tasks.size()) - 1; i >= 0; --i)
        removeTaskAtIndex(i);
}
