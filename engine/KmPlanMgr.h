#pragma once

#include "KmCodeObject.h"
#include "KmLockSDKGlobal.h"

#include <QList>
#include <QObject>

class KmPlan;

// The owned plans; the programs use plan 0. Reading appends to the plans
// already held.
class KMLOCKSDK_EXPORT KmPlanMgr : public QObject, public KmCodeObject
{
    Q_OBJECT
public:
    KmPlanMgr();
    ~KmPlanMgr() override;

    // Takes ownership.
    void addPlan(KmPlan *plan);
    int countOfPlanArray() const;
    // Null for an index outside 0 to count - 1.
    KmPlan *planAtIndex(int index) const;
    void removePlanAtIndex(int index);
    void removePlan(KmPlan *plan);
    // Moves the plans of other to the end of these.
    void appendPlansOf(KmPlanMgr &other);
    // Moves the manager, its plans and every object they own to thread;
    // called on the thread they live in, for plans read on a worker before
    // another thread takes them.
    void moveTreeToThread(QThread *thread);

protected:
    void encode() const override;
    void decode() override;

private:
    QList<KmPlan *> m_plans;
};
