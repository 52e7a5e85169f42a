#include "KmScheduleGroup.h"

#include "KmScheduleItem.h"

KmScheduleGroup::KmScheduleGroup(QObject *parent) : QObject(parent) {}

KmScheduleGroup::~KmScheduleGroup()
{
    qDeleteAll(m_items);
}

void KmScheduleGroup::moveTreeToThread(QThread *thread)
{
    moveToThread(thread);
    for (KmScheduleItem *item : qAsConst(m_items))
        item->moveToThread(thread);
}

// Takes ownership, so an item must be added once and to one group only; null is ignored.
void KmScheduleGroup::addItem(KmScheduleItem *item)
{
    if (item)
        m_items.append(item);
}

int KmScheduleGroup::countOfItems() const
{
    return int(m_items.size());
}

KmScheduleItem *KmScheduleGroup::itemAtIndex(int index) const
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.at(index);
}

void KmScheduleGroup::removeItem(KmScheduleItem *item)
{
    const qsizetype at = m_items.indexOf(item);
    // A pointer that is not in the list is left undeleted.
    if (at < 0)
        return;
    m_items.removeAt(at);
    delete item;
}

void KmScheduleGroup::removeItemAtIndex(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    delete m_items.takeAt(index);
}

bool KmScheduleGroup::nowInSchedule() const
{
    for (const KmScheduleItem *item : m_items)
        if (item->nowInSchedule())
            return true;
    // An empty group is not in force.
    return false;
}

void KmScheduleGroup::encode() const
{
    encodeArrayForKey("items", int(m_items.size()), [this](int index, const char *key) {
        encodeObjectForKey(m_items.at(index), key);
    });
}

void KmScheduleGroup::decode()
{
    decodeArrayForKey("items", [this](int, const char *key) {
        auto *item = new KmScheduleItem(KmScheduleItem::Decoded{});
        if (decodeObjectForKey(item, key)) {
            // A record without entries leaves the item as a new one is.
            if (!item->m_timesFromRecord)
                item->takeTimesFromClock();
            m_items.append(item);
        } else {
            // Not yet in the list, so the group's destructor would not free it.
            delete item;
        }
    });
}
