#pragma once

#include "KmCodeObject.h"
#include "KmLockSDKGlobal.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <map>
#include <memory>
#include <string>
#include <vector>

class KmMonitorItem;
namespace Brimwold {
class KmCryptItemGroup;
}

// Items keyed by KmItem::key() in the local 8-bit code page; keys compare
// byte by byte.
using KmMonitorItemsMap = std::map<std::string, std::shared_ptr<KmMonitorItem>>;
// Crypt-item groups of the older item model, keyed by their GetKeyName().
using KmCryptItemGroupMap = std::map<std::string, std::shared_ptr<Brimwold::KmCryptItemGroup>>;

// One list of lockable things. It owns its items and keeps them sorted by key
// (the position in key order is the index everywhere), no two with one key.
//
// A list has no lock: every read and every change of a list happens on the
// GUI thread. Work done on another thread hands its results to the GUI
// thread, which then changes the list; a list read on another thread is
// handed over whole (moveTreeToThread) before the GUI thread first sees it.
class KMLOCKSDK_EXPORT KmMonitorItemsMgr : public QObject, public KmCodeObject
{
    Q_OBJECT
public:
    KmMonitorItemsMgr();
    ~KmMonitorItemsMgr() override;

    // Takes ownership. When an item with the same key is listed, the listed
    // one stays and the new one is deleted at once: do not use the pointer
    // after the call.
    void addItem(KmMonitorItem *item);
    int countOfItems() const;
    // Null for an index outside 0 to count - 1. Walks the list from its
    // start: a loop over the list goes over items() or the map instead.
    KmMonitorItem *itemAtIndex(int index) const;
    // Position of that very object, -1 when it is not listed.
    int indexOfItem(const KmMonitorItem *item) const;
    QList<KmMonitorItem *> items();

    // Removes and deletes the listed item whose key equals item's key.
    void removeItem(KmMonitorItem *item);
    // Nothing for an index outside 0 to count - 1.
    void removeItemAtIndex(int index);
    void removeItems(const std::vector<KmMonitorItem *> &items);
    void ClearItems();

    // Exact, case-sensitive lookup of the URL's text.
    const KmMonitorItem *monitorItemWithUrl(const QUrl &url) const;
    // First program item whose path equals path, case ignored.
    const KmMonitorItem *monitorItemWithPath(const QString &path) const;
    // The item that governs a running program with that path: a program in
    // an installed application's folder (one of the install-folder markers,
    // Microsoft Office excepted) covers every program of that folder and its
    // subfolders; any other program covers only its own path (case ignored).
    const KmMonitorItem *monitorItemForContainPath(const QString &path) const;
    // The same with the given install-folder markers.
    const KmMonitorItem *monitorItemForContainPath(const QString &path, const QStringList &installMarkers) const;
    // Changes with every addition and removal of an item.
    quint64 revision() const { return m_revision; }
    // Only items that block by keyword; there are none.
    const KmMonitorItem *monitorItemWithKeyword(const QString &keyword) const;

    KmMonitorItemsMap *ItemsMap();
    const KmMonitorItemsMap *GetItemsMapPtr() const;
    // An empty map.
    KmMonitorItemsMap GetItemsMap() const;

    // This object and the objects it owns to thread (see KmPlanMgr).
    void moveTreeToThread(QThread *thread);

protected:
    void encode() const override;
    void decode() override;

private:
    // The group is dropped when its key is present.
    void AddItemGroup(std::shared_ptr<Brimwold::KmCryptItemGroup> group);
    void ClearGroupItems();
    // Empty when the key is absent.
    std::shared_ptr<Brimwold::KmCryptItemGroup> FindItemGroupForKey(const std::string &key);
    KmCryptItemGroupMap *ItemGroup();
    int ItemGroupCount() const;
    std::shared_ptr<const Brimwold::KmCryptItemGroup> ItemGroupAtIndex(int index) const;
    std::shared_ptr<Brimwold::KmCryptItemGroup> ItemGroupAtIndex(int index);
    void RemoveGroupItem(std::shared_ptr<const Brimwold::KmCryptItemGroup> group);
    void RemoveGroupItems(const std::vector<std::shared_ptr<const Brimwold::KmCryptItemGroup>> &groups);
    std::shared_ptr<Brimwold::KmCryptItemGroup> FindItemGroupWithAppPath(const std::string &path);
    std::shared_ptr<Brimwold::KmCryptItemGroup> FindItemGroupWithKeyWord(const std::string &keyword);
    std::shared_ptr<Brimwold::KmCryptItemGroup> FindItemGroupWithUrl(const std::string &url);
    std::shared_ptr<Brimwold::KmCryptItemGroup> SearchItemGroup(const std::string &text);

    KmCryptItemGroupMap m_maps;
    KmMonitorItemsMap m_items;
    quint64 m_revision = 0;
    // The program items by lower-case path, made when first asked for after
    // a change of the list.
    struct PathIndex;
    mutable std::unique_ptr<PathIndex> m_pathIndex;

    friend class tst_KmMonitorItemsMgr;
};
