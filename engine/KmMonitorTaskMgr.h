#pragma once

#include "KmLockSDKGlobal.h"

#include <QList>
#include <QObject>

class KmMonitorTask;

// The owned list of lock tasks.
class KMLOCKSDK_EXPORT KmMonitorTaskMgr : public QObject
{
    Q_OBJECT
public:
    KmMonitorTaskMgr();
    // Deletes the remaining tasks without stopping them.
    ~KmMonitorTaskMgr() override;

    void addTask(KmMonitorTask *task);
    int countOfTaskArray() const;
    KmMonitorTask *taskAtIndex(int index) const;
    void removeTaskAtIndex(int index);
    void removeTask(KmMonitorTask *task);
    void clearTask();

private:
    QList<KmMonitorTask *> m_tasks;
};
