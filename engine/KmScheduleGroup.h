#pragma once

#include "KmCodeObject.h"
#include "KmLockSDKGlobal.h"

#include <QList>
#include <QObject>

class KmScheduleItem;

// An owned list of time windows; in force whenever any window is.
class KMLOCKSDK_EXPORT KmScheduleGroup : public QObject, public KmCodeObject
{
    Q_OBJECT
public:
    explicit KmScheduleGroup(QObject *parent = nullptr);
    ~KmScheduleGroup() override;

    void addItem(KmScheduleItem *item);
    int countOfItems() const;
    KmScheduleItem *itemAtIndex(int index) const;
    void removeItem(KmScheduleItem *item);
    void removeItemAtIndex(int index);
    bool nowInSchedule() const;
    // This object and the objects it owns to thread (see KmPlanMgr).
    void moveTreeToThread(QThread *thread);

protected:
    void encode() const override;
    void decode() override;

private:
    // Raw pointers that the group owns: the destructor and the remove methods delete them.
    QList<KmScheduleItem *> m_items;
};
