/*
 * Checks crypt items and the groups that hold them: how an item gets its name, what the factory
 * builds, and what survives encoding and decoding. The round trips write one object with kmEncode
 * and read it into another with kmDecode, while KmTestRecord writes entries by hand where a test
 * needs a particular stored form. A group takes its type and key from its items. A URL group comes
 * back from storage with its items, whereas program-path and keyword groups come back empty.
 */
#include "IKmCryptItem.h"
#include "KmCryptItemGroup.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsMgr.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "KmTestEnv.h"
#include "KmTestRecord.h"

using namespace Brimwold;

class tst_KmCryptItems : public QObject
{
    Q_OBJECT

private slots:
    void appName_data();
    void appName();
    void mallocCryptItem();
    void itemRoundTrip();
    void groupNames();
    void urlGroupRoundTrip();
    void otherTypesReadBackEmpty_data();
    void otherTypesReadBackEmpty();
    void removal();
};

void tst_KmCryptItems::appName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("windows path") << "C:\\Apps\\tool.exe" << "tool";
    // Removing .exe is case-sensitive, so this name keeps its ending.
    QTest::newRow("upper-case extension stays") << "C:\\Apps\\TOOL.EXE" << "TOOL.EXE";
    // The text is cut out of the middle as well: setup.exe.bak becomes setup.bak.
    QTest::newRow("every .exe") << "/opt/app/setup.exe.bak" << "setup.bak";
    QTest::newRow("non-Latin") << QString::fromUtf8("/opt/\xe6\x97\xa5\xe6\x9c\xac/\xe3\x83\x84.exe")
                               << QString::fromUtf8("\xe3\x83\x84");
}

void tst_KmCryptItems::appName()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    // The path goes in as local 8-bit bytes but the name is read as UTF-8, so the item has to
    // return UTF-8 whatever the locale.
    const KmCryptItemApp item(path.toLocal8Bit().toStdString());
    QCOMPARE(QString::fromStdString(item.Name()), name);
    QCOMPARE(item.ItemType(), IKmCryptItem::AppPath);
    QCOMPARE(item.UrlHost(), std::string());
}

void tst_KmCryptItems::mallocCryptItem()
{
    const auto url = IKmCryptItem::MallocCryptItem("http://example.com/", IKmCryptItem::WebUrl);
    QVERIFY(url);
    QCOMPARE(url->ItemType(), IKmCryptItem::WebUrl);
    QCOMPARE(url->value(), std::string("http://example.com/"));
    // The factory returns null for program paths and keywords, so callers must check the result;
    // the other tests construct those classes directly.
    QVERIFY(!IKmCryptItem::MallocCryptItem("x", IKmCryptItem::AppPath));
    QVERIFY(!IKmCryptItem::MallocCryptItem("x", IKmCryptItem::Keyword));
}

void tst_KmCryptItems::itemRoundTrip()
{
    KmCryptItemKeyword keyword("casino");
    keyword.scheduleGroup()->addItem(KmScheduleItem::createWorkDayWorkTimeItem());
    KmCryptItemKeyword copy = keyword;
    // A copied item shares the schedule group, so a change made through one shows in the other.
    QCOMPARE(copy.scheduleGroup(), keyword.scheduleGroup());

    KmCryptItemKeyword read("kept");
    kmDecode(kmEncode(keyword), read);
    QCOMPARE(read.value(), std::string("casino"));
    QCOMPARE(read.scheduleGroup()->countOfItems(), 1);
    QVERIFY(!read.useSelfSchedule());

    // An empty field is not stored and leaves the field as it was.
    kmDecode(kmEncode(KmCryptItemKeyword()), read);
    QCOMPARE(read.value(), std::string("casino"));
    QCOMPARE(read.scheduleGroup()->countOfItems(), 1);

    // A C string stored without its zero byte is read within its entry.
    KmCryptItemURL url;
    kmDecode(kmEncode(KmTestRecord([](const KmTestRecord &r) {
                 r.putData("m_url", QByteArray("http://a/", 9));
                 // A stored 5 reads back as true, so the flag is not limited to 0 and 1.
                 r.putInt("m_useSelfSchedule", 5);
             })),
             url);
    QCOMPARE(url.value(), std::string("http://a/"));
    QVERIFY(url.useSelfSchedule());
}

void tst_KmCryptItems::groupNames()
{
    KmCryptItemGroup empty;
    QCOMPARE(empty.GetGroupName(), std::string());
    QCOMPARE(empty.GetType(), KmCryptItemGroup::AppPath);

    KmCryptItemGroup keywords;
    keywords.AddItem(std::make_shared<KmCryptItemKeyword>("news"));
    keywords.AddItem(std::make_shared<KmCryptItemURL>("http://example.com/"));
    QCOMPARE(keywords.GetGroupName(), std::string());
    QCOMPARE(keywords.GetKeyName(), std::string());
    // The keyword was added first, and the URL added after it does not change the group's type.
    QCOMPARE(keywords.GetType(), KmCryptItemGroup::Keyword);
    QVERIFY(keywords.GetMonitorItem());
    QVERIFY(!keywords.GetItem(0));
}

void tst_KmCryptItems::urlGroupRoundTrip()
{
    KmCryptItemGroup group;
    group.AddItem(IKmCryptItem::MallocCryptItem("http://example.com/", IKmCryptItem::WebUrl));
    QVERIFY(group.GetMonitorItem());
    QCOMPARE(group.GetMonitorItem()->url(), QUrl("http://example.com/"));
    group.GetMonitorItem()->setUseSelfSchedule(true);

    KmCryptItemGroup copy;
    kmDecode(kmEncode(group), copy);
    QCOMPARE(copy.GetItemCount(), 1);
    QCOMPARE(copy.GetType(), KmCryptItemGroup::WebUrl);
    QCOMPARE(copy.GetKeyName(), std::string("http://example.com/"));
    QVERIFY(copy.GetMonitorItem());
    QCOMPARE(copy.GetMonitorItem()->url(), QUrl("http://example.com/"));
    QVERIFY(copy.GetMonitorItem()->useSelfSchedule());
    // Equal bytes also cover fields that the checks above do not name.
    QCOMPARE(kmEncode(copy), kmEncode(group));
}

void tst_KmCryptItems::otherTypesReadBackEmpty_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("program paths") << 0;
    QTest::newRow("keywords") << 2;
}

void tst_KmCryptItems::otherTypesReadBackEmpty()
{
    QFETCH(int, type);
    const KmCryptItemURL a("http://a.example/");
    const KmCryptItemURL b("http://b.example/");
    const KmTestRecord stored([&](const KmTestRecord &r) {
        // The type decides what is read: both entries hold valid URL items, yet neither is taken
        // under a program-path or keyword type.
        r.putInt("type", type);
        r.putObject("m_itemList_0", a);
        r.putObject("m_itemList_1", b);
    });
    KmCryptItemGroup group;
    kmDecode(kmEncode(stored), group);
    QCOMPARE(group.GetItemCount(), 0);

    // The owning list drops it.
    KmMonitorItemsMgr mgr;
    kmDecode(kmEncode(KmTestRecord([&](const KmTestRecord &r) { r.putObject("m_maps_0", stored); })), mgr);
    KmMonitorItemsMgr empty;
    QCOMPARE(kmEncode(mgr), kmEncode(empty));
}

void tst_KmCryptItems::removal()
{
    KmCryptItemGroup group;
    const auto a = IKmCryptItem::MallocCryptItem("http://a/", IKmCryptItem::WebUrl);
    // Two objects with the same text: the group keeps both and does not merge equal items.
    const auto b = IKmCryptItem::MallocCryptItem("http://a/", IKmCryptItem::WebUrl);
    group.AddItem(a);
    group.AddItem(b);
    // Valid indexes are 0 and 1 here; 2, the count itself, is already out of range.
    group.RemoveItemAtIndex(2);
    group.RemoveItemAtIndex(-1);
    QCOMPARE(group.GetItemCount(), 2);
    // Only that very object, not an equal one.
    group.RemoveItem(IKmCryptItem::MallocCryptItem("http://a/", IKmCryptItem::WebUrl));
    QCOMPARE(group.GetItemCount(), 2);
    group.RemoveItem(b);
    QCOMPARE(group.GetItemCount(), 1);
    group.RemoveItemAtIndex(0);
    QCOMPARE(group.GetItemCount(), 0);
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// after it.
KM_TEST_MAIN_CORE(tst_KmCryptItems)
#include "tst_kmcryptitems.moc"
