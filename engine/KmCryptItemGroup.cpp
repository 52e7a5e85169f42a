#include "KmCryptItemGroup.h"

#include "KmMonitorItem.h"

#include <QString>
#include <QUrl>

#include <algorithm>

namespace Brimwold {

KmCryptItemGroup::KmCryptItemGroup() = default;

KmCryptItemGroup::~KmCryptItemGroup() = default;

void KmCryptItemGroup::moveTreeToThread(QThread *thread)
{
    moveToThread(thread);
    if (m_item)
        m_item->moveTreeToThread(thread);
}

void KmCryptItemGroup::AddItem(std::shared_ptr<IKmCryptItem> item)
{
    if (!item)
        return;
    m_itemList.push_back(std::move(item));
    // The item has to be in the list by now, because GetGroupName reads the front element. If that
    // is no web address, the name is empty and the monitor item gets an empty URL.
    if (!m_item) {
        const std::string name = GetGroupName();
        const QUrl url(QString::fromUtf8(name.data(), qsizetype(name.size())), QUrl::TolerantMode);
        m_item = std::make_shared<KmMonitorItem>(url, nullptr);
    }
}

int KmCryptItemGroup::GetItemCount() const
{
    return int(m_itemList.size());
}

KmCryptItemGroup::CryptItemType KmCryptItemGroup::GetType() const
{
    if (m_itemList.empty())
        return AppPath;
    // The number is carried over as it is, so both enums must use the same values.
    return CryptItemType(m_itemList.front()->ItemType());
}

std::string KmCryptItemGroup::GetGroupName() const
{
    if (m_itemList.empty() || m_itemList.front()->ItemType() != IKmCryptItem::WebUrl)
        return std::string();
    return m_itemList.front()->value();
}

std::string KmCryptItemGroup::GetKeyName() const
{
    return GetGroupName();
}

std::shared_ptr<KmMonitorItem> KmCryptItemGroup::GetMonitorItem()
{
    return m_item;
}

std::shared_ptr<const KmMonitorItem> KmCryptItemGroup::GetMonitorItem() const
{
    return m_item;
}

std::shared_ptr<IKmCryptItem> KmCryptItemGroup::GetItem(int)
{
    return nullptr;
}

std::shared_ptr<const IKmCryptItem> KmCryptItemGroup::GetItem(int) const
{
    return nullptr;
}

void KmCryptItemGroup::RemoveItem(std::shared_ptr<IKmCryptItem> item)
{
    // Compares pointers, not values; a null argument finds nothing because AddItem lets no null
    // in.
    const auto it = std::find(m_itemList.begin(), m_itemList.end(), item);
    if (it != m_itemList.end())
        m_itemList.erase(it);
}

void KmCryptItemGroup::RemoveItemAtIndex(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    m_itemList.erase(m_itemList.begin() + index);
}

void KmCryptItemGroup::encode() const
{
    encodeIntForKey(int(GetType()), "type");
    encodeArrayForKey("m_itemList", GetItemCount(), [this](int index, const char *key) {
        encodeObjectForKey(m_itemList[size_t(index)].get(), key);
    });
    if (m_item) {
        encodeObjectForKey(m_item.get(), "m_item");
    } else {
        // A group without monitor item stores an empty one.
        const KmMonitorItem empty;
        encodeObjectForKey(&empty, "m_item");
    }
}

void KmCryptItemGroup::decode()
{
    const auto type = IKmCryptItem::CryptItemType(decodeIntForKey("type"));
    decodeArrayForKey("m_itemList", [this, type](int, const char *key) {
        std::shared_ptr<IKmCryptItem> item = IKmCryptItem::MallocCryptItem(std::string(), type);
        if (!item)
            return;
        // The fields are read before AddItem, which may ask the item for its value().
        decodeObjectForKey(item.get(), key);
        AddItem(item);
    });
    // Replaces the monitor item that AddItem may have made, so the stored record is read into a
    // fresh one.
    m_item = std::make_shared<KmMonitorItem>();
    decodeObjectForKey(m_item.get(), "m_item");
}

} // namespace Brimwold
