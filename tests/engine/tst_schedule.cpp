/*
 * Tests KmScheduleItem and KmScheduleGroup: when a time span with a mask of weekdays is in force,
 * how kinds and presets set that mask, and how both classes are stored as KmCodeObject records.
 * The current time comes from a replaceable static clock, which tests pin with pinClock() and
 * cleanup() releases, so results do not hang on the hour of the run. For the stored form, Reader
 * shows the raw keys and values a real object wrote, and Writer makes records by hand, with
 * missing or damaged values, for the real classes to read. encoded() and decodeInto() carry the
 * bytes between them.
 */
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "KmTestEnv.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPointer>

#include <fstream>

#include <sstream>

namespace {

// Lists the keys of a record and reads its ints.
class Reader : public KmCodeObject
{
public:
    QList<QString> keys;
    // Called from decode(), after keys has been filled, so a test can walk the keys and read their
    // values there. It may stay empty when only the keys matter.
    std::function<void(Reader &)> onDecode;
    using KmCodeObject::decodeIntForKey;

protected:
    void decode() override
    {
        keys = allCodeKeys();
        if (onDecode)
            onDecode(*this);
    }
};

// Writes what the test asks.
class Writer : public KmCodeObject
{
public:
    // Must be set before the object is encoded: encode() calls it unchecked, and an empty
    // std::function throws.
    std::function<void(const Writer &)> onEncode;
    using KmCodeObject::encodeIntForKey;
    using KmCodeObject::encodeObjectForKey;

protected:
    void encode() const override { onEncode(*this); }
};

std::string encoded(const KmCodeObject &o)
{
    std::stringstream s(std::ios::in | std::ios::out | std::ios::binary);
    s << o;
    return s.str();
}

template <typename T> void decodeInto(const std::string &bytes, T &object)
{
    std::stringstream s(bytes, std::ios::in | std::ios::out | std::ios::binary);
    s >> object;
}

// The lambda keeps its own copy of the time, so it outlives this call, and the clock stands still
// until it is pinned again or released.
void pinClock(const QDateTime &at)
{
    KmScheduleItem::setClock([at] { return at; });
}

// 2026-12-14 is a Monday.
QDateTime at(int dayOfMonth, const QTime &time)
{
    // With the 14th a Monday, the 18th is a Friday, the 19th a Saturday and the 20th a Sunday,
    // which is what the rows on weekdays rely on.
    return QDateTime(QDate(2026, 12, dayOfMonth), time);
}

} // namespace

class TestSchedule : public QObject
{
    Q_OBJECT
private slots:
    // The clock is static and would carry a pinned time over into the next test.
    void cleanup() { KmScheduleItem::setClock({}); }

    void nowInSchedule_data()
    {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<int>("mask");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("inForce");
        const QTime nine(9, 0), five(17, 0);
        // The mask has one bit for each day, from 1 for Monday to 64 for Sunday, so 31
        // (1+2+4+8+16) means Monday to Friday. Both bounds belong to the span, to the millisecond:
        // 17:00:00.000 is inside and 17:00:00.001 is not.
        QTest::newRow("Monday at start") << nine << five << 31 << at(14, nine) << true;
        QTest::newRow("Monday at end") << nine << five << 31 << at(14, five) << true;
        QTest::newRow("1 ms after end") << nine << five << 31 << at(14, QTime(17, 0, 0, 1)) << false;
        QTest::newRow("1 ms before start") << nine << five << 31 << at(14, QTime(8, 59, 59, 999)) << false;
        QTest::newRow("Friday noon") << nine << five << 31 << at(18, QTime(12, 0)) << true;
        QTest::newRow("Saturday noon") << nine << five << 31 << at(19, QTime(12, 0)) << false;
        QTest::newRow("Sunday bit on Sunday") << nine << five << 64 << at(20, QTime(12, 0)) << true;
        QTest::newRow("Sunday bit on Monday") << nine << five << 64 << at(14, QTime(12, 0)) << false;
        QTest::newRow("no days") << nine << five << 0 << at(14, QTime(12, 0)) << false;
        const QTime ten(22, 0), two(2, 0);
        // A span does not run over midnight. With the start at 22:00 and the end at 02:00 no time
        // lies after the one and before the other: 23:00 fails the end and 01:00 fails the start,
        // although the mask holds all days.
        QTest::newRow("over midnight, late") << ten << two << 127 << at(14, QTime(23, 0)) << false;
        QTest::newRow("over midnight, early") << ten << two << 127 << at(15, QTime(1, 0)) << false;
        const QTime midnight(0, 0), last(23, 59, 59);
        QTest::newRow("full day, last second") << midnight << last << 127 << at(14, last) << true;
        // A full day ends at 23:59:59.000, so the rest of that last second lies outside it.
        QTest::newRow("full day, after it") << midnight << last << 127 << at(14, QTime(23, 59, 59, 1)) << false;
        // An invalid time counts as 00:00 for either bound, which leaves a span of a single
        // instant.
        QTest::newRow("invalid bounds at midnight") << QTime() << QTime() << 127 << at(14, midnight) << true;
        QTest::newRow("invalid bounds later") << QTime() << QTime() << 127 << at(14, QTime(0, 0, 0, 1)) << false;
    }
    void nowInSchedule()
    {
        QFETCH(QTime, start);
        QFETCH(QTime, end);
        QFETCH(int, mask);
        QFETCH(QDateTime, now);
        QFETCH(bool, inForce);
        pinClock(now);
        KmScheduleItem item;
        item.setRepeatMask(mask);
        item.setStartTime(start);
        item.setEndTime(end);
        QCOMPARE(item.nowInSchedule(), inForce);
    }

    void groupInForceWhenAnyItemIs()
    {
        pinClock(at(14, QTime(12, 0)));
        KmScheduleGroup group;
        QVERIFY(!group.nowInSchedule());
        // A new item runs from the pinned noon to 12:50, so the time would fit. Only the weekend
        // mask keeps it out on this Monday.
        auto *weekend = new KmScheduleItem;
        weekend->setConfig(KmScheduleItemConfigueWeekend);
        group.addItem(weekend);
        QVERIFY(!group.nowInSchedule());
        group.addItem(KmScheduleItem::createWorkDayWorkTimeItem());
        QVERIFY(group.nowInSchedule());
    }

    void newItemDefaultsAndPresets()
    {
        pinClock(at(14, QTime(23, 30)));
        KmScheduleItem item;
        QCOMPARE(item.repeatMask(), 31);
        QCOMPARE(item.config(), KmScheduleItemConfigueWorkingDay);
        QCOMPARE(item.startTime(), QTime(23, 30));
        // A new item ends 50 minutes after its start, and 23:30 plus 50 minutes wraps round to
        // 00:20. The start is then later than the end, so the loop below finds the item in force
        // at none of its times, even with all days set.
        QCOMPARE(item.endTime(), QTime(0, 20));
        item.setRepeatEveryDay();
        for (const QTime &t : {QTime(23, 30), QTime(23, 59), QTime(0, 10)}) {
            pinClock(at(15, t));
            QVERIFY(!item.nowInSchedule());
        }

        QScopedPointer<KmScheduleItem> every(KmScheduleItem::createEveryDayFullTimeItem());
        QScopedPointer<KmScheduleItem> workFull(KmScheduleItem::createWorkDayFullTimeItem());
        QScopedPointer<KmScheduleItem> workTime(KmScheduleItem::createWorkDayWorkTimeItem());
        QCOMPARE(every->config(), KmScheduleItemConfigueEveryDay);
        QCOMPARE(every->repeatMask(), 127);
        QCOMPARE(every->startTime(), QTime(0, 0));
        QCOMPARE(every->endTime(), QTime(23, 59, 59));
        QCOMPARE(workFull->config(), KmScheduleItemConfigueWorkingDay);
        QCOMPARE(workFull->repeatMask(), 31);
        QCOMPARE(workFull->endTime(), QTime(23, 59, 59));
        QCOMPARE(workTime->repeatMask(), 31);
        QCOMPARE(workTime->startTime(), QTime(9, 0));
        QCOMPARE(workTime->endTime(), QTime(17, 0));
        // The create functions return an item without a parent, so it belongs to the caller: to
        // the scoped pointers here, or to a group once it is passed to addItem().
        QVERIFY(!every->parent());
    }

    void kindsAndDays()
    {
        KmScheduleItem item;
        item.setRepeatMask(5);
        // Choosing a kind with fixed days replaces the mask: 5 becomes 96, that is 32 for Saturday
        // plus 64 for Sunday.
        item.setConfig(KmScheduleItemConfigueWeekend);
        QCOMPARE(item.repeatMask(), 96);
        QVERIFY(item.repeatWeekend() && item.repeatSaturday() && item.repeatSunday() && !item.repeatMonday());
        item.setRepeatMask(5);
        // The custom kind has no days of its own and leaves the mask as it is.
        item.setConfig(KmScheduleItemConfigueCustom);
        QCOMPARE(item.repeatMask(), 5);
        QCOMPARE(item.config(), KmScheduleItemConfigueCustom);
        item.setConfig(KmScheduleItemConfigueEveryDay);
        QVERIFY(item.repeatEveryDay());
        item.setConfig(KmScheduleItemConfigueWorkingDay);
        QVERIFY(item.repeatWorkingday());
        // Changing single days moves the mask but not the kind: 31 plus 64 gives 95, and config()
        // still says working day. The two values can therefore disagree.
        item.setRepeatSunday(true);
        QCOMPARE(item.repeatMask(), 95);
        QCOMPARE(item.config(), KmScheduleItemConfigueWorkingDay);
        // Taking away Monday (1) and Wednesday (4) leaves 95 - 5 = 90, which is 2+8+16+64.
        item.setRepeatMonday(false);
        item.setRepeatWednesday(false);
        QCOMPARE(item.repeatMask(), 90);
        QVERIFY(item.repeatTuesday() && item.repeatThursday() && item.repeatFriday() && !item.repeatWednesday());
        // Sets the whole mask and does not add to it: Tuesday, Thursday and Friday are gone
        // afterwards. The kind again stays what it was.
        item.setRepeatWeekend();
        QCOMPARE(item.repeatMask(), 96);
        QCOMPARE(item.config(), KmScheduleItemConfigueWorkingDay);
        item.setRepeatWorkingday();
        QCOMPARE(item.repeatMask(), 31);
        QVERIFY(KmScheduleItem::configName(KmScheduleItemConfigueWeekend).isEmpty());
    }

    void title_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("title");
        QTest::newRow("working days") << 31 << "09:05 - 17:00, Working Day";
        QTest::newRow("weekend") << 96 << "09:05 - 17:00, Weekend";
        QTest::newRow("every day") << 127 << "09:05 - 17:00, Every Day";
        // A mask that matches no named set is spelled out day by day, here 1 for Monday and 4 for
        // Wednesday.
        QTest::newRow("two days") << 5 << "09:05 - 17:00, Mon,Wed";
        QTest::newRow("thursday") << 8 + 64 << "09:05 - 17:00, Thur,Sun";
        // With no day set the list is empty, but the comma and the blank before it stay.
        QTest::newRow("no days") << 0 << "09:05 - 17:00, ";
    }
    void title()
    {
        QFETCH(int, mask);
        QFETCH(QString, title);
        KmScheduleItem item;
        item.setConfig(KmScheduleItemConfigueCustom); // the title follows the mask
        item.setRepeatMask(mask);
        item.setStartTime(QTime(9, 5));
        item.setEndTime(QTime(17, 0));
        QCOMPARE(item.title(), title);
    }

    void maskOfWeekday()
    {
        KmScheduleItem item;
        // Days 1 to 7 give 1 shifted left by day - 1, so day 4 gives 8. Numbers outside that
        // range, here 0, 8 and -3, give Monday's bit and not 0.
        const QList<int> expected{1, 1, 2, 4, 8, 16, 32, 64, 1};
        for (int day = 0; day <= 8; ++day)
            QCOMPARE(item.reoeatMaskOfWeek(day), expected[day]);
        QCOMPARE(item.reoeatMaskOfWeek(-3), 1);
    }

    void itemStoredKeys()
    {
        KmScheduleItem item;
        item.setConfig(KmScheduleItemConfigueCustom);
        item.setRepeatMask(5);
        item.setStartTime(QTime());
        item.setEndTime(QTime(17, 0, 0, 250));
        Reader r;
        QMap<QString, int> values;
        r.onDecode = [&](Reader &o) {
            for (const QString &k : o.keys)
                values[k] = o.decodeIntForKey(k.toUtf8().constData());
        };
        decodeInto(encoded(item), r);
        // The order of the keys is checked along with their names.
        QCOMPARE(r.keys, (QList<QString>{"repeatMask", "config", "startTime", "endTime"}));
        QCOMPARE(values["repeatMask"], 5);
        QCOMPARE(values["config"], 3);
        QCOMPARE(values["startTime"], 0);
        // Times are stored as milliseconds since midnight: 17 * 3600000 + 250 = 61200250.
        QCOMPARE(values["endTime"], 61200250);

        KmScheduleItem back;
        decodeInto(encoded(item), back);
        // An invalid time does not survive storing: it is written as 0 and comes back as a valid
        // midnight.
        QCOMPARE(back.startTime(), QTime(0, 0));
        QCOMPARE(back.endTime(), QTime(17, 0, 0, 250));
        QCOMPARE(back.repeatMask(), 5);
        QCOMPARE(back.config(), KmScheduleItemConfigueCustom);
    }

    // The bytes of a group, held by their size and digest: the writer copies
    // the tables of records of one kind from the one before.
    void groupBytesStayTheSame_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("digest");
        QTest::newRow("two") << 2 << 432
                             << QByteArray("dc0854903428481f6a90bf79dd70796ee4cf7443edb2bbc24943ae506f13e2aa");
        QTest::newRow("many, streamed in pieces")
            << 3000 << 619914 << QByteArray("f4023f6de3292833718649a9706baab2c9413767b2c7226f911285d44c335641");
    }
    void groupBytesStayTheSame()
    {
        QFETCH(int, items);
        QFETCH(int, size);
        QFETCH(QByteArray, digest);
        KmScheduleGroup group;
        for (int i = 0; i < items; ++i) {
            auto *item = new KmScheduleItem;
            // The kind is set before the mask, since the kinds with fixed days overwrite the mask
            // and i % 128 would be lost. All four stored values are set, because a new item takes
            // its times from the clock and the digest would change from run to run.
            item->setConfig(KmScheduleItemConfigue(i % 4));
            item->setRepeatMask(i % 128);
            // The remainder by the milliseconds of a day keeps each time valid. For the end time
            // of item 1000, 104729000 becomes 18329000, which is 05:05:29.
            item->setStartTime(QTime::fromMSecsSinceStartOfDay(int((qint64(i) * 7919) % 86400000)));
            item->setEndTime(QTime::fromMSecsSinceStartOfDay(int((qint64(i) * 104729) % 86400000)));
            group.addItem(item);
        }
        const QByteArray bytes = kmEncodeRecord(group);
        QCOMPARE(bytes.size(), size);
        QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), digest);
        // The record function and the stream operator have to give the same bytes.
        QCOMPARE(QByteArray::fromStdString(encoded(group)).toHex(), bytes.toHex());
    }

    void itemMissingAndDamagedValues()
    {
        Writer w;
        w.onEncode = [](const Writer &o) {
            o.encodeIntForKey(127, "repeatMask");
            o.encodeIntForKey(86400000, "startTime"); // one past the day
            o.encodeIntForKey(-5, "endTime");
        };
        KmScheduleItem item;
        // A kind other than 0 is set beforehand, so the check below can tell that a missing key
        // resets the kind and does not leave it alone.
        item.setConfig(KmScheduleItemConfigueWeekend);
        decodeInto(encoded(w), item);
        QCOMPARE(item.repeatMask(), 127);
        QCOMPARE(item.config(), KmScheduleItemConfigueWorkingDay); // missing key gives 0
        QVERIFY(!item.startTime().isValid());
        QVERIFY(!item.endTime().isValid());
        // Midnight exactly, as two invalid bounds leave only that instant in force.
        pinClock(at(14, QTime(0, 0)));
        QVERIFY(item.nowInSchedule()); // both count as midnight
        // Written again, an invalid time stores 0.
        Reader r;
        QMap<QString, int> values;
        r.onDecode = [&](Reader &o) {
            values["startTime"] = o.decodeIntForKey("startTime");
            values["endTime"] = o.decodeIntForKey("endTime");
        };
        decodeInto(encoded(item), r);
        QCOMPARE(values["startTime"], 0);
        QCOMPARE(values["endTime"], 0);
    }

    void groupRoundTripAppendsAndSkips()
    {
        KmScheduleGroup group;
        group.addItem(KmScheduleItem::createWorkDayWorkTimeItem());
        group.addItem(KmScheduleItem::createEveryDayFullTimeItem());
        auto *custom = new KmScheduleItem;
        custom->setConfig(KmScheduleItemConfigueCustom);
        custom->setRepeatMask(5);
        custom->setStartTime(QTime(6, 7, 8, 9));
        custom->setEndTime(QTime(7, 0));
        group.addItem(custom);
        const std::string bytes = encoded(group);

        Reader r;
        decodeInto(bytes, r);
        QCOMPARE(r.keys, (QList<QString>{"items_0", "items_1", "items_2"}));

        KmScheduleGroup back;
        // An item held before decoding shows whether the group is replaced or extended: it must
        // still be at index 0 afterwards, with the three decoded ones behind it.
        back.addItem(KmScheduleItem::createWorkDayFullTimeItem());
        decodeInto(bytes, back);
        QCOMPARE(back.countOfItems(), 4); // appended to what it held
        QCOMPARE(back.itemAtIndex(0)->endTime(), QTime(23, 59, 59));
        QCOMPARE(back.itemAtIndex(1)->startTime(), QTime(9, 0));
        QCOMPARE(back.itemAtIndex(2)->config(), KmScheduleItemConfigueEveryDay);
        QCOMPARE(back.itemAtIndex(3)->startTime(), QTime(6, 7, 8, 9));
        QCOMPARE(back.itemAtIndex(3)->repeatMask(), 5);
        QVERIFY(!back.itemAtIndex(3)->parent());
        // The same Reader can be used again, because each decode replaces its list of keys.
        decodeInto(encoded(back), r);
        QCOMPARE(r.keys.size(), 4);

        // An element that is not an object is skipped; the array goes on.
        KmScheduleItem one;
        one.setRepeatMask(3);
        Writer w;
        w.onEncode = [&](const Writer &o) {
            o.encodeIntForKey(1, "items_0");
            o.encodeObjectForKey(&one, "items_1");
        };
        KmScheduleGroup mixed;
        decodeInto(encoded(w), mixed);
        // The skipped element leaves no gap: items_1 becomes index 0.
        QCOMPARE(mixed.countOfItems(), 1);
        QCOMPARE(mixed.itemAtIndex(0)->repeatMask(), 3);

        KmScheduleGroup empty;
        QCOMPARE(encoded(empty).size(), size_t(24));
    }

    // An element record without time keys reads them as midnight; one without
    // any entry reads as a new item does, its times from the clock.
    void groupElementsWithoutTimes()
    {
        pinClock(at(14, QTime(10, 20, 30)));
        KmCodeObject bare;
        Writer maskOnly;
        maskOnly.onEncode = [](const Writer &o) { o.encodeIntForKey(5, "repeatMask"); };
        Writer w;
        w.onEncode = [&](const Writer &o) {
            o.encodeObjectForKey(&maskOnly, "items_0");
            o.encodeObjectForKey(&bare, "items_1");
        };
        KmScheduleGroup group;
        decodeInto(encoded(w), group);
        QCOMPARE(group.countOfItems(), 2);
        QCOMPARE(group.itemAtIndex(0)->repeatMask(), 5);
        QCOMPARE(group.itemAtIndex(0)->startTime(), QTime(0, 0));
        QCOMPARE(group.itemAtIndex(0)->endTime(), QTime(0, 0));
        KmScheduleItem fresh;
        QCOMPARE(group.itemAtIndex(1)->startTime(), QTime(10, 20, 30));
        // The new item's end again lies 50 minutes after the pinned clock: 10:20:30 gives
        // 11:10:30.
        QCOMPARE(group.itemAtIndex(1)->endTime(), QTime(11, 10, 30));
        QCOMPARE(group.itemAtIndex(1)->repeatMask(), fresh.repeatMask());
        QCOMPARE(group.itemAtIndex(1)->config(), fresh.config());
    }

    // A stored file cut short anywhere reads as nothing, never as fewer items.
    void truncatedFileReadsNothing()
    {
        const std::string path = (KmTest::rootDir() + "/group.cfg").toStdString();
        KmScheduleGroup group;
        for (int i = 0; i < 3; ++i)
            group.addItem(KmScheduleItem::createWorkDayWorkTimeItem());
        {
            // The inner scope closes the stream, so all bytes are in the file before it is read
            // back.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << group;
            QVERIFY(out.good());
        }
        const QByteArray whole = [&] {
            QFile f(QString::fromStdString(path));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        // The cuts run from an empty file to the whole one. The last length is the counter-check:
        // there the three items must arrive.
        for (int cut : {0, 24, int(whole.size()) / 2, int(whole.size()) - 24, int(whole.size()) - 1, int(whole.size())}) {
            QFile f(QString::fromStdString(path));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(whole.left(cut));
            f.close();
            std::ifstream in(path, std::ios::binary);
            KmScheduleGroup back;
            // One item is held beforehand. A failed read must leave it alone (1), and a good one
            // appends three (4).
            back.addItem(new KmScheduleItem);
            in >> back;
            QCOMPARE(back.countOfItems(), cut == whole.size() ? 4 : 1);
            // An empty file is no error: nothing is read and the stream does not fail. Any other
            // length short of the whole sets the fail state.
            QCOMPARE(in.fail(), cut != whole.size() && cut != 0);
        }
    }

    void groupOwnsItems()
    {
        // A QPointer turns null when its object is deleted, which makes the group's deletions
        // visible from outside.
        QPointer<KmScheduleItem> a, b, c, d;
        {
            KmScheduleGroup group;
            group.addItem(a = new KmScheduleItem);
            group.addItem(b = new KmScheduleItem);
            group.addItem(c = new KmScheduleItem);
            group.addItem(d = new KmScheduleItem);
            QCOMPARE(group.itemAtIndex(1), b.data());
            QVERIFY(!group.itemAtIndex(4) && !group.itemAtIndex(-1));

            // This item lives on the stack and is not in the group. Removing it must be ignored,
            // since deleting it would be an error; indexes out of range are ignored in the same
            // way.
            KmScheduleItem stranger;
            group.removeItem(&stranger);
            group.removeItemAtIndex(4);
            group.removeItemAtIndex(-1);
            QCOMPARE(group.countOfItems(), 4);

            group.removeItem(b);
            // Removing an item deletes it at once, without waiting for the event loop.
            QVERIFY(b.isNull());
            // Later items move up after a removal: with b gone the list is a, c, d, and with a
            // gone c stands at index 0.
            group.removeItemAtIndex(0);
            QVERIFY(a.isNull());
            QCOMPARE(group.countOfItems(), 2);
            QCOMPARE(group.itemAtIndex(0), c.data());
        }
        // The items still held are deleted along with the group.
        QVERIFY(c.isNull() && d.isNull());
    }
};

KM_TEST_MAIN_CORE(TestSchedule)

#include "tst_schedule.moc"
