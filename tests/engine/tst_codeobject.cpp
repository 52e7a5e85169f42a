/*
 * Checks how KmCodeObject writes itself as a keyed binary record and reads it back, on the
 * writer's own output and on bytes assembled or damaged by hand. Tests hand Probe lambdas that run
 * inside encode() and decode(), so keyed calls are made while a record is being written or read.
 * encoded() and streamOf() lead from object to bytes and from bytes to a stream; RawRecord and the
 * poke functions supply bytes for the reader alone. Results are judged by exact bytes, values
 * read, the number of decode() calls, and the stream's state and position. Lambdas mostly capture
 * locals by reference, so those locals must outlive the coding call.
 */
#include "KmCodeObject.h"
#include "KmTestEnv.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <memory>
#include <sstream>
#include <streambuf>
#include <thread>
#include <vector>

namespace {

// A stored object whose encode() and decode() are given by the test.
class Probe : public KmCodeObject
{
public:
    // Gets a const Probe because encode() is const. Anything a test wants to change during writing
    // therefore lives in captured variables, not in the object.
    std::function<void(const Probe &)> onEncode;
    std::function<void(Probe &)> onDecode;
    // Counts calls even when onDecode is not set. This lets a test tell a record that was refused
    // or empty (0) from one that was decoded but held nothing of interest (1).
    int decodeCalls = 0;

    using KmCodeObject::decodeArrayForKey;
    using KmCodeObject::decodeDataForKey;
    using KmCodeObject::decodeInt64ForKey;
    using KmCodeObject::decodeIntForKey;
    using KmCodeObject::decodeObjectForKey;
    using KmCodeObject::decodeQStringForKey;
    using KmCodeObject::decodeQUrlForKey;
    using KmCodeObject::decodeStringForKey;
    using KmCodeObject::decoding;
    using KmCodeObject::encodeArrayForKey;
    using KmCodeObject::encodeDataForKey;
    using KmCodeObject::encodeInt64ForKey;
    using KmCodeObject::encodeIntForKey;
    using KmCodeObject::encodeIntsForKeys;
    using KmCodeObject::encodeObjectForKey;
    using KmCodeObject::encodeQStringForKey;
    using KmCodeObject::encodeQUrlForKey;
    using KmCodeObject::encodeStringForKey;

protected:
    void encode() const override
    {
        // A Probe without onEncode adds no entries and so becomes the empty record. Several tests
        // use such a bare Probe as an empty child.
        if (onEncode)
            onEncode(*this);
    }
    void decode() override
    {
        ++decodeCalls;
        if (onDecode)
            onDecode(*this);
    }
};

// Writes through the stream operator. Tests compare its result with kmEncodeRecord, so the two
// ways of writing are held to the same bytes.
QByteArray encoded(const KmCodeObject &o)
{
    std::stringstream s(std::ios::in | std::ios::out | std::ios::binary);
    s << o;
    const std::string b = s.str();
    return QByteArray(b.data(), qsizetype(b.size()));
}

std::stringstream streamOf(const QByteArray &bytes)
{
    // The length is passed explicitly because records are full of zero bytes; building the string
    // from the pointer alone would stop at the first of them.
    return std::stringstream(std::string(bytes.constData(), size_t(bytes.size())),
                             std::ios::in | std::ios::out | std::ios::binary);
}

// A record with one int under each key.
QByteArray intsRecord(const std::vector<std::pair<const char *, int>> &values)
{
    Probe p;
    // Entries follow the order of the vector, so offsets can be worked out by hand: three ints
    // land at 24, 28 and 32, right after the header. damagedInput_data relies on this.
    p.onEncode = [&](const Probe &o) {
        for (const auto &v : values)
            o.encodeIntForKey(v.second, v.first);
    };
    return encoded(p);
}

// Key texts that change between encodes, under the same pointers.
char g_changing[2][48];

// A record written by a layout: I and J ints under two key sets, N ints with
// a key left out, L ints under a long key, M ints under the changing keys,
// i one int, A an array of 3,000 records of ints, (…) a nested record of its
// own layout. Ints go in with encodeIntsForKeys, or one by one.
class Layout : public Probe
{
public:
    // Turns the layout text into m_steps once; the writing itself happens later in onEncode, any
    // number of times. Parentheses in the text must balance, since the search for the closing one
    // looks at nothing but depth.
    Layout(const QByteArray &layout, bool oneByOne)
    {
        for (qsizetype at = 0; at < layout.size(); ++at) {
            Step step{layout[at], nullptr};
            if (step.kind == '(') {
                // Finds the matching parenthesis by depth. In "I(J)i" the group opens at 1 and end
                // stops at 4, one past the ')'; mid(2, 1) gives "J", and at becomes 3 so that the
                // loop's own increment lands on 'i'.
                int depth = 1;
                qsizetype end = at + 1;
                for (; depth > 0; ++end)
                    depth += layout[end] == '(' ? 1 : (layout[end] == ')' ? -1 : 0);
                step.child = std::make_unique<Layout>(layout.mid(at + 1, end - at - 2), oneByOne);
                at = end - 1;
            } else if (step.kind == 'A') {
                // One child serves all 3,000 elements: the same object is encoded again under each
                // key.
                step.child = std::make_unique<Layout>("I", oneByOne);
            }
            m_steps.push_back(std::move(step));
        }
        // The lambda keeps this and reads m_steps at each encoding, so a Layout has to stay at the
        // address where it was built.
        onEncode = [this, oneByOne](const Probe &o) {
            // The key sets are static, so each encoding, by whichever Layout, passes the same
            // pointers. That gives a writer that remembers key sets the chance to reuse them,
            // which is what the comparison with single ints puts to the test.
            static const char *const setI[] = {"repeatMask", "config", "startTime", "endTime"};
            static const char *const setJ[] = {"a", "bb", "ccc"};
            static const char *const setN[] = {"left", nullptr, "out"};
            static const char *const setL[] = {"short", "a key of more than thirty-two bytes, kept out"};
            // The pointers stay the same while the test rewrites the text behind them. A writer
            // that recognized a key set by its pointers alone would put out the old key words
            // here.
            static const char *const setM[] = {g_changing[0], g_changing[1]};
            const int values[] = {7, -1, INT_MIN, INT_MAX};
            // Writes the first count values, either in one call or one by one. Both branches must
            // pass the same values and keys in the same order, or the byte comparison would say
            // nothing about encodeIntsForKeys.
            auto ints = [&](const char *const *keys, int count) {
                if (!oneByOne)
                    return o.encodeIntsForKeys(values, keys, count);
                for (int i = 0; i < count; ++i)
                    o.encodeIntForKey(values[i], keys[i]);
            };
            for (const Step &step : m_steps) {
                switch (step.kind) {
                case 'I':
                    ints(setI, 4);
                    break;
                case 'J':
                    ints(setJ, 3);
                    break;
                case 'N':
                    ints(setN, 3);
                    break;
                case 'L':
                    ints(setL, 2);
                    break;
                case 'M':
                    ints(setM, 2);
                    break;
                case 'i':
                    o.encodeIntForKey(5, "single");
                    break;
                case '(':
                    // The key is the same for each group, so a layout such as "(I)(I)(I)" writes
                    // three entries named "nested". That does no harm, because layouts are
                    // compared as bytes and not read back by key.
                    o.encodeObjectForKey(step.child.get(), "nested");
                    break;
                case 'A':
                    o.encodeArrayForKey("array", 3000,
                                        [&](int, const char *key) { o.encodeObjectForKey(step.child.get(), key); });
                    break;
                }
            }
        };
    }

private:
    struct Step
    {
        char kind;
        // Set for '(' and 'A' and null for the other kinds. Being on the heap, the child keeps its
        // address when m_steps grows and moves its elements.
        std::unique_ptr<Layout> child;
    };
    std::vector<Step> m_steps;
};

// The expected bytes are spelled out instead of being taken from the writer. A change that alters
// writing and reading in step would pass a round trip, but it fails against these constants.
const QByteArray kEmpty = QByteArray::fromHex("647300000000000000000000000000000000000000000000");
// What goldenVectors expects for the int 1 under "blockRule". Other tests depend on its length of
// 62 bytes and on the letters of its key, so it is more than a sample.
const QByteArray kBlockRule = QByteArray::fromHex(
    "64730000010000001c000000000000002600000000000000"
    "01000000"
    "626c6f636b52756c6520"
    "000000000000000018000000000000000400000000000000");
// What goldenVectors expects for an empty Probe stored under "schedule", that is, a record whose
// only entry is another record.
const QByteArray kSchedule = QByteArray::fromHex(
    "647300000100000030000000000000003900000000000000"
    "647300000000000000000000000000000000000000000000"
    "7363686564756c6520"
    "010000000000000018000000000000001800000000000000");

// Puts a little-endian value into a byte array.
void poke32(QByteArray &b, int at, uint32_t v)
{
    // Shifting fixes the byte order whatever the host uses: 0x7fffffff becomes ff ff ff 7f. Taking
    // an unsigned value lets callers store negative fields, as in uint32_t(-1).
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i));
}
// Writes in place and never grows the array, so the eight bytes must already exist. On a copy such
// as b = good, the non-const access detaches first, and good keeps its bytes.
void poke64(QByteArray &b, int at, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        b[at + i] = char(v >> (8 * i));
}

// A record built byte by byte, whose entries may share bytes as the writer
// never lets them.
struct RawRecord
{
    struct Entry
    {
        QByteArray key;
        int32_t type;
        // An index into blobs, not the bytes themselves. Two entries with the same index end up
        // with the same offset and length in the table, which is how shared bytes are made.
        int blob;
    };
    QList<QByteArray> blobs;
    QList<Entry> entries;

    RawRecord &add(const char *key, int32_t type, const QByteArray &data)
    {
        // Each call brings its own blob, so entries made with add alone never overlap. The index
        // stored below is that of the blob just appended.
        blobs << data;
        entries.append({QByteArray(key), type, int(blobs.size() - 1)});
        return *this;
    }
    // Entries "<key>_0" … "<key>_<count - 1>", all pointing at one copy of record.
    RawRecord &fanOut(const char *key, int count, const QByteArray &record)
    {
        // The record is appended once, before the loop, so all count entries refer to the same
        // index. Type 1 marks them as nested records.
        blobs << record;
        for (int i = 0; i < count; ++i)
            entries.append({QByteArray(key) + '_' + QByteArray::number(i), 1, int(blobs.size() - 1)});
        return *this;
    }
    // Lays out header, data, key words and entry table in that order. For one 4-byte blob under
    // "v", the data is at 24, the key table at 28 and the entry table at 30, which makes 54 bytes
    // in all.
    QByteArray bytes() const
    {
        QByteArray header(24, '\0');
        header[0] = 'd';
        header[1] = 's';
        QByteArray data, keys, table;
        QList<int> at;
        for (const QByteArray &b : blobs) {
            // Offsets count from the start of the record, hence the 24 for the header. The size is
            // taken before the blob is appended, so it is the place where this blob will begin.
            at << 24 + int(data.size());
            data += b;
        }
        for (const Entry &e : entries) {
            // One table entry is 24 bytes: the type at 0, the offset at 8 and the length at 16.
            // Bytes 4 to 7 stay zero.
            QByteArray d(24, '\0');
            poke32(d, 0, uint32_t(e.type));
            poke64(d, 8, uint64_t(at[e.blob]));
            poke64(d, 16, uint64_t(blobs[e.blob].size()));
            table += d;
            // Each word is followed by a space, the last one too, so the key table ends in a
            // separator and the entry table starts right after it.
            keys += e.key + ' ';
        }
        // The header holds the entry count at 4, the start of the key table at 8 and the start of
        // the entry table at 16. Both starts depend on the final sizes, so this has to come after
        // the loops.
        poke32(header, 4, uint32_t(entries.size()));
        poke64(header, 8, uint64_t(24 + data.size()));
        poke64(header, 16, uint64_t(24 + data.size() + keys.size()));
        return header + data + keys + table;
    }
};

// levels records deep, each level fanning out into width references of the
// one record below it: width^levels objects from a few kilobytes.
QByteArray amplified(int levels, int width)
{
    // The innermost record is 54 bytes. With a width of 30, each level adds a header, 140 bytes of
    // keys and 720 of table, 884 in all, so four levels take 3,590 bytes while standing for
    // 810,000 leaves.
    QByteArray record = RawRecord().add("v", 0, QByteArray(4, '\1')).bytes();
    for (int l = 0; l < levels; ++l)
        record = RawRecord().fanOut("e", width, record).bytes();
    return record;
}

// Decodes every element of "e" as a nested record, all the way down.
std::function<void(Probe &)> walker(int &decodes)
{
    // The returned function keeps a reference to the counter, which must outlive each Probe that
    // uses it. Every child gets a walker of its own on the same counter, so the total covers the
    // whole tree.
    return [&decodes](Probe &o) {
        ++decodes;
        o.decodeArrayForKey("e", [&](int, const char *key) {
            Probe n;
            n.onDecode = walker(decodes);
            o.decodeObjectForKey(&n, key);
        });
    };
}

KmRecordCheck checked(const QByteArray &bytes)
{
    std::stringstream s = streamOf(bytes);
    const KmRecordCheck result = kmCheckRecord(s);
    // Checking must leave the stream where it was, ready for a decode. qFatal is used because the
    // QtTest macros return without a value and so cannot stand in a function that returns a
    // result.
    if (!s.good() || s.tellg() != 0)
        qFatal("the check moved the stream");
    return result;
}

// Classifies 'l' and 'o' as spaces, to show that keys ignore the locale.
struct OddCtype : std::ctype<char>
{
    static const mask *table()
    {
        // The table must live as long as any facet using it, since std::ctype keeps just the
        // pointer; a static vector provides that. It starts as the classic table, so the two
        // letters are the only difference.
        static std::vector<mask> t(classic_table(), classic_table() + table_size);
        t['l'] |= space;
        t['o'] |= space;
        return t.data();
    }
    OddCtype() : std::ctype<char>(table()) {}
};

// A buffer that refuses every write.
struct FullBuf : std::streambuf
{
    // Reporting end of file here and zero characters in xsputn makes an output stream enter a
    // failed state at the first write, whichever way the bytes arrive.
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char *, std::streamsize) override { return 0; }
    // Seeking and asking for the position succeed, so the failure a test sees comes from writing
    // and not from an earlier position query.
    pos_type seekoff(off_type, std::ios::seekdir, std::ios::openmode) override { return pos_type(0); }
    pos_type seekpos(pos_type, std::ios::openmode) override { return pos_type(0); }
};

} // namespace

// Each private slot is a test, and a slot with the suffix _data supplies the rows for the test of
// that name. The class has no fields, so nothing carries over from one test to the next.
class TestCodeObject : public QObject
{
    Q_OBJECT
private slots:
    void goldenVectors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Selects what the test writes: 0 for no entry, 1 for an int, 2 for a nested empty record.
        QTest::addColumn<int>("kind");
        QTest::newRow("empty") << kEmpty << 0;
        QTest::newRow("blockRule") << kBlockRule << 1;
        QTest::newRow("nested schedule") << kSchedule << 2;
    }
    void goldenVectors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        Probe inner;
        Probe p;
        p.onEncode = [&](const Probe &o) {
            if (kind == 1)
                o.encodeIntForKey(1, "blockRule");
            if (kind == 2)
                o.encodeObjectForKey(&inner, "schedule");
        };
        QCOMPARE(encoded(p).toHex(), bytes.toHex());

        // The start value of 7 separates three outcomes: it stays 7 when decode() never runs,
        // becomes 0 when the key is missing, and becomes 1 when the entry is read.
        int value = 7;
        bool nested = false;
        Probe r;
        r.onDecode = [&](Probe &o) {
            // A failing QVERIFY returns from this lambda only. The failure is still recorded, but
            // the rest of the test goes on.
            QVERIFY(o.decoding());
            value = o.decodeIntForKey("blockRule");
            Probe n;
            nested = o.decodeObjectForKey(&n, "schedule");
            QCOMPARE(n.decodeCalls, 0); // an empty record calls no decode()
            QVERIFY(!n.decoding());
        };
        // The extra bytes show that reading stops exactly at the end of the record: the stream
        // must stand at bytes.size() afterwards, neither at its own end nor past the tail.
        std::stringstream s = streamOf(bytes + "tail");
        s >> r;
        QVERIFY(s.good());
        QVERIFY(!r.decoding());
        QCOMPARE(int(s.tellg()), int(bytes.size()));
        QCOMPARE(r.decodeCalls, kind == 0 ? 0 : 1);
        QCOMPARE(value, kind == 1 ? 1 : (kind == 0 ? 7 : 0));
        QCOMPARE(nested, kind == 2);
    }

    // Every kind of entry, nested records, empty ones and arrays, held by the
    // size and digest of the bytes; the large tree leaves a stream in pieces.
    void writtenBytesStayTheSame_data()
    {
        // The number of elements in the array "e". Size and digest belong to the exact data below,
        // so any change to the keys, values or order there needs new expected values.
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("varied")
            << 3 << 1399 << QByteArray("b6ef2d67b839762cfb1d11814dbf3dc39bc74b41d234aae5c3fa07775359a1d7");
        QTest::newRow("large")
            << 12000 << 3261607 << QByteArray("dad9c42d3bf9b99e9586b41f5670ad764fd7f92c9669a010d03ff35f52190ec3");
    }
    void writtenBytesStayTheSame()
    {
        QFETCH(int, elements);
        QFETCH(int, size);
        QFETCH(QByteArray, expected);
        const QByteArray raw("a\0b\0\xff", 5);
        Probe empty, leaf, element;
        leaf.onEncode = [](const Probe &o) {
            o.encodeQStringForKey("leaf", QStringLiteral("deep"));
            o.encodeIntForKey(7, nullptr);
        };
        // Shared by the array callback, which sets it, and element.onEncode, which reads it. It
        // has to be set before encodeObjectForKey, since one Probe writes all the elements and
        // this number is all that tells them apart.
        int index = 0;
        element.onEncode = [&](const Probe &o) {
            o.encodeIntForKey(index * 7919, "value");
            o.encodeQStringForKey("name", QStringLiteral("element %1").arg(index));
            // The length goes round 0, 1 and 2, so empty arrays are covered as well. Element 1
            // holds 1 << 40, which does not fit in an int.
            o.encodeArrayForKey("sub", index % 3, [&](int i, const char *key) {
                o.encodeInt64ForKey(int64_t(i) << 40, key);
            });
            o.encodeObjectForKey(index % 5 ? &leaf : &empty, "child");
        };
        Probe p;
        p.onEncode = [&](const Probe &o) {
            o.encodeIntForKey(INT_MIN, "imin");
            o.encodeInt64ForKey(-0x0102030405060708LL, "lval");
            o.encodeStringForKey("C text", "cstr");
            o.encodeStringForKey(nullptr, "nostr");
            o.encodeQStringForKey("qstr", QStringLiteral("Grüße 日本 🔒"));
            o.encodeQStringForKey("ascii", QStringLiteral("plain text"));
            // A high surrogate without its partner has no proper UTF-8 form. What the writer makes
            // of it is part of the digest and so must not change.
            o.encodeQStringForKey("lone", QString(QChar(0xd800)) + QLatin1Char('x'));
            o.encodeQStringForKey("qempty", QString());
            o.encodeQUrlForKey("url", QUrl(QStringLiteral("https://example.org/a b?x=1")));
            o.encodeQUrlForKey("nourl", QUrl());
            o.encodeDataForKey("raw", raw.constData(), raw.size());
            o.encodeDataForKey("none", nullptr, 3);
            o.encodeObjectForKey(&empty, "empty");
            o.encodeArrayForKey("e", elements, [&](int i, const char *key) {
                index = i;
                o.encodeObjectForKey(&element, key);
            });
            o.encodeObjectForKey(&leaf, "last");
        };
        const QByteArray bytes = kmEncodeRecord(p);
        // The size is compared first, because a wrong length tells more than two digests that
        // differ.
        QCOMPARE(bytes.size(), size);
        QCOMPARE(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), expected);
        QVERIFY(encoded(p) == bytes);
    }

    void intsForKeysAreSeparateEntries()
    {
        // The set mixes the awkward cases: a null key, a key longer than sixteen bytes, and a key
        // that occurs twice with different values. Each must come out just as it does from
        // encodeIntForKey.
        const char *const keys[] = {"a", nullptr, "a longer key than sixteen bytes", "a"};
        const int values[] = {1, -2, INT_MAX, 4};
        Probe one, all;
        one.onEncode = [&](const Probe &o) {
            o.encodeIntForKey(0, "before");
            for (int i = 0; i < 4; ++i)
                o.encodeIntForKey(values[i], keys[i]);
            o.encodeIntForKey(5, "after");
        };
        all.onEncode = [&](const Probe &o) {
            o.encodeIntForKey(0, "before");
            o.encodeIntsForKeys(values, keys, 4);
            // A count of zero must add nothing; otherwise the bytes would differ from those of the
            // single calls, which have no counterpart to this line.
            o.encodeIntsForKeys(values, keys, 0);
            o.encodeIntForKey(5, "after");
        };
        QCOMPARE(kmEncodeRecord(all).toHex(), kmEncodeRecord(one).toHex());
    }

    // Records of ints alone, of one kind after another, next to ints among
    // other entries and records.
    void intsForKeysWriteWhatSingleIntsWrite_data()
    {
        QTest::addColumn<QByteArray>("layout");
        QTest::newRow("alone") << QByteArray("I");
        QTest::newRow("records of one kind") << QByteArray("(I)(I)(I)");
        QTest::newRow("more entries after") << QByteArray("Ii");
        QTest::newRow("twice") << QByteArray("II");
        QTest::newRow("records inside, same keys") << QByteArray("I(I)i");
        QTest::newRow("records inside, other keys") << QByteArray("I(J)(I)J");
        QTest::newRow("deeper") << QByteArray("J((I)I)(I(J))");
        QTest::newRow("a key left out") << QByteArray("(N)N(I)");
        QTest::newRow("a long key") << QByteArray("(L)L");
        QTest::newRow("keys whose text changes") << QByteArray("(M)(I)(M)M");
        QTest::newRow("an array written in pieces") << QByteArray("iA(I)");
    }
    void intsForKeysWriteWhatSingleIntsWrite()
    {
        QFETCH(QByteArray, layout);
        const Layout all(layout, false);
        const Layout one(layout, true);
        // Going from one pair to the next changes the length of the words as well as their
        // letters: the first key has 5, then 14, then 5 characters. Each fits the 48 bytes of
        // g_changing with its zero byte.
        const char *const texts[][2] = {{"first", "second"}, {"a longer first", "2nd"}, {"first", "s"}};
        for (const auto &text : texts) {
            std::strcpy(g_changing[0], text[0]);
            std::strcpy(g_changing[1], text[1]);
            const QByteArray expected = kmEncodeRecord(one);
            // An empty record is 24 bytes long. Without this line, a layout that wrote nothing at
            // all would pass the comparisons below.
            QVERIFY(expected.size() > 24);
            QCOMPARE(kmEncodeRecord(all).toHex(), expected.toHex());
            // The same call again on purpose: the second encoding may use whatever the first one
            // left behind, and it has to give the same bytes.
            QCOMPARE(kmEncodeRecord(all).toHex(), expected.toHex());
            QCOMPARE(encoded(all).toHex(), expected.toHex());
        }
    }

    void recordsAfterOtherBytesAndBackToBack()
    {
        std::stringstream s(std::ios::in | std::ios::out | std::ios::binary);
        s << "prefix";
        Probe a, b;
        a.onEncode = [](const Probe &o) { o.encodeIntForKey(1, "blockRule"); };
        b.onEncode = [](const Probe &o) { o.encodeQStringForKey("name", QStringLiteral("second")); };
        s << a << b;
        const std::string all = s.str();
        // The record after the 6-byte prefix equals the constant byte for byte, so its offsets
        // count from its own start and not from the start of the stream.
        QCOMPARE(QByteArray(all.data() + 6, 62), kBlockRule);

        s.seekg(6);
        int first = 0;
        QString second;
        Probe ra, rb;
        ra.onDecode = [&](Probe &o) { first = o.decodeIntForKey("blockRule"); };
        rb.onDecode = [&](Probe &o) { second = o.decodeQStringForKey("name"); };
        // Works only if reading the first record leaves the stream exactly at the first byte of
        // the second.
        s >> ra >> rb;
        QCOMPARE(first, 1);
        QCOMPARE(second, QStringLiteral("second"));
        QCOMPARE(size_t(s.tellg()), all.size());
    }

    void foreignInputLeavesObjectAndStream_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty input") << QByteArray();
        QTest::newRow("one byte") << QByteArray("d");
        QTest::newRow("foreign") << QByteArray("PK\x03\x04 not a record at all, long enough");
    }
    void foreignInputLeavesObjectAndStream()
    {
        QFETCH(QByteArray, bytes);
        std::stringstream s = streamOf(bytes);
        Probe p;
        // Input that is no record is not an error: the stream neither fails nor moves, so a caller
        // can try another format. A lone "d" counts as such input, whereas "ds", cut from a real
        // record in damagedInput, sets the fail state.
        s >> p;
        QCOMPARE(p.decodeCalls, 0);
        QVERIFY(!s.fail());
        QCOMPARE(int(s.tellg()), 0);
    }

    void roundTripPerValueKind()
    {
        const QByteArray raw("a\0b\0\xff", 5);
        Probe leaf, mid;
        leaf.onEncode = [](const Probe &o) { o.encodeQStringForKey("leaf", QStringLiteral("deep")); };
        mid.onEncode = [&](const Probe &o) {
            o.encodeIntForKey(-5, "n");
            o.encodeObjectForKey(&leaf, "child");
        };
        Probe p;
        p.onEncode = [&](const Probe &o) {
            o.encodeIntForKey(INT_MIN, "imin");
            o.encodeIntForKey(-1, "ineg");
            o.encodeInt64ForKey(INT64_MIN, "lmin");
            o.encodeInt64ForKey(0x0102030405060708LL, "lval");
            o.encodeStringForKey("C text", "cstr");
            o.encodeQStringForKey("qstr", QStringLiteral("Grüße 日本 🔒"));
            o.encodeQStringForKey("qempty", QString());
            o.encodeQUrlForKey("url", QUrl(QStringLiteral("https://example.org/a b?x=1")));
            o.encodeQUrlForKey("nourl", QUrl());
            o.encodeDataForKey("raw", raw.constData(), raw.size());
            o.encodeObjectForKey(&mid, "obj");
        };
        const QByteArray bytes = encoded(p);

        Probe r;
        r.onDecode = [&](Probe &o) {
            QCOMPARE(o.decodeIntForKey("imin"), INT_MIN);
            QCOMPARE(o.decodeIntForKey("ineg"), -1);
            QCOMPARE(o.decodeInt64ForKey("lmin"), INT64_MIN);
            QCOMPARE(o.decodeInt64ForKey("lval"), int64_t(0x0102030405060708LL));
            // The caller owns the returned buffer and releases it with std::free, not delete. The
            // same goes for decodeDataForKey.
            char *c = o.decodeStringForKey("cstr");
            QCOMPARE(QByteArray(c, 7), QByteArray("C text", 7)); // with its zero byte
            std::free(c);
            QCOMPARE(o.decodeQStringForKey("qstr"), QStringLiteral("Grüße 日本 🔒"));
            // A null QString is written as an entry of its own and comes back empty but not null.
            // Null is the answer for a missing key, so the two cases stay distinct.
            const QString empty = o.decodeQStringForKey("qempty");
            QVERIFY(empty.isEmpty() && !empty.isNull());
            QVERIFY(o.decodeQStringForKey("missing").isNull());
            QCOMPARE(o.decodeQUrlForKey("url"), QUrl(QStringLiteral("https://example.org/a b?x=1")));
            QVERIFY(!o.decodeQUrlForKey("nourl").isValid() && o.decodeQUrlForKey("nourl").isEmpty());
            int64_t len = -1;
            char *d = o.decodeDataForKey("raw", &len);
            QCOMPARE(len, int64_t(5));
            QCOMPARE(QByteArray(d, 5), raw);
            QCOMPARE(d[5], '\0'); // one zero byte past the entry
            std::free(d);
            Probe m, l;
            int n = 0;
            QString leafText;
            // The handler of l is set inside that of m, before "child" is decoded, because
            // decodeObjectForKey runs the child's decode() before it returns.
            m.onDecode = [&](Probe &mo) {
                n = mo.decodeIntForKey("n");
                l.onDecode = [&](Probe &lo) { leafText = lo.decodeQStringForKey("leaf"); };
                QVERIFY(mo.decodeObjectForKey(&l, "child"));
            };
            QVERIFY(o.decodeObjectForKey(&m, "obj"));
            QCOMPARE(n, -5);
            QCOMPARE(leafText, QStringLiteral("deep"));
            // The parent's reads still work after the nested ones.
            QCOMPARE(o.decodeIntForKey("ineg"), -1);
        };
        std::stringstream s = streamOf(bytes);
        s >> r;
        // The checks above sit in a lambda that would never run if the record were refused. This
        // line keeps the test from passing in that case.
        QCOMPARE(r.decodeCalls, 1);
        QCOMPARE(int(s.tellg()), int(bytes.size()));
    }

    void typeAndLengthMismatch()
    {
        Probe inner;
        Probe p;
        p.onEncode = [&](const Probe &o) {
            o.encodeInt64ForKey(5, "wide");
            o.encodeIntForKey(5, "narrow");
            o.encodeObjectForKey(&inner, "obj");
            o.encodeDataForKey("empty", "", 0);
        };
        Probe r;
        r.onDecode = [&](Probe &o) {
            // The length must match exactly: an 8-byte entry is not shortened to an int and a
            // 4-byte one is not widened. Both give 0, the same as a missing key.
            QCOMPARE(o.decodeIntForKey("wide"), 0);
            QCOMPARE(o.decodeInt64ForKey("narrow"), int64_t(0));
            QCOMPARE(o.decodeIntForKey("obj"), 0);
            QVERIFY(o.decodeQStringForKey("obj").isNull());
            QVERIFY(!o.decodeStringForKey("obj"));
            // Starts at 9 to show that a refused read sets the length to 0 and does not leave it
            // as it was.
            int64_t len = 9;
            QVERIFY(!o.decodeDataForKey("obj", &len));
            QCOMPARE(len, int64_t(0));
            Probe target;
            QVERIFY(!o.decodeObjectForKey(&target, "narrow"));
            QVERIFY(!o.decodeObjectForKey(&target, "missing"));
            QCOMPARE(target.decodeCalls, 0);
            QVERIFY(!o.decodeStringForKey("empty")); // empty raw entry
            // An entry of no bytes still gives a buffer, which must be freed. A null pointer here
            // means that there is no raw entry of that name, unlike decodeStringForKey, which
            // gives null for the empty entry too.
            char *d = o.decodeDataForKey("empty", &len);
            QVERIFY(d);
            QCOMPARE(len, int64_t(0));
            std::free(d);
            QVERIFY(o.containKey("obj") && o.containKey("wide"));
            QVERIFY(!o.containKey("Wide")); // keys differ by case
            QCOMPARE(o.allCodeKeys(), (QList<QString>{"wide", "narrow", "obj", "empty"}));
        };
        std::stringstream s = streamOf(encoded(p));
        s >> r;
        QCOMPARE(r.decodeCalls, 1);
    }

    void duplicateKeysFirstWins_data()
    {
        QTest::addColumn<int>("others");
        QTest::addColumn<bool>("inOrder"); // every key read first, as written
        QTest::newRow("small record") << 2 << false;
        QTest::newRow("large record") << 40 << false; // large enough for the key hash
        QTest::newRow("small record, read in order") << 2 << true;
        QTest::newRow("large record, read in order") << 40 << true;
    }
    void duplicateKeysFirstWins()
    {
        QFETCH(int, others);
        QFETCH(bool, inOrder);
        std::vector<std::string> names;
        for (int i = 0; i < others; ++i)
            names.push_back("k" + std::to_string(i));
        Probe p;
        p.onEncode = [&](const Probe &o) {
            for (const auto &n : names)
                o.encodeIntForKey(1, n.c_str());
            o.encodeIntForKey(10, "dup");
            o.encodeIntForKey(20, "dup");
            o.encodeQStringForKey("Name", QStringLiteral("upper"));
        };
        int dup = 0;
        int again = 0;
        Probe r;
        r.onDecode = [&](Probe &o) {
            // Reading in written order could let a reader go on from the last entry it found.
            // Asking for "dup" again must still return the first one, 10, and not step on to the
            // 20 that follows.
            if (inOrder) {
                for (const auto &n : names)
                    QCOMPARE(o.decodeIntForKey(n.c_str()), 1);
                QCOMPARE(o.decodeIntForKey("dup"), 10);
            }
            dup = o.decodeIntForKey("dup");
            again = o.decodeIntForKey("dup");
            QVERIFY(o.decodeQStringForKey("name").isNull());
            // The second "dup" is listed although reading by key never reaches it, so the key list
            // can be longer than the set of readable keys.
            QCOMPARE(o.allCodeKeys().count(QStringLiteral("dup")), 2);
        };
        std::stringstream s = streamOf(encoded(p));
        s >> r;
        QCOMPARE(dup, 10);
        QCOMPARE(again, 10);
    }

    void arrays()
    {
        Probe p;
        p.onEncode = [](const Probe &o) {
            o.encodeArrayForKey("items", 3, [&](int i, const char *key) {
                o.encodeQStringForKey(key, QString::number(i * 10));
            });
            o.encodeIntForKey(1, "gap_0");
            o.encodeIntForKey(1, "gap_2");
        };
        QStringList seen;
        QList<int> gapCalls;
        Probe r;
        r.onDecode = [&](Probe &o) {
            QCOMPARE(o.allCodeKeys(), (QList<QString>{"items_0", "items_1", "items_2", "gap_0", "gap_2"}));
            o.decodeArrayForKey("items", [&](int i, const char *key) {
                seen << QStringLiteral("%1=%2").arg(i).arg(o.decodeQStringForKey(key));
            });
            // Elements are looked up as name_0, name_1 and so on until one is missing. With
            // "gap_0" and "gap_2" the walk ends at 1, so the callback sees index 0 alone and
            // "gap_2" is not visited.
            o.decodeArrayForKey("gap", [&](int i, const char *) { gapCalls << i; });
            o.decodeArrayForKey("none", [&](int, const char *) { QFAIL("no element"); });
        };
        std::stringstream s = streamOf(encoded(p));
        s >> r;
        QCOMPARE(seen, (QStringList{"0=0", "1=10", "2=20"}));
        QCOMPARE(gapCalls, QList<int>{0});
    }

    // Tables of several megabytes, read back in order.
    void largeTablesKeepEveryEntry()
    {
        // The entry table alone takes 150,000 times 24 bytes, 3.6 MB, and the key words come to
        // about 2.1 MB more.
        constexpr int kCount = 150000;
        Probe p;
        p.onEncode = [](const Probe &o) {
            o.encodeArrayForKey("element", kCount,
                                [&](int i, const char *key) { o.encodeInt64ForKey(int64_t(i) * 1000003, key); });
        };
        const QByteArray bytes = kmEncodeRecord(p);
        QVERIFY(encoded(p) == bytes);
        int read = 0;
        bool inOrder = true;
        Probe r;
        r.onDecode = [&](Probe &o) {
            o.decodeArrayForKey("element", [&](int i, const char *key) {
                // Multiplying by 1000003 gives each element its own value, far beyond the range of
                // an int at the end, so a shifted or cut entry shows up.
                inOrder = inOrder && o.decodeInt64ForKey(key) == int64_t(i) * 1000003;
                ++read;
            });
        };
        QVERIFY(kmDecodeRecord(bytes, r));
        QCOMPARE(read, kCount);
        QVERIFY(inOrder);
    }

    void keyWordsIgnoreStreamLocale()
    {
        std::stringstream s = streamOf(kBlockRule);
        // The locale takes ownership of the new facet and deletes it. Split by this facet,
        // "blockRule" would fall apart into "b", "ckRu" and "e", and the key would not be found.
        s.imbue(std::locale(std::locale::classic(), new OddCtype));
        int value = 0;
        Probe r;
        r.onDecode = [&](Probe &o) { value = o.decodeIntForKey("blockRule"); };
        s >> r;
        QCOMPARE(value, 1);
    }

    // A key table as another writer may lay it out: words between any ASCII
    // white space or after a zero byte, control bytes inside a word.
    void keyWordsOfAnyLayout_data()
    {
        QTest::addColumn<QByteArray>("keyTable");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("spaces") << QByteArray("a bb ccc ") << QStringList{"a", "bb", "ccc"};
        QTest::newRow("white space runs")
            << QByteArray("\t\n first\r\x0b\x0csecond_key_longer_than_eight   third")
            << QStringList{"first", "second_key_longer_than_eight", "third"};
        // The length is explicit because the literal contains zero bytes. It takes in the
        // literal's own terminator, so this table ends in two zeros.
        QTest::newRow("zero bytes") << QByteArray("one\0two\0three_and_more\0", 24)
                                    << QStringList{"one", "two", "three_and_more"};
        // Unlike a run of white space, which separates words just once, two zero bytes in a row
        // enclose an empty word. It takes up an entry, so dropping it would shift the keys after
        // it.
        QTest::newRow("an empty word between zero bytes")
            << QByteArray("one\0\0three_and_more", 20) << QStringList{"one", "", "three_and_more"};
        QTest::newRow("control bytes inside")
            << QByteArray("\x01lead ctl\x1fin\x02side_of_a_long_word end\x7f")
            << QStringList{"\x01lead", "ctl\x1fin\x02side_of_a_long_word", "end\x7f"};
        QTest::newRow("bytes above ASCII")
            << QByteArray("gr\xc3\xbc\xc3\x9f\xc3\xa9_\xe6\x97\xa5\xe6\x9c\xac x y")
            << QStringList{QStringLiteral("grüßé_日本"), "x", "y"};
    }
    void keyWordsOfAnyLayout()
    {
        QFETCH(QByteArray, keyTable);
        QFETCH(QStringList, keys);
        // Each key's entry holds its index, as an int.
        QByteArray bytes(24, '\0');
        bytes[0] = 'd';
        bytes[1] = 's';
        for (int i = 0; i < keys.size(); ++i) {
            QByteArray v(4, '\0');
            poke32(v, 0, uint32_t(i));
            bytes += v;
        }
        const int keyAt = int(bytes.size());
        bytes += keyTable;
        const int entryAt = int(bytes.size());
        for (int i = 0; i < keys.size(); ++i) {
            QByteArray e(24, '\0');
            // The type stays 0, for raw data. Entry i points at the i-th int, at 24 + 4 * i, so
            // the value read under a key tells which entry it was matched with.
            poke64(e, 8, uint64_t(24 + 4 * i));
            poke64(e, 16, 4);
            bytes += e;
        }
        poke32(bytes, 4, uint32_t(keys.size()));
        poke64(bytes, 8, uint64_t(keyAt));
        poke64(bytes, 16, uint64_t(entryAt));

        QStringList seen;
        QList<int> values;
        Probe r;
        r.onDecode = [&](Probe &o) {
            seen = o.allCodeKeys();
            // Reads from the last key to the first, so lookup cannot depend on keys being asked
            // for in written order. Prepending puts the values back in order.
            for (int i = keys.size() - 1; i >= 0; --i)
                values.prepend(o.decodeIntForKey(keys[i].toUtf8().constData()));
        };
        QVERIFY(kmDecodeRecord(bytes.constData(), size_t(bytes.size()), r));
        QCOMPARE(seen, keys);
        QList<int> expected;
        for (int i = 0; i < keys.size(); ++i)
            expected << i;
        QCOMPARE(values, expected);
    }

    // Damaged records: none crashes; a record whose tables or entries do not
    // fit, or whose entries share bytes, is not decoded at all.
    void damagedInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // False means that decode() is not called and the stream fails; true means that the record
        // is accepted, even if one of its entries cannot be read.
        QTest::addColumn<bool>("decoded");
        QTest::addColumn<int>("value"); // "b" of the record, when decoded

        const QByteArray good = intsRecord({{"a", 11}, {"b", 22}, {"c", 33}});
        // header 24, data 12 (a@24 b@28 c@32), keys "a b c " @36, entries @42
        const int entries = 42;
        QTest::newRow("whole") << good << true << 22;
        // The record is 114 bytes long. The cuts fall inside the header (2, 10, 23), the data
        // (30), the key words (38), before the first entry (42), within the table (72) and one
        // byte short of the end (113).
        for (int cut : {2, 10, 23, 30, 38, entries, entries + 30, int(good.size()) - 1})
            QTest::newRow(qPrintable(QStringLiteral("truncated at %1").arg(cut))) << good.left(cut) << false << 0;

        QByteArray b = good;
        poke32(b, 4, uint32_t(-1));
        QTest::newRow("negative count") << b << false << 0;
        b = good;
        poke32(b, 4, 0x7fffffff);
        QTest::newRow("huge count") << b << false << 0;
        b = good;
        // Four entries of 24 bytes from 42 on would end at 138, beyond the 114 bytes there are.
        poke32(b, 4, 4);
        QTest::newRow("count one too many") << b << false << 0;
        b = good;
        poke64(b, 8, uint64_t(1) << 62);
        QTest::newRow("key table past end") << b << false << 0;
        b = good;
        poke64(b, 8, uint64_t(-8));
        QTest::newRow("negative key table") << b << false << 0;
        b = good;
        // The start of the table is a valid positive number, but adding the 72 bytes of the table
        // to it passes INT64_MAX. A bounds check must not compute that sum directly.
        poke64(b, 16, uint64_t(INT64_MAX) - 10);
        QTest::newRow("entry table overflow") << b << false << 0;
        b = good;
        poke64(b, 16, uint64_t(-24));
        QTest::newRow("negative entry table") << b << false << 0;

        // This is 66, so the offset field of "b" is at 74 and its length field at 82. The rows
        // below change one of these or the type.
        const int eb = entries + 24; // entry of "b"
        b = good;
        poke64(b, eb + 16, uint64_t(INT64_MAX));
        QTest::newRow("huge length") << b << false << 0;
        b = good;
        poke64(b, eb + 16, uint64_t(-4));
        QTest::newRow("negative length") << b << false << 0;
        b = good;
        poke64(b, eb + 8, uint64_t(INT64_MAX - 2));
        QTest::newRow("offset overflow") << b << false << 0;
        b = good;
        // Begins inside the record, at 112, but its 4 bytes would end at 116.
        poke64(b, eb + 8, uint64_t(b.size()) - 2);
        QTest::newRow("offset past end") << b << false << 0;
        b = good;
        // An unknown type does not spoil the record, as its bytes still fit; only the entry is
        // unreadable, and "b" gives 0.
        poke32(b, eb, 7);
        QTest::newRow("unknown type") << b << true << 0;
        b = good;
        poke64(b, eb + 16, 9);
        QTest::newRow("entry runs into key table") << b << false << 0;
        b = good;
        // From 40 on, just the word "c" is left before the entry table at 42, while three words
        // are needed.
        poke64(b, 8, 40);
        QTest::newRow("key words run into entry table") << b << false << 0;
        b = good;
        poke64(b, 8, 60);
        QTest::newRow("key table after entry table") << b << false << 0;
        b = good;
        poke64(b, 8, 20);
        QTest::newRow("key table in header") << b << false << 0;
        b = good;
        poke64(b, eb + 8, 24);
        QTest::newRow("overlapping entries") << b << false << 0;
        b = good;
        poke64(b, eb + 8, 40);
        QTest::newRow("entry in key table") << b << false << 0;
        b = good;
        poke64(b, eb + 8, 0);
        QTest::newRow("entry in header") << b << false << 0;

        // A key word of 600 bytes.
        Probe p;
        // One overlong key makes the whole record unreadable, even though "b" is fine. The rows
        // show that 511 bytes are accepted and 600 are not.
        const std::string longKey(600, 'k');
        p.onEncode = [&](const Probe &o) {
            o.encodeIntForKey(22, "b");
            o.encodeIntForKey(1, longKey.c_str());
        };
        QTest::newRow("600-byte key") << encoded(p) << false << 0;
        const std::string key511(511, 'k');
        p.onEncode = [&](const Probe &o) {
            o.encodeIntForKey(22, "b");
            o.encodeIntForKey(1, key511.c_str());
        };
        QTest::newRow("511-byte key") << encoded(p) << true << 22;
    }
    void damagedInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, decoded);
        QFETCH(int, value);
        std::stringstream s = streamOf(bytes);
        int b = -1;
        int a = -1;
        Probe r;
        r.onDecode = [&](Probe &o) {
            b = o.decodeIntForKey("b");
            a = o.decodeIntForKey("a");
            o.allCodeKeys();
            // "b" is never a nested record here, so this read finds nothing; it is made to show
            // that asking does no damage.
            Probe n;
            o.decodeObjectForKey(&n, "b");
        };
        s >> r;
        QCOMPARE(r.decodeCalls, decoded ? 1 : 0);
        if (decoded) {
            QCOMPARE(b, value);
            QVERIFY(s.good());
        } else {
            QVERIFY(s.fail());
        }
        // The record with the 511-byte key has no "a", so rows with "key" in their name are left
        // out. The other decoded rows come from the same three ints and must still give 11.
        if (decoded && !QByteArray(QTest::currentDataTag()).contains("key"))
            QCOMPARE(a, 11);
    }

    void damagedNestedRecordIsNotRead()
    {
        Probe inner;
        inner.onEncode = [](const Probe &o) { o.encodeIntForKey(5, "x"); };
        Probe p;
        p.onEncode = [&](const Probe &o) {
            o.encodeObjectForKey(&inner, "obj");
            o.encodeIntForKey(9, "after");
        };
        QByteArray bytes = encoded(p);
        // The nested record's count claims more entries than its entry fits.
        poke32(bytes, 24 + 4, 50);
        int after = 0;
        // Starts as true, so the check below fails if the lambda never runs.
        bool got = true;
        Probe r;
        r.onDecode = [&](Probe &o) {
            Probe n;
            got = o.decodeObjectForKey(&n, "obj");
            QCOMPARE(n.decodeCalls, 0);
            after = o.decodeIntForKey("after");
        };
        std::stringstream s = streamOf(bytes);
        s >> r;
        QVERIFY(!got);
        QCOMPARE(after, 9);
        // Damage in a child is reported by the return value alone. The parent stays readable, and
        // the stream does not fail.
        QVERIFY(s.good());
    }

    void nestedRecordStaysInsideItsEntry()
    {
        // A nested record may not read the parent's bytes beyond its entry.
        Probe inner;
        inner.onEncode = [](const Probe &o) { o.encodeIntForKey(5, "x"); };
        Probe p;
        p.onEncode = [&](const Probe &o) { o.encodeObjectForKey(&inner, "obj"); };
        QByteArray bytes = encoded(p);
        // The parent has a single entry, so its table entry is the last 24 bytes. The length field
        // at + 16 is cut to 30, while the nested record needs 54.
        const int entry = bytes.size() - 24;
        poke64(bytes, entry + 16, 30); // shorter than the nested record
        bool got = true;
        Probe r;
        r.onDecode = [&](Probe &o) {
            Probe n;
            got = o.decodeObjectForKey(&n, "obj");
        };
        std::stringstream s = streamOf(bytes);
        s >> r;
        QVERIFY(!got);
    }

    void sharedBytesAreRefusedAtOnce()
    {
        // 30^4 leaves from about 8 KB: the whole record is refused, nothing decodes.
        const QByteArray bytes = amplified(4, 30);
        QVERIFY(bytes.size() < 10000);
        int decodes = 0;
        Probe r;
        r.onDecode = walker(decodes);
        std::stringstream s = streamOf(bytes);
        s >> r;
        QCOMPARE(decodes, 0);
        QVERIFY(s.fail());
        QCOMPARE(checked(bytes), KmRecordCheck::Damaged);

        // One level down: the parent decodes, the shared child is refused.
        const QByteArray parent = RawRecord().add("v", 0, QByteArray(4, '\1')).add("e_0", 1, bytes).bytes();
        decodes = 0;
        // Assigning a new stream replaces the fail state as well; without that, the reads after
        // the refused record would all fail.
        s = streamOf(parent);
        s >> r;
        // The parent's own two entries do not overlap, so it is accepted. The sharing lies inside
        // "e_0" and is found when that child is opened, whereas kmCheckRecord walks down by itself
        // and reports it for the whole.
        QCOMPARE(decodes, 1);
        QVERIFY(s.good());
        QCOMPARE(checked(parent), KmRecordCheck::Damaged);

        // The same tree without sharing decodes every record once.
        Probe leaf;
        leaf.onEncode = [](const Probe &o) { o.encodeIntForKey(1, "v"); };
        Probe mid;
        mid.onEncode = [&](const Probe &o) {
            o.encodeArrayForKey("e", 30, [&](int, const char *k) { o.encodeObjectForKey(&leaf, k); });
        };
        Probe top;
        top.onEncode = [&](const Probe &o) {
            o.encodeArrayForKey("e", 30, [&](int, const char *k) { o.encodeObjectForKey(&mid, k); });
        };
        const QByteArray plain = encoded(top);
        decodes = 0;
        s = streamOf(plain);
        s >> r;
        // One top record, 30 below it and 30 times 30 leaves, 931 in all.
        QCOMPARE(decodes, 1 + 30 + 900);
        QCOMPARE(checked(plain), KmRecordCheck::Intact);
    }

    void decodedRecordsAreBoundedByTheInput()
    {
        // A decode() that reads its child a hundred times, three levels deep.
        Probe leaf;
        leaf.onEncode = [](const Probe &o) { o.encodeIntForKey(1, "v"); };
        Probe level2;
        level2.onEncode = [&](const Probe &o) { o.encodeObjectForKey(&leaf, "child"); };
        Probe level1;
        level1.onEncode = [&](const Probe &o) { o.encodeObjectForKey(&level2, "child"); };
        Probe top;
        top.onEncode = [&](const Probe &o) { o.encodeObjectForKey(&level1, "child"); };
        const QByteArray bytes = encoded(top);

        int decodes = 0;
        int refused = 0;
        // Held in a named std::function, so the lambda can refer to itself and give itself to the
        // children. Without a bound, the four records would be decoded 1 + 100 + 10,000 +
        // 1,000,000 times.
        std::function<void(Probe &)> again = [&](Probe &o) {
            ++decodes;
            for (int i = 0; i < 100; ++i) {
                Probe n;
                n.onDecode = again;
                // The innermost record has no "child", so containKey keeps plain absence out of
                // the count; refused counts only children that exist and were not decoded.
                if (o.containKey("child") && !o.decodeObjectForKey(&n, "child"))
                    ++refused;
            }
        };
        Probe r;
        r.onDecode = again;
        std::stringstream s = streamOf(bytes);
        s >> r;
        QVERIFY(decodes >= 4);
        // The chain is 216 bytes long, so at most 9 decodes are allowed, one for each 24 bytes,
        // the size of the smallest record. The lower bound of 4 makes sure the chain is still read
        // to its end once.
        QVERIFY(decodes <= bytes.size() / 24);
        QVERIFY(refused > 0);
        QCOMPARE(checked(bytes), KmRecordCheck::Intact);
    }

    void checkWalksTheWholeTree_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("result");
        QTest::newRow("empty record") << kEmpty << int(KmRecordCheck::Empty);
        QTest::newRow("no input") << QByteArray() << int(KmRecordCheck::NotRecord);
        QTest::newRow("foreign") << QByteArray("PK\x03\x04 not a record") << int(KmRecordCheck::NotRecord);
        QTest::newRow("blockRule") << kBlockRule << int(KmRecordCheck::Intact);
        QTest::newRow("nested empty record") << kSchedule << int(KmRecordCheck::Intact);
        QByteArray b = kBlockRule;
        // Moves the entry table to 200, past the end of the 62-byte record.
        poke64(b, 16, 200);
        QTest::newRow("damaged outer record") << b << int(KmRecordCheck::Damaged);

        Probe leaf;
        leaf.onEncode = [](const Probe &o) { o.encodeIntForKey(5, "x"); };
        Probe mid;
        mid.onEncode = [&](const Probe &o) {
            o.encodeIntForKey(1, "n");
            o.encodeObjectForKey(&leaf, "leaf");
        };
        Probe p;
        p.onEncode = [&](const Probe &o) {
            o.encodeIntForKey(1, "a");
            o.encodeObjectForKey(&mid, "mid");
        };
        const QByteArray good = encoded(p);
        QTest::newRow("nested") << good << int(KmRecordCheck::Intact);
        // mid at 28 (its int at 52, leaf at 56), leaf's count at 60.
        b = good;
        poke32(b, 60, 50);
        QTest::newRow("damaged record two levels down") << b << int(KmRecordCheck::Damaged);
        b = good;
        b[56] = 'x';
        QTest::newRow("nested entry without a record") << b << int(KmRecordCheck::Damaged);
        QTest::newRow("raw entry of record type")
            << RawRecord().add("obj", 1, QByteArray(30, 'z')).bytes() << int(KmRecordCheck::Damaged);
        // b is damaged at this point, yet the result is Intact: entries of type 0 are plain data,
        // and the check does not look inside them.
        QTest::newRow("raw entry holding record bytes")
            << RawRecord().add("obj", 0, b).bytes() << int(KmRecordCheck::Intact);

        // Deep nesting is walked without recursion.
        QByteArray deep = kBlockRule;
        // Each round wraps the record in a parent that adds 54 bytes, so the result is about 162
        // KB and 3,001 records deep.
        for (int i = 0; i < 3000; ++i)
            deep = RawRecord().add("child", 1, deep).bytes();
        QTest::newRow("3000 levels") << deep << int(KmRecordCheck::Intact);
        deep = kSchedule;
        poke64(deep, 57 + 16, 5); // the nested entry is cut to 5 bytes
        for (int i = 0; i < 3000; ++i)
            deep = RawRecord().add("child", 1, deep).bytes();
        QTest::newRow("3000 levels, damaged at the bottom") << deep << int(KmRecordCheck::Damaged);
    }
    void checkWalksTheWholeTree()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        QCOMPARE(int(checked(bytes)), result);
        // After other bytes of the stream, the same.
        std::stringstream s = streamOf("prefix" + bytes);
        s.seekg(6);
        QCOMPARE(int(kmCheckRecord(s)), result);
        // The check goes back to where the record began, here 6, and not to the start of the
        // stream.
        QCOMPARE(int(s.tellg()), 6);
    }

    void writeErrorLeavesStreamFailed()
    {
        FullBuf buf;
        std::ostream out(&buf);
        Probe p;
        p.onEncode = [](const Probe &o) { o.encodeQStringForKey("k", QStringLiteral("value")); };
        out << p;
        QVERIFY(out.fail());

        std::stringstream failed(std::ios::in | std::ios::out | std::ios::binary);
        // A stream that has already failed must get no bytes at all, so that no part of a record
        // lands behind an earlier error.
        failed.setstate(std::ios::failbit);
        failed << p;
        QVERIFY(failed.fail());
        QVERIFY(failed.str().empty());
    }

    void threadsCodeAtOnce()
    {
        auto work = [](int seed) {
            Probe inner;
            inner.onEncode = [seed](const Probe &o) { o.encodeIntForKey(seed, "v"); };
            Probe p;
            p.onEncode = [&](const Probe &o) {
                o.encodeArrayForKey("e", 50, [&](int, const char *k) { o.encodeObjectForKey(&inner, k); });
            };
            // Many rounds of writing and reading on each thread make it likely that the threads
            // overlap. Each has its own objects and streams, so a wrong sum would point to state
            // shared inside the coding classes.
            for (int round = 0; round < 50; ++round) {
                std::stringstream s = streamOf(encoded(p));
                int sum = 0;
                Probe r;
                r.onDecode = [&](Probe &o) {
                    o.decodeArrayForKey("e", [&](int, const char *k) {
                        Probe n;
                        n.onDecode = [&](Probe &no) { sum += no.decodeIntForKey("v"); };
                        o.decodeObjectForKey(&n, k);
                    });
                };
                s >> r;
                // Fifty elements that each hold the seed. The seeds differ from thread to thread,
                // so values taken from another thread change the sum.
                if (sum != 50 * seed)
                    return false;
            }
            return true;
        };
        std::vector<std::thread> threads;
        // A vector of int and not of bool, because vector<bool> packs its elements into shared
        // words, and writing neighbours from several threads would then be a data race.
        std::vector<int> ok(8, 0);
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&, t] { ok[size_t(t)] = work(t + 1) ? 1 : 0; });
        // Joining comes first: it makes the results visible to this thread and ends all use of the
        // captured work and ok.
        for (auto &t : threads)
            t.join();
        QCOMPARE(ok, std::vector<int>(8, 1));
    }
};

KM_TEST_MAIN_CORE(TestCodeObject)

#include "tst_codeobject.moc"
