#include "KmMonitorItem.h"

KmMonitorItem::KmMonitorItem(const QUrl &url, const QString *customName)
    : KmItem(url, customName), m_useSelfSchedule(false)
{
}

KmMonitorItem::KmMonitorItem() : m_useSelfSchedule(false) {}

KmMonitorItem::~KmMonitorItem() = default;

KmScheduleGroup &KmMonitorItem::schedule()
{
    return m_schedule;
}

const KmScheduleGroup &KmMonitorItem::schedule() const
{
    return m_schedule;
}

const KmScheduleGroup &KmMonitorItem::scheduleConst() const
{
    return m_schedule;
}

bool KmMonitorItem::useSelfSchedule() const
{
    return m_useSelfSchedule;
}

void KmMonitorItem::setUseSelfSchedule(bool use)
{
    m_useSelfSchedule = use;
}

void KmMonitorItem::encode() const
{
    KmItem::encode();
    encodeIntForKey(m_useSelfSchedule ? 1 : 0, "useSelfSchedule");
    encodeObjectForKey(&m_schedule, "schedule");
}

void KmMonitorItem::decode()
{
    KmItem::decode();
    m_useSelfSchedule = decodeIntForKey("useSelfSchedule") != 0;
    decodeObjectForKey(&m_schedule, "schedule");
}
