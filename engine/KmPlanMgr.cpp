#include "KmPlanMgr.h"

#include "KmPlan.h"

KmPlanMgr::KmPlanMgr() = default;

KmPlanMgr::~KmPlanMgr()
{
    qDeleteAll(m_plans);
}

void KmPlanMgr::addPlan(KmPlan *plan)
{
    if (plan)
        m_plans.append(plan);
}

int KmPlanMgr::countOfPlanArray() const
{
    return int(m_plans.size());
}

KmPlan *KmPlanMgr::planAtIndex(int index) const
{
    if (index < 0 || index >= countOfPlanArray())
        return nullptr;
    return m_plans.at(index);
}

void KmPlanMgr::removePlanAtIndex(int index)
{
    if (index < 0 || index >= countOfPlanArray())
        return;
    // Pointers that callers got from planAtIndex() for this plan are invalid from here on.
    delete m_plans.takeAt(index);
}

void KmPlanMgr::appendPlansOf(KmPlanMgr &other)
{
    if (&other == this)
        return;
    m_plans.append(other.m_plans);
    other.m_plans.clear();
}

void KmPlanMgr::moveTreeToThread(QThread *thread)
{
    moveToThread(thread);
    for (KmPlan *plan : qAsConst(m_plans))
        plan->moveTreeToThread(thread);
}

void KmPlanMgr::removePlan(KmPlan *plan)
{
    // Compares addresses; a plan that is not in the list is left undeleted.
    const qsizetype index = m_plans.indexOf(plan);
    if (index >= 0)
        delete m_plans.takeAt(index);
}

void KmPlanMgr::encode() const
{
    encodeArrayForKey("planArray", countOfPlanArray(), [this](int index, const char *key) {
        encodeObjectForKey(m_plans.at(index), key);
    });
}

void KmPlanMgr::decode()
{
    decodeArrayForKey("planArray", [this](int, const char *key) {
        auto *plan = new KmPlan;
        // A plan that fails to decode stays out of the list, so list positions can differ from
        // stored indexes.
        if (decodeObjectForKey(plan, key))
            m_plans.append(plan);
        else
            delete plan;
    });
}
