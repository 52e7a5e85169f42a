#include "KmMonitorItem.h"

namespace {

// Tells whether a stored schedule group holds any entry, without building one.
class ScheduleProbe : public KmCodeObject
{
public:
    bool hasItems = false;

protected:
    // Relies on a schedule group storing its first entry under this key.
    void decode() override { hasItems = containKey("items_0"); }
};

} // namespace

KmMonitorItem::KmMonitorItem(const QUrl &url, const QString *customName)
    : KmItem(url, customName), m_useSelfSchedule(false)
{
}

KmMonitorItem::KmMonitorItem() : m_useSelfSchedule(false) {}

KmMonitorItem::~KmMonitorItem() = default;

void KmMonitorItem::moveTreeToThread(QThread *thread)
{
    moveToThread(thread);
    if (m_schedule)
        m_schedule->moveTreeToThread(thread);
}

const KmScheduleGroup &KmMonitorItem::emptySchedule()
{
    static const KmScheduleGroup empty;
    return empty;
}

KmScheduleGroup &KmMonitorItem::schedule()
{
    if (!m_schedule)
        m_schedule = std::make_unique<KmScheduleGroup>();
    return *m_schedule;
}

const KmScheduleGroup &KmMonitorItem::schedule() const
{
    return m_schedule ? *m_schedule : emptySchedule();
}

const KmScheduleGroup &KmMonitorItem::scheduleConst() const
{
    return schedule();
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
    encodeObjectForKey(m_schedule ? m_schedule.get() : &emptySchedule(), "schedule");
}

void KmMonitorItem::decode()
{
    KmItem::decode();
    m_useSelfSchedule = decodeIntForKey("useSelfSchedule") != 0;
    // An existing group is filled in place, so references handed out by schedule() stay valid.
    if (m_schedule) {
        decodeObjectForKey(m_schedule.get(), "schedule");
        return;
    }
    // The record is read twice: the probe looks for a first entry, and only if there is one does
    // schedule() allocate a group to decode into.
    ScheduleProbe probe;
    if (decodeObjectForKey(&probe, "schedule") && probe.hasItems)
        decodeObjectForKey(&schedule(), "schedule");
}
