#pragma once

#include "KmItem.h"
#include "KmScheduleGroup.h"

#include <memory>

// The entry of every App Lock and Web Block list: an item with a schedule
// group of its own, used instead of the plan's regular schedule when
// useSelfSchedule is set. The group is made when it is first asked for
// through the non-const schedule(); until then the const accessors see an
// empty group and the record holds the empty group's bytes.
class KMLOCKSDK_EXPORT KmMonitorItem : public KmItem
{
    Q_OBJECT
public:
    KmMonitorItem(const QUrl &url, const QString *customName);
    KmMonitorItem();
    ~KmMonitorItem() override;

    KmScheduleGroup &schedule();
    const KmScheduleGroup &schedule() const;
    const KmScheduleGroup &scheduleConst() const;
    bool useSelfSchedule() const;
    void setUseSelfSchedule(bool use);
    // This object and the objects it owns to thread (see KmPlanMgr).
    void moveTreeToThread(QThread *thread);

protected:
    void encode() const override;
    void decode() override;
    // The item and its place in a list.
    size_t decodedFootprint() const override { return 400; }

private:
    static const KmScheduleGroup &emptySchedule();

    std::unique_ptr<KmScheduleGroup> m_schedule;
    bool m_useSelfSchedule;
};
