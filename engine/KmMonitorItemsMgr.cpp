#include "KmMonitorItemsMgr.h"

#include "KmConventions.h"
#include "KmCryptItemGroup.h"
#include "KmMonitorItem.h"

#include <QDir>
#include <QHash>

#include <iterator>

namespace {

std::string keyOf(KmItem &item)
{
    return item.key().toLocal8Bit().toStdString();
}

const QStringList &platformInstallMarkers()
{
    static const QStringList markers = KmPlatform::installFolderMarkers();
    return markers;
}

// Lower-cased, ending in one separator.
QString folderWithSeparator(const QString &folder)
{
    // The final separator keeps siblings apart: "c:\apps\foo\" does not occur in
    // "c:\apps\foobar\x.exe". An empty folder would give a lone separator, found in nearly every
    // path, so callers test directory() for empty first.
    QString text = folder.toLower();
    if (!text.endsWith(QLatin1Char('/')) && !text.endsWith(QLatin1Char('\\')))
        text += QDir::separator();
    return text;
}

// Whether a program item covers its whole install folder.
bool governsFolder(const QString &itemPath, const QStringList &installMarkers)
{
    // Both searches respect case, so callers pass the item's path as stored; a lower-cased one
    // would miss any marker with capitals.
    for (const QString &marker : installMarkers)
        if (itemPath.contains(marker, Qt::CaseSensitive))
            return !itemPath.contains(QLatin1String("Microsoft Office"), Qt::CaseSensitive);
    return false;
}

} // namespace

struct KmMonitorItemsMgr::PathIndex
{
    quint64 revision = 0;
    size_t size = 0;
    // Position in key order of the first item of each path (not in an
    // install folder).
    QHash<QString, int> exact;
    struct Folder
    {
        int position;
        QString textFolder; // the item's folder as text, lower case, with separator
        // Borrowed from the map: removing an item must change the revision or the count, so that
        // the index is rebuilt before this pointer is used again.
        const KmMonitorItem *item;
    };
    QList<Folder> folders;
    std::vector<const KmMonitorItem *> byPosition;
};

KmMonitorItemsMgr::KmMonitorItemsMgr() = default;

KmMonitorItemsMgr::~KmMonitorItemsMgr() = default;

void KmMonitorItemsMgr::addItem(KmMonitorItem *item)
{
    if (!item)
        return;
    std::shared_ptr<KmMonitorItem> owned(item);
    // emplace keeps the listed item; the new one goes with `owned`. A stored
    // list arrives in key order: the end is the place of each new key.
    const size_t before = m_items.size();
    m_items.emplace_hint(m_items.end(), keyOf(*item), owned);
    if (m_items.size() != before)
        ++m_revision;
}

int KmMonitorItemsMgr::countOfItems() const
{
    return int(m_items.size());
}

KmMonitorItem *KmMonitorItemsMgr::itemAtIndex(int index) const
{
    if (index < 0 || index >= countOfItems())
        return nullptr;
    return std::next(m_items.begin(), index)->second.get();
}

int KmMonitorItemsMgr::indexOfItem(const KmMonitorItem *item) const
{
    int index = 0;
    for (const auto &entry : m_items) {
        if (entry.second.get() == item)
            return index;
        ++index;
    }
    return -1;
}

QList<KmMonitorItem *> KmMonitorItemsMgr::items()
{
    QList<KmMonitorItem *> list;
    list.reserve(qsizetype(m_items.size()));
    for (const auto &entry : m_items)
        list.append(entry.second.get());
    return list;
}

void KmMonitorItemsMgr::removeItem(KmMonitorItem *item)
{
    if (!item)
        return;
    // The key is taken first: item may be the listed object itself.
    m_items.erase(keyOf(*item));
    ++m_revision;
}

void KmMonitorItemsMgr::removeItemAtIndex(int index)
{
    if (KmMonitorItem *item = itemAtIndex(index))
        removeItem(item);
}

void KmMonitorItemsMgr::removeItems(const std::vector<KmMonitorItem *> &items)
{
    // All keys before the first deletion, so later elements are not read
    // after an earlier one deleted them.
    std::vector<std::string> keys;
    keys.reserve(items.size());
    for (KmMonitorItem *item : items) {
        if (item)
            keys.push_back(keyOf(*item));
    }
    for (const std::string &key : keys)
        m_items.erase(key);
    ++m_revision;
}

void KmMonitorItemsMgr::ClearItems()
{
    m_items.clear();
    ++m_revision;
}

const KmMonitorItem *KmMonitorItemsMgr::monitorItemWithUrl(const QUrl &url) const
{
    const auto it = m_items.find(url.toString().toLocal8Bit().toStdString());
    return it == m_items.end() ? nullptr : it->second.get();
}

const KmMonitorItem *KmMonitorItemsMgr::monitorItemWithPath(const QString &path) const
{
    for (const auto &entry : m_items) {
        KmMonitorItem *item = entry.second.get();
        if (!item->isWeb() && item->path().compare(path, Qt::CaseInsensitive) == 0)
            return item;
    }
    return nullptr;
}

const KmMonitorItem *KmMonitorItemsMgr::monitorItemForContainPath(const QString &path) const
{
    // The same answer as the walk below, without walking every item.
    if (!m_pathIndex || m_pathIndex->revision != m_revision || m_pathIndex->size != m_items.size()) {
        auto index = std::make_unique<PathIndex>();
        index->revision = m_revision;
        index->size = m_items.size();
        const QStringList &markers = platformInstallMarkers();
        int position = 0;
        for (const auto &entry : m_items) {
            const KmMonitorItem *item = entry.second.get();
            index->byPosition.push_back(item);
            const int at = position++;
            if (item->isWeb())
                continue;
            const QString itemPath = item->path();
            if (governsFolder(itemPath, markers))
                index->folders.append(PathIndex::Folder{
                    at, folderWithSeparator(itemPath.left(itemPath.lastIndexOf(QDir::separator()))), item});
            else
                index->exact.insert(itemPath.toLower(), qMin(at, index->exact.value(itemPath.toLower(), at)));
        }
        m_pathIndex = std::move(index);
    }
    const PathIndex &index = *m_pathIndex;
    const QString runningPath = path.toLower();
    const int exact = index.exact.value(runningPath, -1);
    for (const PathIndex::Folder &folder : index.folders) {
        if (exact >= 0 && folder.position > exact)
            break;
        if (!runningPath.contains(folder.textFolder))
            continue;
        const QString dir = folder.item->directory();
        if (!dir.isEmpty() && runningPath.contains(folderWithSeparator(dir)))
            return folder.item;
    }
    return exact >= 0 ? index.byPosition[size_t(exact)] : nullptr;
}

const KmMonitorItem *KmMonitorItemsMgr::monitorItemForContainPath(const QString &path,
                                                                  const QStringList &installMarkers) const
{
    const QString runningPath = path.toLower();
    for (const auto &entry : m_items) {
        KmMonitorItem *item = entry.second.get();
        if (item->isWeb())
            continue;
        const QString itemPath = item->path();
        if (!governsFolder(itemPath, installMarkers)) {
            if (runningPath == itemPath.toLower())
                return item;
            continue;
        }
        // The folder itself and its subfolders, not a sibling that begins
        // with the same name. The text test comes first: directory() asks
        // the file system.
        if (!runningPath.contains(folderWithSeparator(itemPath.left(itemPath.lastIndexOf(QDir::separator())))))
            continue;
        const QString folder = item->directory();
        if (!folder.isEmpty() && runningPath.contains(folderWithSeparator(folder)))
            return item;
    }
    return nullptr;
}

const KmMonitorItem *KmMonitorItemsMgr::monitorItemWithKeyword(const QString &keyword) const
{
    for (const auto &entry : m_items) {
        KmMonitorItem *item = entry.second.get();
        if (item->isWeb() && item->blockWithKeyword() && item->keyword() == keyword)
            return item;
    }
    return nullptr;
}

KmMonitorItemsMap *KmMonitorItemsMgr::ItemsMap()
{
    // The caller may change the map.
    ++m_revision;
    return &m_items;
}

const KmMonitorItemsMap *KmMonitorItemsMgr::GetItemsMapPtr() const
{
    return &m_items;
}

KmMonitorItemsMap KmMonitorItemsMgr::GetItemsMap() const
{
    return KmMonitorItemsMap();
}

void KmMonitorItemsMgr::encode() const
{
    // One walk of each map, in key order.
    auto item = m_items.begin();
    encodeArrayForKey("items", countOfItems(), [&](int, const char *key) {
        encodeObjectForKey(item->second.get(), key);
        ++item;
    });
    auto group = m_maps.begin();
    encodeArrayForKey("m_maps", ItemGroupCount(), [&](int, const char *key) {
        encodeObjectForKey(group->second.get(), key);
        ++group;
    });
}

void KmMonitorItemsMgr::decode()
{
    decodeArrayForKey("items", [this](int, const char *key) {
        auto *item = new KmMonitorItem();
        if (decodeObjectForKey(item, key))
            addItem(item);
        else
            delete item;
    });
    decodeArrayForKey("m_maps", [this](int, const char *key) {
        auto group = std::make_shared<Brimwold::KmCryptItemGroup>();
        if (decodeObjectForKey(group.get(), key) && group->GetItemCount() > 0)
            AddItemGroup(group);
    });
}

void KmMonitorItemsMgr::moveTreeToThread(QThread *thread)
{
    moveToThread(thread);
    for (const auto &entry : m_items)
        entry.second->moveTreeToThread(thread);
    for (const auto &entry : m_maps)
        entry.second->moveTreeToThread(thread);
}

void KmMonitorItemsMgr::AddItemGroup(std::shared_ptr<Brimwold::KmCryptItemGroup> group)
{
    if (!group)
        return;
    const std::string key = group->GetKeyName();
    m_maps.emplace(key, std::move(group));
}

void KmMonitorItemsMgr::ClearGroupItems()
{
    m_maps.clear();
}

std::shared_ptr<Brimwold::KmCryptItemGroup> KmMonitorItemsMgr::FindItemGroupForKey(const std::string &key)
{
    const auto it = m_maps.find(key);
    return it == m_maps.end() ? nullptr : it->second;
}

KmCryptItemGroupMap *KmMonitorItemsMgr::ItemGroup()
{
    return &m_maps;
}

int KmMonitorItemsMgr::ItemGroupCount() const
{
    return int(m_maps.size());
}

std::shared_ptr<const Brimwold::KmCryptItemGroup> KmMonitorItemsMgr::ItemGroupAtIndex(int index) const
{
    if (index < 0 || index >= ItemGroupCount())
        return nullptr;
    return std::next(m_maps.begin(), index)->second;
}

std::shared_ptr<Brimwold::KmCryptItemGroup> KmMonitorItemsMgr::ItemGroupAtIndex(int)
{
    return nullptr;
}

void KmMonitorItemsMgr::RemoveGroupItem(std::shared_ptr<const Brimwold::KmCryptItemGroup> group)
{
    if (group)
        m_maps.erase(group->GetKeyName());
}

void KmMonitorItemsMgr::RemoveGroupItems(const std::vector<std::shared_ptr<const Brimwold::KmCryptItemGroup>> &groups)
{
    for (const auto &group : groups)
        RemoveGroupItem(group);
}

std::shared_ptr<Brimwold::KmCryptItemGroup> KmMonitorItemsMgr::FindItemGroupWithAppPath(const std::string &)
{
    return nullptr;
}

std::shared_ptr<Brimwold::KmCryptItemGroup> KmMonitorItemsMgr::FindItemGroupWithKeyWord(const std::string &)
{
    return nullptr;
}

std::shared_ptr<Brimwold::KmCryptItemGroup> KmMonitorItemsMgr::FindItemGroupWithUrl(const std::string &)
{
    return nullptr;
}

std::shared_ptr<Brimwold::KmCryptItemGroup> KmMonitorItemsMgr::SearchItemGroup(const std::string &)
{
    return nullptr;
}
