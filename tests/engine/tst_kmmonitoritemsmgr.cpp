#include "KmCryptItemGroup.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmTestEnv.h"
#include "KmTestRecord.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <utility>

namespace {

// The returned item has no owner until it is passed to a list; a null name means that none is
// given.
KmMonitorItem *webItem(const QString &url, const QString *name = nullptr)
{
    return new KmMonitorItem(QUrl(url), name);
}

// Collects the keys in list order, so comparing the result checks the sorting as well as the
// content.
QStringList keysOf(KmMonitorItemsMgr &mgr)
{
    QStringList keys;
    for (KmMonitorItem *item : mgr.items())
        keys << item->key();
    return keys;
}

// Creates the file and any missing parent folders, and returns whether it could be opened. An
// existing file is emptied, since write-only mode truncates it. The file closes when the function
// returns.
bool touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

class tst_KmMonitorItemsMgr : public QObject
{
    Q_OBJECT

private slots:
    void keyOrder_data();
    void keyOrder();
    void duplicateAddDeletesNewItem();
    void removal();
    void lookups();
    void containPath_data();
    void containPath();
    void containPathFollowsChanges();
    void decodeAppends();
    void olderGroupsMoveWithTheList();
    void readListsWriteBackTheirBytes();
    void roundTripKeepsGroups();
    void emptyGroupWritesEmptyMonitorItem();
    void currentItemsMgr_data();
    void currentItemsMgr();
    void configRoundTrip();
};

void tst_KmMonitorItemsMgr::keyOrder_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");
    // Keys sort by byte value: A (0x41) comes before a (0x61), and a before b (0x62).
    QTest::newRow("case") << QStringList{"http://x/b", "http://x/A", "http://x/a"}
                          << QStringList{"http://x/A", "http://x/a", "http://x/b"};
    // The shortest key is a prefix of the others and comes first; then 0 (0x30) sorts before b
    // (0x62).
    QTest::newRow("prefix first") << QStringList{"http://x/ab", "http://x/a", "http://x/a0"}
                                  << QStringList{"http://x/a", "http://x/a0", "http://x/ab"};
    // UTF-8 bytes of é (0xC3 0xA9) sort after every ASCII byte.
    QTest::newRow("bytes above 0x7F") << QStringList{QString::fromUtf8("http://x/\xc3\xa9"), "http://x/z", "http://x/~"}
                                      << QStringList{"http://x/z", "http://x/~", QString::fromUtf8("http://x/\xc3\xa9")};
}

void tst_KmMonitorItemsMgr::keyOrder()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);
    KmMonitorItemsMgr mgr;
    for (const QString &url : added)
        mgr.addItem(webItem(url));
    QCOMPARE(keysOf(mgr), expected);
    // Position and item must agree in both directions once the items are sorted.
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(mgr.indexOfItem(mgr.itemAtIndex(i)), i);

    // The stored order is the key order.
    KmMonitorItemsMgr copy;
    kmDecode(kmEncode(mgr), copy);
    QCOMPARE(keysOf(copy), expected);
}

void tst_KmMonitorItemsMgr::duplicateAddDeletesNewItem()
{
    KmMonitorItemsMgr mgr;
    const QString first = QStringLiteral("first");
    const QString second = QStringLiteral("second");
    KmMonitorItem *listed = webItem("http://example.com/", &first);
    mgr.addItem(listed);
    // Same key but another name, so the name check at the end shows which of the two stayed.
    QPointer<KmMonitorItem> dup = webItem("http://example.com/", &second);
    mgr.addItem(dup);
    // The list took over the item and deleted it at once, so a caller must not use a pointer after
    // addItem unless it knows that the key was free.
    QVERIFY(dup.isNull());
    QCOMPARE(mgr.countOfItems(), 1);
    QCOMPARE(mgr.itemAtIndex(0), listed);
    QCOMPARE(listed->name(), first);
}

void tst_KmMonitorItemsMgr::removal()
{
    KmMonitorItemsMgr mgr;
    QPointer<KmMonitorItem> a = webItem("http://x/a");
    QPointer<KmMonitorItem> b = webItem("http://x/b");
    QPointer<KmMonitorItem> c = webItem("http://x/c");
    mgr.addItem(a);
    mgr.addItem(b);
    mgr.addItem(c);

    // Out of range: nothing.
    mgr.removeItemAtIndex(-1);
    // Three items give valid indexes 0 to 2, so 3 is the first one past the end.
    mgr.removeItemAtIndex(3);
    QCOMPARE(mgr.countOfItems(), 3);
    QCOMPARE(mgr.itemAtIndex(-1), nullptr);
    QCOMPARE(mgr.itemAtIndex(3), nullptr);

    // A different object with the same key removes the listed one only.
    KmMonitorItem other(QUrl("http://x/b"), nullptr);
    // indexOfItem compares objects and does not find this one, although its key is listed;
    // removeItem goes by key.
    QCOMPARE(mgr.indexOfItem(&other), -1);
    mgr.removeItem(&other);
    QVERIFY(b.isNull());
    QCOMPARE(mgr.countOfItems(), 2);
    // This object lives on the stack, so the list must delete its own item and leave the argument
    // alone.
    QCOMPARE(other.key(), QStringLiteral("http://x/b"));
    // The key is no longer listed, so a second call removes nothing.
    mgr.removeItem(&other);
    QCOMPARE(mgr.countOfItems(), 2);

    // With b gone the list is a, c, so index 1 is c.
    mgr.removeItemAtIndex(1);
    QVERIFY(c.isNull());
    // The same listed item twice is removed once, and not read after.
    mgr.removeItems({a.data(), a.data()});
    QVERIFY(a.isNull());
    QCOMPARE(mgr.countOfItems(), 0);

    QPointer<KmMonitorItem> d = webItem("http://x/d");
    mgr.addItem(d);
    mgr.ClearItems();
    QVERIFY(d.isNull());
    QCOMPARE(mgr.countOfItems(), 0);
}

void tst_KmMonitorItemsMgr::lookups()
{
    QTemporaryDir dir;
    const QString exe = dir.filePath("Tools/Tool.exe");
    QVERIFY(touch(exe));
    KmMonitorItemsMgr mgr;
    mgr.addItem(webItem("http://example.com/Path"));
    mgr.addItem(new KmMonitorItem(QUrl::fromLocalFile(exe), nullptr));

    QVERIFY(mgr.monitorItemWithUrl(QUrl("http://example.com/Path")));
    // Lookup by URL is case-sensitive, whereas the lookup by path below finds the program from an
    // upper-cased path.
    QCOMPARE(mgr.monitorItemWithUrl(QUrl("http://example.com/path")), nullptr);
    // A key starting with file: sorts before one starting with http:, so the program is at index 0
    // although it was added second.
    QCOMPARE(mgr.monitorItemWithUrl(QUrl::fromLocalFile(exe)), mgr.itemAtIndex(0));

    QCOMPARE(mgr.monitorItemWithPath(QDir::toNativeSeparators(exe).toUpper()), mgr.itemAtIndex(0));
    QCOMPARE(mgr.monitorItemWithPath(QString()), nullptr);
    // The word occurs in a listed URL, but the keyword lookup does not search inside URLs.
    QCOMPARE(mgr.monitorItemWithKeyword(QStringLiteral("example")), nullptr);
    QCOMPARE(mgr.GetItemsMapPtr()->size(), size_t(2));
}

void tst_KmMonitorItemsMgr::containPath_data()
{
    QTest::addColumn<QString>("running"); // relative to the temporary folder
    QTest::addColumn<bool>("upperCase");
    QTest::addColumn<bool>("windowsMarkers");
    QTest::addColumn<QString>("expected"); // file name of the governing item, or empty

    QTest::newRow("own path") << "Program Files/App/app.exe" << false << false << "app.exe";
    // In an install folder an item also covers other programs beside it. The running program need
    // not exist: other.exe is never created by the test.
    QTest::newRow("same folder") << "Program Files/App/other.exe" << false << false << "app.exe";
    // Coverage reaches down into subfolders, and the upper-cased path shows that letter case is
    // ignored.
    QTest::newRow("subfolder, other case") << "Program Files/App/Sub/helper.exe" << true << false << "app.exe";
    // AppX begins with App, so the comparison has to end at a folder boundary and not merely match
    // leading characters.
    QTest::newRow("sibling folder") << "Program Files/AppX/x.exe" << false << false << "";
    // This program lies above the App folder, and coverage goes down from an item's folder, not
    // up.
    QTest::newRow("parent folder") << "Program Files/top.exe" << false << false << "";
    QTest::newRow("office: own path") << "Program Files/Microsoft Office/word.exe" << true << false << "word.exe";
    // Microsoft Office is treated differently from other folders under Program Files: word.exe
    // matches its own path but does not cover excel.exe beside it.
    QTest::newRow("office: same folder") << "Program Files/Microsoft Office/excel.exe" << false << false << "";
    // An item whose file is missing covers neither its folder nor, in the next row, its own path.
    QTest::newRow("deleted file: same folder") << "Program Files/Gone/other.exe" << false << false << "";
    QTest::newRow("deleted file: own path") << "Program Files/Gone/gone.exe" << false << false << "";
    // Desktop is not an install folder, so tool.exe is matched by its own path alone.
    QTest::newRow("elsewhere: own path") << "Desktop/tool.exe" << true << false << "tool.exe";
    QTest::newRow("elsewhere: same folder") << "Desktop/other.exe" << false << false << "";
    // The running path is empty here, and neither web item may match it, not even the one with
    // Program Files in its URL.
    QTest::newRow("web items skipped") << "" << false << false << "";
    // With the Windows markers no Linux path is an install folder.
    QTest::newRow("windows markers: own path") << "Program Files/App/app.exe" << false << true << "app.exe";
    // The markers end in a backslash, which these slash-separated paths do not contain, so only a
    // match on the item's own path is left.
    QTest::newRow("windows markers: same folder") << "Program Files/App/other.exe" << false << true << "";
}

void tst_KmMonitorItemsMgr::containPath()
{
    QFETCH(QString, running);
    QFETCH(bool, upperCase);
    QFETCH(bool, windowsMarkers);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    KmMonitorItemsMgr mgr;
    for (const char *locked : {"Program Files/App/app.exe", "Program Files/Microsoft Office/word.exe",
                               "Program Files/Gone/gone.exe", "Desktop/tool.exe"}) {
        const QString path = dir.filePath(QString::fromLatin1(locked));
        QVERIFY(touch(path));
        mgr.addItem(new KmMonitorItem(QUrl::fromLocalFile(path), nullptr));
    }
    // Deleted after the item was added, so the lookup has to go by the disk as it is now and not
    // as it was when the item was created.
    QVERIFY(QFile::remove(dir.filePath("Program Files/Gone/gone.exe")));
    mgr.addItem(webItem("http://example.com/"));
    mgr.addItem(webItem("http://example.com/Program Files/"));

    // An empty cell has to stay an empty path; joined to the temporary folder it would name that
    // folder instead.
    QString path = running.isEmpty() ? QString() : QDir::toNativeSeparators(dir.filePath(running));
    if (upperCase)
        path = path.toUpper();
    const QStringList windows{"Program Files\\", "Program Files (x86)\\", "AppData\\Local\\",
                              "SteamLibrary\\", "Riot Games\\", "League of Legends\\"};
    // Without the second argument the lookup uses its default markers, under which Program Files
    // counts as an install folder.
    const KmMonitorItem *item = windowsMarkers ? mgr.monitorItemForContainPath(path, windows)
                                               : mgr.monitorItemForContainPath(path);
    if (expected.isEmpty()) {
        QCOMPARE(item, nullptr);
    } else {
        QVERIFY(item);
        // The four locked programs have different file names, so the name alone identifies the
        // item.
        QCOMPARE(QFileInfo(const_cast<KmMonitorItem *>(item)->path()).fileName(), expected);
    }
}

// Lookups between changes of the list answer for the list as it is now.
void tst_KmMonitorItemsMgr::containPathFollowsChanges()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString app = dir.filePath("Program Files/App/app.exe");
    const QString tool = dir.filePath("Desktop/tool.exe");
    QVERIFY(touch(app));
    QVERIFY(touch(tool));
    const QString helper = QDir::toNativeSeparators(dir.filePath("Program Files/App/Sub/helper.exe"));
    KmMonitorItemsMgr mgr;
    // Asking the empty list first means that a remembered miss would give a wrong answer once the
    // item is added.
    QCOMPARE(mgr.monitorItemForContainPath(tool), nullptr);
    mgr.addItem(new KmMonitorItem(QUrl::fromLocalFile(tool), nullptr));
    QCOMPARE(mgr.monitorItemForContainPath(tool), mgr.itemAtIndex(0));
    QCOMPARE(mgr.monitorItemForContainPath(helper), nullptr);
    // The helper has just been looked up without a result; the new item must cover it from now on.
    mgr.addItem(new KmMonitorItem(QUrl::fromLocalFile(app), nullptr));
    QVERIFY(mgr.monitorItemForContainPath(helper));
    QCOMPARE(const_cast<KmMonitorItem *>(mgr.monitorItemForContainPath(helper))->path(), QDir::toNativeSeparators(app));
    // Removing the item deletes it, so a pointer returned by a lookup is valid only while its item
    // stays listed.
    mgr.removeItem(const_cast<KmMonitorItem *>(mgr.monitorItemForContainPath(helper)));
    QCOMPARE(mgr.monitorItemForContainPath(helper), nullptr);
    QVERIFY(mgr.monitorItemForContainPath(tool));
    mgr.ClearItems();
    QCOMPARE(mgr.monitorItemForContainPath(tool), nullptr);
}

// A list inside a stored record writes back the same bytes, also once the
// array it was read from is gone, and two reads into one list keep their order.
void tst_KmMonitorItemsMgr::readListsWriteBackTheirBytes()
{
    KmMonitorItemsConfig stored;
    for (int i = 0; i < 50; ++i)
        stored.blackItemsMgr()->addItem(webItem(QStringLiteral("http://site%1.example/").arg(i)));
    stored.whiteItemsMgr()->addItem(webItem("http://white.example/"));
    const QByteArray bytes = kmEncode(stored);

    KmMonitorItemsConfig untouched;
    kmDecode(bytes, untouched);
    QCOMPARE(kmEncode(untouched), bytes);
    QCOMPARE(untouched.blackItemsMgr()->countOfItems(), 50);
    QCOMPARE(untouched.whiteItemsMgr()->itemAtIndex(0)->url(), QUrl("http://white.example/"));
    QCOMPARE(kmEncode(untouched), bytes);

    // Read from an array that is gone before the lists are used.
    KmMonitorItemsConfig fromArray;
    {
        const QByteArray input(bytes.constData(), bytes.size());
        QVERIFY(kmDecodeRecord(input, fromArray));
    }
    QCOMPARE(fromArray.blackItemsMgr()->countOfItems(), 50);
    QCOMPARE(kmEncode(fromArray), bytes);

    KmMonitorItemsConfig more;
    more.blackItemsMgr()->addItem(webItem("http://site1.example/")); // listed first, stays
    const quint64 before = more.blackItemsMgr()->revision();
    kmDecode(bytes, more);
    QVERIFY(more.blackItemsMgr()->revision() != before);
    KmMonitorItemsConfig other;
    other.blackItemsMgr()->addItem(webItem("http://zzz.example/"));
    kmDecode(kmEncode(other), more);
    QCOMPARE(more.blackItemsMgr()->countOfItems(), 51);
    QVERIFY(more.blackItemsMgr()->monitorItemWithUrl(QUrl("http://zzz.example/")));
}

void tst_KmMonitorItemsMgr::decodeAppends()
{
    const QString firstName = QStringLiteral("first");
    const QString secondName = QStringLiteral("second");
    const QString presentName = QStringLiteral("present");
    KmMonitorItem first(QUrl("http://x/b"), &firstName);
    KmMonitorItem second(QUrl("http://x/b"), &secondName);
    KmMonitorItem third(QUrl("http://x/c"), nullptr);
    // Shares its key with the item that is in the list before decoding.
    KmMonitorItem clash(QUrl("http://x/a"), &secondName);

    Brimwold::KmCryptItemGroup urlGroup;
    urlGroup.AddItem(Brimwold::IKmCryptItem::MallocCryptItem("http://old.example/", Brimwold::IKmCryptItem::WebUrl));
    Brimwold::KmCryptItemGroup appGroup;
    appGroup.AddItem(std::make_shared<Brimwold::KmCryptItemApp>("C:\\Apps\\tool.exe"));
    Brimwold::KmCryptItemGroup emptyGroup;

    const KmTestRecord stored([&](const KmTestRecord &r) {
        r.putObject("items_0", first);
        r.putInt("items_1", 7); // not an object
        r.putObject("items_2", second);
        r.putObject("items_3", third);
        r.putObject("items_4", clash);
        // Of these four groups one remains: the program-path group and the empty one come back
        // without items and are dropped, and the second URL group repeats a key.
        r.putObject("m_maps_0", appGroup);
        r.putObject("m_maps_1", urlGroup);
        r.putObject("m_maps_2", emptyGroup);
        r.putObject("m_maps_3", urlGroup);
    });

    KmMonitorItemsMgr mgr;
    QPointer<KmMonitorItem> present = webItem("http://x/a", &presentName);
    mgr.addItem(present);
    kmDecode(kmEncode(stored), mgr);

    QCOMPARE(keysOf(mgr), (QStringList{"http://x/a", "http://x/b", "http://x/c"}));
    // The listed item is kept over a stored one with the same key. Among stored items the first
    // one wins, so b keeps the name "first". The number under items_1 does not stop the entries
    // after it from being read.
    QCOMPARE(mgr.itemAtIndex(0), present.data());
    QCOMPARE(mgr.itemAtIndex(0)->name(), presentName);
    QCOMPARE(mgr.itemAtIndex(1)->name(), firstName);

    QCOMPARE(mgr.ItemGroupCount(), 1);
    const auto group = mgr.FindItemGroupForKey("http://old.example/");
    QVERIFY(group);
    QCOMPARE(group->GetItemCount(), 1);
    QCOMPARE(mgr.FindItemGroupForKey("http://absent.example/"), nullptr);
    // The dropped groups must not turn up under an empty key either.
    QCOMPARE(mgr.FindItemGroupForKey(""), nullptr);
    QVERIFY(!std::as_const(mgr).ItemGroupAtIndex(1));
    QVERIFY(!mgr.ItemGroupAtIndex(0)); // the non-const form answers nothing
}

void tst_KmMonitorItemsMgr::roundTripKeepsGroups()
{
    Brimwold::KmCryptItemGroup a;
    a.AddItem(Brimwold::IKmCryptItem::MallocCryptItem("http://b.example/", Brimwold::IKmCryptItem::WebUrl));
    Brimwold::KmCryptItemGroup b;
    b.AddItem(Brimwold::IKmCryptItem::MallocCryptItem("http://a.example/", Brimwold::IKmCryptItem::WebUrl));
    b.AddItem(Brimwold::IKmCryptItem::MallocCryptItem("http://c.example/", Brimwold::IKmCryptItem::WebUrl));
    const KmTestRecord stored([&](const KmTestRecord &r) {
        r.putObject("m_maps_0", a);
        r.putObject("m_maps_1", b);
    });
    KmMonitorItemsMgr mgr;
    kmDecode(kmEncode(stored), mgr);
    const QString name = QStringLiteral("Tool");
    mgr.addItem(new KmMonitorItem(QUrl::fromLocalFile("/opt/tool/tool"), &name));
    mgr.addItem(webItem("http://example.com/"));
    QCOMPARE(mgr.ItemGroupCount(), 2);
    // Groups are ordered by key, and this key is the URL of the group's first item, so the group
    // stored second, which has two items, comes first.
    QCOMPARE(std::as_const(mgr).ItemGroupAtIndex(0)->GetKeyName(), std::string("http://a.example/"));
    QCOMPARE(std::as_const(mgr).ItemGroupAtIndex(0)->GetItemCount(), 2);

    const QByteArray bytes = kmEncode(mgr);
    KmMonitorItemsMgr copy;
    kmDecode(bytes, copy);
    QCOMPARE(keysOf(copy), keysOf(mgr));
    // The named program sorts before the web item because file: comes before http:.
    QCOMPARE(copy.itemAtIndex(0)->name(), name);
    QCOMPARE(copy.ItemGroupCount(), 2);
    QCOMPARE(kmEncode(copy), bytes);

    copy.RemoveGroupItem(std::as_const(copy).ItemGroupAtIndex(0));
    QCOMPARE(copy.ItemGroupCount(), 1);
    copy.ClearGroupItems();
    QCOMPARE(copy.ItemGroupCount(), 0);
}

void tst_KmMonitorItemsMgr::emptyGroupWritesEmptyMonitorItem()
{
    Brimwold::KmCryptItemGroup group;
    // A group without items has no monitor item in memory, yet its record contains one, as the
    // probe below shows.
    QVERIFY(!group.GetMonitorItem());

    // Reads the raw entries of a group record. The start values differ from the expected ones, so
    // the checks fail if decode never runs.
    struct Probe : KmCodeObject {
        bool hasItem = false;
        int type = -1;
        void decode() override
        {
            type = decodeIntForKey("type");
            KmMonitorItem item;
            hasItem = decodeObjectForKey(&item, "m_item");
        }
    } probe;
    kmDecode(kmEncode(group), probe);
    QCOMPARE(probe.type, 0);
    QVERIFY(probe.hasItem);

    // The record read back gives an empty group with an empty monitor item.
    Brimwold::KmCryptItemGroup copy;
    kmDecode(kmEncode(group), copy);
    QCOMPARE(copy.GetItemCount(), 0);
    QVERIFY(copy.GetMonitorItem());
    QVERIFY(!copy.GetMonitorItem()->url().isValid());
}

void tst_KmMonitorItemsMgr::currentItemsMgr_data()
{
    QTest::addColumn<int>("rule");
    QTest::addColumn<bool>("white");
    // Only 0 selects the black list; the rows for 2 and -1 show that the white list is not tied to
    // the number 1.
    QTest::newRow("0 black") << 0 << false;
    QTest::newRow("1 white") << 1 << true;
    QTest::newRow("2 white") << 2 << true;
    QTest::newRow("-1 white") << -1 << true;
}

void tst_KmMonitorItemsMgr::currentItemsMgr()
{
    QFETCH(int, rule);
    QFETCH(bool, white);
    KmMonitorItemsConfig config;
    QCOMPARE(config.currentItemsMgr(), config.blackItemsMgr());
    kmDecode(kmEncode(KmTestRecord([rule](const KmTestRecord &r) { r.putInt("blockRule", rule); })), config);
    // The number is kept as it was stored, even 2 and -1.
    QCOMPARE(int(config.blockRule()), rule);
    QCOMPARE(config.currentItemsMgr(), white ? config.whiteItemsMgr() : config.blackItemsMgr());
    config.setBlockRule(KmBlockRuleType(rule));
    QCOMPARE(config.currentItemsMgr(), white ? config.whiteItemsMgr() : config.blackItemsMgr());
}

void tst_KmMonitorItemsMgr::configRoundTrip()
{
    KmMonitorItemsConfig config;
    config.blackItemsMgr()->addItem(webItem("http://black.example/"));
    config.whiteItemsMgr()->addItem(webItem("http://white.example/"));
    config.setBlockRule(KmBlockRuleWhite);
    const QByteArray bytes = kmEncode(config);

    // Reading adds to the lists that are there.
    KmMonitorItemsConfig copy;
    copy.blackItemsMgr()->addItem(webItem("http://kept.example/"));
    kmDecode(bytes, copy);
    QCOMPARE(copy.blockRule(), KmBlockRuleWhite);
    QCOMPARE(keysOf(*copy.blackItemsMgr()), (QStringList{"http://black.example/", "http://kept.example/"}));
    QCOMPARE(keysOf(*copy.whiteItemsMgr()), QStringList{"http://white.example/"});

    // A missing rule reads as 0; missing lists stay as they were.
    kmDecode(kmEncode(KmTestRecord([](const KmTestRecord &) {})), copy);
    // A record without entries changes nothing, so the rule is still white. The next record has an
    // entry, though not blockRule, and that resets the rule to 0.
    QCOMPARE(copy.blockRule(), KmBlockRuleWhite);
    kmDecode(kmEncode(KmTestRecord([](const KmTestRecord &r) { r.putInt("other", 1); })), copy);
    QCOMPARE(copy.blockRule(), KmBlockRuleBlack);
    QCOMPARE(copy.blackItemsMgr()->countOfItems(), 2);
}

// A list read on a worker takes its older item groups, and the monitor item
// each group made, along to the thread it is handed to.
void tst_KmMonitorItemsMgr::olderGroupsMoveWithTheList()
{
    Brimwold::KmCryptItemGroup urlGroup;
    urlGroup.AddItem(Brimwold::IKmCryptItem::MallocCryptItem("http://old.example/", Brimwold::IKmCryptItem::WebUrl));
    const QByteArray bytes = kmEncode(KmTestRecord([&](const KmTestRecord &r) { r.putObject("m_maps_0", urlGroup); }));

    QThread *const taker = QThread::currentThread();
    const std::unique_ptr<KmMonitorItemsMgr> mgr = kmDecodeOnWorker<KmMonitorItemsMgr>(bytes);
    QCOMPARE(mgr->thread(), taker);
    const auto group = mgr->FindItemGroupForKey("http://old.example/");
    QVERIFY(group);
    QCOMPARE(group->thread(), taker);
    QVERIFY(group->GetMonitorItem());
    QCOMPARE(group->GetMonitorItem()->thread(), taker);
}

KM_TEST_MAIN_CORE(tst_KmMonitorItemsMgr)
#include "tst_kmmonitoritemsmgr.moc"
