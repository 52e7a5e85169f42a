#include "KmMonitorItem.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmScheduleItem.h"
#include "KmTestEnv.h"
#include "KmTestRecord.h"

#include <QPointer>
#include <QThread>
#include <QTimer>

#include <sstream>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A record without entries.
const char *const kEmpty = "6473 0000 00000000 0000000000000000 0000000000000000";

// An empty KmMonitorItemsConfig: 186 bytes.
QByteArray emptyConfig()
{
    // The header holds the entry count at byte 4, the offset of the names at byte 8 and that of
    // the entries at byte 16, low byte first. Values end at 24 + 24 + 24 + 4 = 76 (0x4c), 38 bytes
    // of names lead to 114 (0x72), and three entries end at 186.
    return hex("6473 0000 03000000 4c00000000000000 7200000000000000") // keys at 76, entries at 114
        + hex(kEmpty) + hex(kEmpty) + hex("00000000")                // blackItemsMgr, whiteItemsMgr, blockRule
        + "blackItemsMgr whiteItemsMgr blockRule "
        + hex("01000000 00000000 1800000000000000 1800000000000000"
              "01000000 00000000 3000000000000000 1800000000000000"
              "00000000 00000000 4800000000000000 0400000000000000");
}

// A new KmPlan: 717 bytes.
QByteArray newPlan()
{
    // An entry starts with 1 for a nested record or 0 for the number, followed by the offset and
    // length of its value. Offsets count from the start of the record that contains them, so the
    // same emptyConfig() bytes fit at 28 and at 214. The names take 101 bytes: 472 + 101 = 573,
    // and 573 + 6 * 24 = 717.
    return hex("6473 0000 06000000 d801000000000000 3d02000000000000") // keys at 472, entries at 573
        + hex("00000000") + emptyConfig() + emptyConfig() + hex(kEmpty) + hex(kEmpty) + hex(kEmpty)
        + "defaultRuleType appItemsMgrCfg webItemsMgrCfg neverBlockItemsMgr foreveBlockItemsMgr regularSchedule "
        + hex("00000000 00000000 1800000000000000 0400000000000000"  // defaultRuleType at 24
              "01000000 00000000 1c00000000000000 ba00000000000000"  // appItemsMgrCfg at 28, 186 bytes
              "01000000 00000000 d600000000000000 ba00000000000000"  // webItemsMgrCfg at 214
              "01000000 00000000 9001000000000000 1800000000000000"  // neverBlockItemsMgr at 400
              "01000000 00000000 a801000000000000 1800000000000000"  // foreveBlockItemsMgr at 424
              "01000000 00000000 c001000000000000 1800000000000000"); // regularSchedule at 448
}

KmMonitorItem *webItem(const char *url)
{
    return new KmMonitorItem(QUrl(QString::fromLatin1(url)), nullptr);
}

// The schedule group and its windows.
void addObjectsOf(KmScheduleGroup &group, QList<QObject *> &objects)
{
    objects << &group;
    for (int i = 0; i < group.countOfItems(); ++i)
        objects << group.itemAtIndex(i);
}

// The list, its items and their own schedules.
void addObjectsOf(KmMonitorItemsMgr &mgr, QList<QObject *> &objects)
{
    objects << &mgr;
    for (KmMonitorItem *item : mgr.items()) {
        objects << item;
        if (item->scheduleConst().countOfItems() > 0)
            addObjectsOf(item->schedule(), objects);
    }
}

// Every object a plan manager's plans hold, through the plans' accessors.
QList<QObject *> objectsOf(KmPlanMgr &mgr)
{
    QList<QObject *> objects{&mgr};
    for (int p = 0; p < mgr.countOfPlanArray(); ++p) {
        KmPlan *plan = mgr.planAtIndex(p);
        objects << plan;
        for (KmMonitorItemsConfig *config :
             {&plan->appItemsMgrCfg(), &plan->webItemsMgrCfg(), &plan->keywordItemsMgrCfg()}) {
            objects << config;
            addObjectsOf(*config->blackItemsMgr(), objects);
            addObjectsOf(*config->whiteItemsMgr(), objects);
        }
        addObjectsOf(plan->neverBlockItemsMgr(), objects);
        addObjectsOf(plan->foreveBlockItemsMgr(), objects);
        addObjectsOf(plan->regularSchedule(), objects);
    }
    return objects;
}

QStringList keysOf(KmMonitorItemsMgr &mgr)
{
    QStringList keys;
    for (KmMonitorItem *item : mgr.items())
        keys << item->key();
    return keys;
}

} // namespace

class tst_KmPlan : public QObject
{
    Q_OBJECT

private slots:
    void goldenBytes();
    void planRoundTrip();
    void nameStoredOnlyWhenSet();
    void planMgrRoundTrip();
    void planMgrIndexes();
    void manySmallPlanRecordsAreRefused_data();
    void manySmallPlanRecordsAreRefused();
    void largeListsStayInsideTheBudget();
    void plansReadOnAWorkerMoveWhole();
};

void tst_KmPlan::goldenBytes()
{
    const KmPlan plan;
    QCOMPARE(newPlan().size(), 717);
    // The expected bytes contain no name and no keyword lists: a new plan has no name, and keyword
    // lists are not stored.
    QCOMPARE(kmEncode(plan).toHex(), newPlan().toHex());

    KmPlanMgr mgr;
    // Without entries both offsets are 0 rather than 24, so an empty record is the bare header.
    QCOMPARE(kmEncode(mgr).toHex(), hex(kEmpty).toHex());
    mgr.addPlan(new KmPlan);
    // 24 + 717 = 741 (0x2e5), and 12 bytes for the key lead to 753 (0x2f1). The entry points to
    // offset 24 with length 717 (0x2cd).
    const QByteArray one = hex("6473 0000 01000000 e502000000000000 f102000000000000") // keys at 741, entries at 753
        + newPlan() + "planArray_0 " + hex("01000000 00000000 1800000000000000 cd02000000000000");
    QCOMPARE(kmEncode(mgr).toHex(), one.toHex());
}

void tst_KmPlan::planRoundTrip()
{
    KmPlan plan;
    plan.setName(QString::fromUtf8("\xe8\xa8\x88\xe7\x94\xbb \xc3\xa9t\xc3\xa9"));
    plan.appItemsMgrCfg().blackItemsMgr()->addItem(new KmMonitorItem(QUrl::fromLocalFile("/opt/app/app"), nullptr));
    plan.webItemsMgrCfg().blackItemsMgr()->addItem(webItem("http://b.example/"));
    // Added last but expected first after reading, because the list sorts by key.
    plan.webItemsMgrCfg().blackItemsMgr()->addItem(webItem("http://a.example/"));
    plan.webItemsMgrCfg().setBlockRule(KmBlockRuleWhite);
    plan.neverBlockItemsMgr().addItem(webItem("http://never.example/"));
    plan.foreveBlockItemsMgr().addItem(webItem("http://always.example/"));
    plan.regularSchedule().addItem(KmScheduleItem::createWorkDayWorkTimeItem());
    plan.keywordItemsMgrCfg().blackItemsMgr()->addItem(new KmMonitorItem(QUrl("http://keyword.example/"), nullptr));

    const QByteArray bytes = kmEncode(plan);
    KmPlan copy;
    kmDecode(bytes, copy);
    QCOMPARE(copy.name(), plan.name());
    QCOMPARE(keysOf(*copy.appItemsMgrCfg().blackItemsMgr()), QStringList{"file:///opt/app/app"});
    QCOMPARE(keysOf(*copy.webItemsMgrCfg().blackItemsMgr()),
             (QStringList{"http://a.example/", "http://b.example/"}));
    QCOMPARE(copy.webItemsMgrCfg().blockRule(), KmBlockRuleWhite);
    // Each configuration has its own rule; setting the web lists to white leaves this one black.
    QCOMPARE(copy.appItemsMgrCfg().blockRule(), KmBlockRuleBlack);
    QCOMPARE(keysOf(copy.neverBlockItemsMgr()), QStringList{"http://never.example/"});
    QCOMPARE(keysOf(copy.foreveBlockItemsMgr()), QStringList{"http://always.example/"});
    QCOMPARE(copy.regularSchedule().countOfItems(), 1);
    QCOMPARE(copy.regularSchedule().itemAtIndex(0)->startTime(), QTime(9, 0));
    // Keyword lists are not stored.
    QCOMPARE(copy.keywordItemsMgrCfg().blackItemsMgr()->countOfItems(), 0);
    // The original held a keyword item and the copy does not, yet both give the same bytes.
    QCOMPARE(kmEncode(copy), bytes);
}

void tst_KmPlan::nameStoredOnlyWhenSet()
{
    // Reads the raw entries of a plan record. The start value -1 differs from the expected 0, so
    // the test fails if decode never runs.
    struct Probe : KmCodeObject {
        bool hasName = false;
        int ruleType = -1;
        void decode() override
        {
            hasName = containKey("name");
            ruleType = decodeIntForKey("defaultRuleType");
        }
    } probe;
    kmDecode(kmEncode(KmPlan()), probe);
    QVERIFY(!probe.hasName);
    QCOMPARE(probe.ruleType, 0);

    // A stored empty name or one without its zero byte: read within the entry.
    KmPlan plan;
    plan.setName(QStringLiteral("kept"));
    kmDecode(kmEncode(KmTestRecord([](const KmTestRecord &r) { r.putString("name", ""); })), plan);
    QCOMPARE(plan.name(), QStringLiteral("kept"));
    kmDecode(kmEncode(KmTestRecord([](const KmTestRecord &r) { r.putData("name", QByteArray("Work", 4)); })), plan);
    QCOMPARE(plan.name(), QStringLiteral("Work"));
}

void tst_KmPlan::planMgrRoundTrip()
{
    KmPlanMgr stored;
    for (const char *name : {"one", "two"}) {
        // The list takes ownership in addPlan, so the plans are not deleted here.
        auto *plan = new KmPlan;
        plan->setName(QString::fromLatin1(name));
        plan->webItemsMgrCfg().blackItemsMgr()->addItem(webItem("http://example.com/"));
        stored.addPlan(plan);
    }
    const QByteArray bytes = kmEncode(stored);

    // Reading appends to the plans held.
    KmPlanMgr mgr;
    auto *present = new KmPlan;
    present->setName(QStringLiteral("present"));
    mgr.addPlan(present);
    kmDecode(bytes, mgr);
    // One plan held before and two read make three; the stored plans follow in their stored order.
    QCOMPARE(mgr.countOfPlanArray(), 3);
    QCOMPARE(mgr.planAtIndex(0), present);
    QCOMPARE(mgr.planAtIndex(1)->name(), QStringLiteral("one"));
    QCOMPARE(mgr.planAtIndex(2)->name(), QStringLiteral("two"));
    QCOMPARE(mgr.planAtIndex(2)->webItemsMgrCfg().blackItemsMgr()->countOfItems(), 1);

    // An element that is not an object is skipped.
    KmPlan plan;
    KmPlanMgr mixed;
    kmDecode(kmEncode(KmTestRecord([&](const KmTestRecord &r) {
                 // The number must not end the reading, or the plan after it would be lost.
                 r.putInt("planArray_0", 1);
                 r.putObject("planArray_1", plan);
             })),
             mixed);
    QCOMPARE(mixed.countOfPlanArray(), 1);
}

void tst_KmPlan::planMgrIndexes()
{
    KmPlanMgr mgr;
    QPointer<KmPlan> a = new KmPlan;
    QPointer<KmPlan> b = new KmPlan;
    mgr.addPlan(a);
    mgr.addPlan(b);
    QCOMPARE(mgr.planAtIndex(-1), nullptr);
    QCOMPARE(mgr.planAtIndex(2), nullptr);
    mgr.removePlanAtIndex(2);
    mgr.removePlanAtIndex(-1);
    KmPlan foreign;
    // This plan is on the stack and not in the list, so the list must not delete it.
    mgr.removePlan(&foreign);
    QCOMPARE(mgr.countOfPlanArray(), 2);
    mgr.removePlan(a);
    QVERIFY(a.isNull());
    // Removing the first plan deletes it and moves the second from index 1 to 0.
    QCOMPARE(mgr.planAtIndex(0), b.data());
    mgr.removePlanAtIndex(0);
    QVERIFY(b.isNull());
    QCOMPARE(mgr.countOfPlanArray(), 0);
}

// Each small plan record becomes a whole new plan: an input whose plans would
// hold many times its size is refused as damaged, with only a bounded part of
// it read.
void tst_KmPlan::manySmallPlanRecordsAreRefused_data()
{
    QTest::addColumn<bool>("oneInt");
    QTest::newRow("empty records") << false;
    QTest::newRow("records of one int") << true;
}

void tst_KmPlan::manySmallPlanRecordsAreRefused()
{
    QFETCH(bool, oneInt);
    const KmTestRecord plan([oneInt](const KmTestRecord &r) {
        if (oneInt)
            r.putInt("defaultRuleType", 0);
    });
    const QByteArray bytes = kmEncode(KmTestRecord([&](const KmTestRecord &r) {
        for (int i = 0; i < 20000; ++i)
            r.putObject(QByteArray("planArray_" + QByteArray::number(i)).constData(), plan);
    }));
    QCOMPARE(kmCheckRecord(bytes.constData(), size_t(bytes.size())), KmRecordCheck::Intact);

    KmPlanMgr mgr;
    QVERIFY(!kmDecodeRecord(bytes, mgr));
    // Far fewer plans than stored: no more than the input's budget holds.
    QVERIFY(mgr.countOfPlanArray() > 0);
    QVERIFY(mgr.countOfPlanArray() * qint64(3000) < 16 * qint64(bytes.size()));

    std::istringstream in(bytes.toStdString(), std::ios::binary);
    KmPlanMgr streamed;
    in >> streamed;
    QVERIFY(in.fail());
}

// What the programs write stays far inside the budget: a plan of 20,000
// entries, half of them with schedules of their own, and a new plan alone.
void tst_KmPlan::largeListsStayInsideTheBudget()
{
    KmPlanMgr stored;
    auto *plan = new KmPlan;
    for (int i = 0; i < 20000; ++i) {
        KmMonitorItem *item = webItem(qPrintable(QStringLiteral("https://site%1.example/").arg(i)));
        if (i % 2) {
            item->setUseSelfSchedule(true);
            item->schedule().addItem(new KmScheduleItem);
        }
        plan->webItemsMgrCfg().blackItemsMgr()->addItem(item);
    }
    stored.addPlan(plan);
    stored.addPlan(new KmPlan);
    const QByteArray bytes = kmEncode(stored);

    KmPlanMgr back;
    QVERIFY(kmDecodeRecord(bytes, back));
    QCOMPARE(back.countOfPlanArray(), 2);
    QCOMPARE(back.planAtIndex(0)->webItemsMgrCfg().blackItemsMgr()->countOfItems(), 20000);
    QCOMPARE(kmEncode(back), bytes);

    KmPlan single;
    QVERIFY(kmDecodeRecord(newPlan(), single));
}

// Plans read on a worker and handed over live, with every object they hold,
// on the thread that takes them: events and timers reach them there.
void tst_KmPlan::plansReadOnAWorkerMoveWhole()
{
    KmPlanMgr stored;
    for (int p = 0; p < 2; ++p) {
        auto *plan = new KmPlan;
        plan->appItemsMgrCfg().blackItemsMgr()->addItem(new KmMonitorItem(QUrl::fromLocalFile("/opt/a/a"), nullptr));
        plan->appItemsMgrCfg().whiteItemsMgr()->addItem(new KmMonitorItem(QUrl::fromLocalFile("/opt/b/b"), nullptr));
        KmMonitorItem *own = webItem("http://own.example/");
        own->schedule().addItem(new KmScheduleItem);
        own->setUseSelfSchedule(true);
        plan->webItemsMgrCfg().blackItemsMgr()->addItem(own);
        plan->webItemsMgrCfg().whiteItemsMgr()->addItem(webItem("http://white.example/"));
        plan->neverBlockItemsMgr().addItem(webItem("http://never.example/"));
        plan->foreveBlockItemsMgr().addItem(webItem("http://always.example/"));
        plan->regularSchedule().addItem(new KmScheduleItem);
        stored.addPlan(plan);
    }
    const QByteArray bytes = kmEncode(stored);

    QThread *const taker = QThread::currentThread();
    const std::unique_ptr<KmPlanMgr> read = kmDecodeOnWorker<KmPlanMgr>(bytes);

    QCOMPARE(kmEncode(*read).toHex(), bytes.toHex());
    const QList<QObject *> objects = objectsOf(*read);
    // Per plan: itself, three configurations of two lists, four items in
    // them, one own schedule with one window, two more lists of one item
    // each, and the regular schedule with one window.
    QCOMPARE(objects.size(), 1 + 2 * (1 + 3 * 3 + 4 + 2 + 2 * 2 + 2));
    for (QObject *object : objects)
        QCOMPARE(object->thread(), taker);
    int ran = 0;
    for (QObject *object : objects)
        QTimer::singleShot(0, object, [&ran] { ++ran; });
    QTRY_COMPARE(ran, objects.size());
}

KM_TEST_MAIN_CORE(tst_KmPlan)
#include "tst_kmplan.moc"
