#pragma once

#include "IKmCryptItem.h"
#include "KmCodeObject.h"
#include "KmLockSDKGlobal.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

class KmMonitorItem;

namespace Brimwold {

// Crypt items of the older item model with the monitor item that stands for
// them. Only groups of web addresses can be read back.
class KMLOCKSDK_EXPORT KmCryptItemGroup : public QObject, public KmCodeObject
{
    Q_OBJECT
public:
    enum CryptItemType : int { AppPath = 0, WebUrl = 1, Keyword = 2 };

    KmCryptItemGroup();
    ~KmCryptItemGroup() override;

    // Appends the item; the first item of a group without monitor item
    // creates one for the URL of the group's name.
    void AddItem(std::shared_ptr<IKmCryptItem> item);
    int GetItemCount() const;
    CryptItemType GetType() const;
    // value() of the first item when it is a web address, else empty.
    std::string GetGroupName() const;
    std::string GetKeyName() const;

    std::shared_ptr<KmMonitorItem> GetMonitorItem();
    std::shared_ptr<const KmMonitorItem> GetMonitorItem() const;
    // Always an empty pointer.
    std::shared_ptr<IKmCryptItem> GetItem(int index);
    std::shared_ptr<const IKmCryptItem> GetItem(int index) const;

    // Erases the first element that is that very object.
    void RemoveItem(std::shared_ptr<IKmCryptItem> item);
    void RemoveItemAtIndex(int index);
    // This object and the objects it owns to thread (see KmPlanMgr).
    void moveTreeToThread(QThread *thread);

    void encode() const override;
    void decode() override;
    // The group and the monitor item it makes.
    size_t decodedFootprint() const override { return 500; }

private:
    std::vector<std::shared_ptr<IKmCryptItem>> m_itemList;
    std::shared_ptr<KmMonitorItem> m_item;
};

} // namespace Brimwold
