#include "KmCodeObject.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr int64_t kHeaderSize = 24;
constexpr int64_t kEntrySize = 24;
constexpr size_t kKeyBufferSize = 512; // a key plus its terminator
constexpr int32_t kTypeData = 0;
constexpr int32_t kTypeObject = 1;
constexpr int32_t kHashedKeys = 8; // larger records find their keys through a hash

// What an input may decode into: every record read costs at least its
// header, and the objects read as records may hold this many times the
// input's size, plus a little for the smallest inputs (each object says what
// it holds, decodedFootprint()).
constexpr int64_t kDecodeFactor = 16;
constexpr int64_t kDecodeAllowance = 64 * 1024;

void put32(char *p, uint32_t v)
{
    qToLittleEndian(v, p);
}

void put64(char *p, uint64_t v)
{
    qToLittleEndian(v, p);
}

uint32_t get32(const char *p)
{
    return qFromLittleEndian<uint32_t>(p);
}

uint64_t get64(const char *p)
{
    return qFromLittleEndian<uint64_t>(p);
}

void putHeader(char *h, int32_t count, int64_t keyTableAt, int64_t entryTableAt)
{
    h[0] = 'd';
    h[1] = 's';
    h[2] = h[3] = 0;
    put32(h + 4, uint32_t(count));
    put64(h + 8, uint64_t(keyTableAt));
    put64(h + 16, uint64_t(entryTableAt));
}

// The fixed ASCII whitespace set, whatever the stream's locale.
bool isKeySpace(unsigned char c)
{
    return c == 0x20 || (c >= 0x09 && c <= 0x0d);
}

// True when [offset, offset + length) lies inside [0, available).
bool fits(int64_t offset, int64_t length, int64_t available)
{
    return offset >= 0 && length >= 0 && offset <= available && length <= available - offset;
}

enum class ReadResult { Decoded, Empty, NotRecord, Damaged };

// Growing bytes in a byte array kept at its whole capacity; the bytes in use
// are counted here, so adding a few costs no call.
class Bytes
{
public:
    qsizetype size() const { return m_size; }
    char *at(qsizetype i) { return m_data + i; }
    // Room for n more bytes at the end, counted at once.
    char *grow(qsizetype n)
    {
        if (n > m_array.size() - m_size) {
            // Twice as large: reserved at that size, then used whole.
            m_array.reserve(std::max({m_size + n, 2 * m_array.size(), qsizetype(4096)}));
            m_array.resize(m_array.capacity());
            m_data = m_array.data();
        }
        char *p = m_data + m_size;
        m_size += n;
        return p;
    }
    void truncate(qsizetype n) { m_size = n; }
    QByteArray take()
    {
        m_array.truncate(m_size);
        m_data = nullptr;
        m_size = 0;
        return std::move(m_array);
    }

private:
    QByteArray m_array;
    char *m_data = nullptr;
    qsizetype m_size = 0;
};

// One top-level encode: the output, and the key and entry tables of the
// records still open, innermost last, each already in its written form.
struct Writer
{
    Bytes out;
    Bytes keys;
    Bytes entries;
};

struct Key
{
    const char *text;
    qsizetype length;
};

// One top-level decode: the input, the keys of the records being read
// (innermost last) and what is left of its budget.
struct Reader
{
    const char *data = nullptr;
    std::vector<Key> keys;
    int64_t recordsLeft = 0;
    int64_t bytesLeft = 0;
    bool refused = false; // the budget ran out: the input counts as damaged

    Reader(const char *d, int64_t s)
        : data(d), recordsLeft(std::max<int64_t>(1, s / kHeaderSize)), bytesLeft(kDecodeFactor * s + kDecodeAllowance)
    {
    }

    // One more record, read into an object that holds footprint bytes.
    bool charge(size_t footprint)
    {
        if (refused || recordsLeft <= 0 || int64_t(footprint) > bytesLeft) {
            refused = true;
            return false;
        }
        --recordsLeft;
        bytesLeft -= int64_t(footprint);
        return true;
    }
};

// The checked tables of one record: where it lies in the input, its entry
// table, and its keys at [keyBase, keyBase + count) of the reader's keys.
struct Tables
{
    int64_t begin = 0; // the record's first byte in the input
    const char *entries = nullptr;
    size_t keyBase = 0;
    size_t count = 0;
    QHash<QByteArrayView, int> hash; // large records only: first position of each key
    bool unique = false;             // a large record whose keys are all different
    size_t next = 0;                 // where the written order expects the next lookup
    DSObjectKeyDescribe found;

    int32_t type(size_t i) const { return int32_t(get32(entries + i * kEntrySize)); }
    int64_t offset(size_t i) const { return int64_t(get64(entries + i * kEntrySize + 8)); }
    int64_t length(size_t i) const { return int64_t(get64(entries + i * kEntrySize + 16)); }
};

// The coding of one object: encoding (writer set) or decoding (reader set).
struct Context
{
    const KmCodeObject *owner = nullptr;
    Context *outer = nullptr;

    Writer *writer = nullptr;
    qsizetype start = 0; // the record's first byte in the output
    qsizetype keyBase = 0;
    qsizetype entryBase = 0;

    Reader *reader = nullptr;
    Tables *tables = nullptr;
};

// Contexts of the objects being coded on this thread, innermost first.
thread_local Context *t_innermost = nullptr;

Context *findContext(const KmCodeObject *owner)
{
    for (Context *c = t_innermost; c; c = c->outer)
        if (c->owner == owner)
            return c;
    return nullptr;
}

bool isBeingCoded(const KmCodeObject *object)
{
    return findContext(object) != nullptr;
}

// Scopes nest strictly: each ends before the one around it.
struct ContextScope
{
    explicit ContextScope(Context *c) : ctx(c)
    {
        c->outer = t_innermost;
        t_innermost = c;
    }
    ~ContextScope() { t_innermost = ctx->outer; }
    Context *ctx;
};

Context *encodingContext(const KmCodeObject *object)
{
    Context *ctx = findContext(object);
    return ctx && ctx->writer ? ctx : nullptr;
}

// Adds an entry to the open record; its bytes follow at the output's end.
void addEntry(Context &ctx, const char *key, int32_t type, int64_t offset, int64_t length)
{
    Writer &w = *ctx.writer;
    const qsizetype keyLength = key ? qsizetype(std::strlen(key)) : 0;
    char *k = w.keys.grow(keyLength + 1);
    if (keyLength)
        std::memcpy(k, key, size_t(keyLength));
    k[keyLength] = ' ';
    char *e = w.entries.grow(kEntrySize);
    put32(e, uint32_t(type));
    put32(e + 4, 0);
    put64(e + 8, uint64_t(offset));
    put64(e + 16, uint64_t(length));
}

// Adds a raw entry of length bytes and returns where its bytes go.
char *addData(Context &ctx, const char *key, qsizetype length)
{
    Writer &w = *ctx.writer;
    addEntry(ctx, key, kTypeData, w.out.size() - ctx.start, length);
    return w.out.grow(length);
}

void addData(Context &ctx, const char *key, const char *data, qsizetype length)
{
    if (length > 0)
        std::memcpy(addData(ctx, key, length), data, size_t(length));
    else
        addData(ctx, key, 0);
}

// Reads the header and both tables of the record at data[from, limit) and
// checks them: the tables lie inside the record, each key inside the key
// table and below 512 bytes, every entry inside the data area, no two
// entries sharing a byte. On Decoded the keys are appended to keys and end
// is the offset after the entry table.
ReadResult readTables(const char *data, int64_t from, int64_t limit, Tables &t, std::vector<Key> &keys, int64_t &end)
{
    t.begin = from;
    t.keyBase = keys.size();
    t.count = 0;
    if (from < 0 || limit < from)
        return ReadResult::NotRecord;
    const int64_t available = limit - from;
    const char *rec = data + from;
    if (available < 2 || rec[0] != 'd' || rec[1] != 's')
        return ReadResult::NotRecord;
    if (available < kHeaderSize)
        return ReadResult::Damaged;

    const int32_t count = int32_t(get32(rec + 4));
    const int64_t keyTableAt = int64_t(get64(rec + 8));
    const int64_t entryTableAt = int64_t(get64(rec + 16));
    if (count == 0) {
        end = from + kHeaderSize;
        return ReadResult::Empty;
    }
    // Data area, key table and entry table follow each other in this order.
    // count * 24 cannot overflow: count is below 2^31.
    if (count < 0 || !fits(entryTableAt, int64_t(count) * kEntrySize, available))
        return ReadResult::Damaged;
    if (keyTableAt < kHeaderSize || keyTableAt > entryTableAt)
        return ReadResult::Damaged;

    const size_t n = size_t(count);
    const unsigned char *p = reinterpret_cast<const unsigned char *>(rec + keyTableAt);
    const unsigned char *const stop = reinterpret_cast<const unsigned char *>(rec + entryTableAt);
    // Each word takes at least one byte: a count larger than the key table is damaged.
    if (int64_t(n) > entryTableAt - keyTableAt)
        return ReadResult::Damaged;
    keys.reserve(keys.size() + n);
    for (size_t i = 0; i < n; ++i) {
        while (p < stop && isKeySpace(*p))
            ++p;
        if (p == stop) {
            keys.resize(t.keyBase);
            return ReadResult::Damaged;
        }
        const unsigned char *word = p;
        while (p < stop && *p != 0 && !isKeySpace(*p))
            ++p;
        if (size_t(p - word) >= kKeyBufferSize) {
            keys.resize(t.keyBase);
            return ReadResult::Damaged;
        }
        keys.push_back(Key{reinterpret_cast<const char *>(word), qsizetype(p - word)});
        if (p < stop && *p == 0)
            ++p; // a zero byte ends the word and is used up
    }

    // Every entry inside the data area; no byte belongs to two entries (a
    // shared range would decode once per entry).
    const char *const table = rec + entryTableAt;
    auto entryAt = [table](size_t i) {
        const char *e = table + i * kEntrySize;
        return std::pair<int64_t, int64_t>(int64_t(get64(e + 8)), int64_t(get64(e + 16)));
    };
    int64_t lastEnd = 0;
    bool ordered = true;
    for (size_t i = 0; i < n; ++i) {
        const auto [offset, length] = entryAt(i);
        if (offset < kHeaderSize || !fits(offset, length, keyTableAt)) {
            keys.resize(t.keyBase);
            return ReadResult::Damaged;
        }
        if (length > 0) {
            ordered = ordered && offset >= lastEnd;
            lastEnd = offset + length;
        }
    }
    if (!ordered) {
        std::vector<std::pair<int64_t, int64_t>> ranges;
        for (size_t i = 0; i < n; ++i) {
            const auto [offset, length] = entryAt(i);
            if (length > 0)
                ranges.emplace_back(offset, offset + length);
        }
        std::sort(ranges.begin(), ranges.end());
        for (size_t i = 1; i < ranges.size(); ++i)
            if (ranges[i].first < ranges[i - 1].second) {
                keys.resize(t.keyBase);
                return ReadResult::Damaged;
            }
    }
    t.entries = table;
    t.count = n;
    end = from + entryTableAt + int64_t(count) * kEntrySize;
    return ReadResult::Decoded;
}

// Hashes a large record's keys; the first of equal keys is kept.
void hashKeys(Tables &t, const std::vector<Key> &keys)
{
    t.hash.reserve(qsizetype(t.count));
    for (size_t i = t.count; i-- > 0;) {
        const Key &k = keys[t.keyBase + i];
        t.hash.insert(QByteArrayView(k.text, k.length), int(i));
    }
    t.unique = size_t(t.hash.size()) == t.count;
}

bool isKey(const Key &k, const char *key, qsizetype length)
{
    return k.length == length && std::memcmp(k.text, key, size_t(length)) == 0;
}

// The position of the first entry under key, or -1.
long findKey(Tables &t, const std::vector<Key> &keys, const char *key)
{
    const qsizetype length = qsizetype(std::strlen(key));
    const Key *const k = keys.data() + t.keyBase;
    if (t.count <= size_t(kHashedKeys)) {
        for (size_t i = 0; i < t.count; ++i)
            if (isKey(k[i], key, length))
                return long(i);
        return -1;
    }
    // Keys are mostly read as they were written, each often twice in a row
    // (an array asks for an element, then reads it).
    if (t.unique) {
        if (t.next < t.count && isKey(k[t.next], key, length))
            return long(t.next++);
        if (t.next > 0 && isKey(k[t.next - 1], key, length))
            return long(t.next - 1);
    }
    const auto it = t.hash.constFind(QByteArrayView(key, length));
    if (it == t.hash.constEnd())
        return -1;
    t.next = size_t(*it) + 1;
    return long(*it);
}

// The entry under key of the record the object decodes.
struct Found
{
    Context *ctx = nullptr;
    int32_t type = 0;
    int64_t offset = 0; // in the input
    int64_t length = 0;
    const char *bytes() const { return ctx->reader->data + offset; }
};

bool lookup(const KmCodeObject *object, const char *key, Found &f)
{
    Context *ctx = findContext(object);
    if (!ctx || !ctx->tables || !key || ctx->reader->refused)
        return false;
    Tables &t = *ctx->tables;
    const long at = findKey(t, ctx->reader->keys, key);
    if (at < 0)
        return false;
    f.ctx = ctx;
    f.type = t.type(size_t(at));
    if (f.type != kTypeData && f.type != kTypeObject)
        return false;
    f.offset = t.begin + t.offset(size_t(at));
    f.length = t.length(size_t(at));
    return true;
}

// Reads a stream from its position to its end; false when it cannot.
bool readRest(std::istream &in, std::streamoff &start, QByteArray &bytes)
{
    start = in.tellg();
    if (start < 0)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff limit = in.tellg();
    in.seekg(start);
    if (limit < start)
        return false;
    bytes = QByteArray(qsizetype(limit - start), Qt::Uninitialized);
    if (!bytes.isEmpty()) {
        in.read(bytes.data(), std::streamsize(bytes.size()));
        bytes.truncate(qsizetype(std::max<std::streamsize>(0, in.gcount())));
    }
    in.clear(in.rdstate() & std::ios::badbit);
    in.seekg(start);
    return true;
}

// The element keys "<key>_<index>" of an array, cut to 511 bytes.
class ElementKey
{
public:
    explicit ElementKey(const char *key)
    {
        m_prefix = key ? std::min(std::strlen(key), kKeyBufferSize - 1) : 0;
        std::memcpy(m_text, key ? key : "", m_prefix);
        if (m_prefix < kKeyBufferSize - 1)
            m_text[m_prefix++] = '_';
        m_text[m_prefix] = '\0';
    }
    const char *at(int index)
    {
        char digits[16];
        const auto r = std::to_chars(digits, digits + sizeof digits, index);
        const size_t n = std::min(size_t(r.ptr - digits), kKeyBufferSize - 1 - m_prefix);
        std::memcpy(m_text + m_prefix, digits, n);
        m_text[m_prefix + n] = '\0';
        return m_text;
    }

private:
    char m_text[kKeyBufferSize];
    size_t m_prefix = 0;
};

} // namespace

struct KmCodecAccess
{
    static void writeRecord(const KmCodeObject *object, Writer &w);
    // end: the offset after the record's entry table (Decoded) or header
    // (Empty). A nested record counts its object's footprint; the object of
    // a whole input was made before the decode, and counts as one record.
    static ReadResult readRecord(KmCodeObject *object, bool nested, Reader &r, int64_t from, int64_t limit,
                                 int64_t &end);
    // Decodes a whole input as operator>> does.
    static ReadResult decodeTop(KmCodeObject &object, const char *data, int64_t size, int64_t &end);
};

void KmCodecAccess::writeRecord(const KmCodeObject *object, Writer &w)
{
    Context ctx;
    ctx.owner = object;
    ctx.writer = &w;
    ctx.start = w.out.size();
    ctx.keyBase = w.keys.size();
    ctx.entryBase = w.entries.size();
    // The header of a record without entries; completed below otherwise.
    putHeader(w.out.grow(kHeaderSize), 0, 0, 0);
    {
        ContextScope scope(&ctx);
        object->encode();
    }
    const qsizetype entryBytes = w.entries.size() - ctx.entryBase;
    if (entryBytes > 0) {
        // The key table, then the entry table, at the end.
        const qsizetype keyBytes = w.keys.size() - ctx.keyBase;
        const qsizetype keyTableAt = w.out.size();
        char *k = w.out.grow(keyBytes + entryBytes);
        std::memcpy(k, w.keys.at(ctx.keyBase), size_t(keyBytes));
        std::memcpy(k + keyBytes, w.entries.at(ctx.entryBase), size_t(entryBytes));
        putHeader(w.out.at(ctx.start), int32_t(entryBytes / kEntrySize), keyTableAt - ctx.start,
                  keyTableAt + keyBytes - ctx.start);
    }
    w.keys.truncate(ctx.keyBase);
    w.entries.truncate(ctx.entryBase);
}

ReadResult KmCodecAccess::readRecord(KmCodeObject *object, bool nested, Reader &r, int64_t from, int64_t limit,
                                     int64_t &end)
{
    Tables tables;
    const ReadResult result = readTables(r.data, from, limit, tables, r.keys, end);
    if (result == ReadResult::NotRecord || result == ReadResult::Damaged)
        return result;
    // Also a record without entries: its object is made all the same.
    if (!r.charge(nested ? object->decodedFootprint() : 0)) {
        r.keys.resize(tables.keyBase);
        return ReadResult::Damaged;
    }
    if (result == ReadResult::Empty)
        return result;
    if (tables.count > size_t(kHashedKeys))
        hashKeys(tables, r.keys);
    Context ctx;
    ctx.owner = object;
    ctx.reader = &r;
    ctx.tables = &tables;
    {
        ContextScope scope(&ctx);
        object->decode();
    }
    r.keys.resize(tables.keyBase);
    return ReadResult::Decoded;
}

ReadResult KmCodecAccess::decodeTop(KmCodeObject &object, const char *data, int64_t size, int64_t &end)
{
    if (isBeingCoded(&object))
        return ReadResult::NotRecord;
    Reader r(data, size);
    object.m_decoding = true;
    ReadResult result = readRecord(&object, false, r, 0, size, end);
    object.m_decoding = false;
    if (r.refused)
        result = ReadResult::Damaged;
    return result;
}

KmCodeObject::KmCodeObject() : m_decoding(false) {}

KmCodeObject::KmCodeObject(const KmCodeObject &other) : m_decoding(other.m_decoding) {}

KmCodeObject &KmCodeObject::operator=(const KmCodeObject &other)
{
    m_decoding = other.m_decoding;
    return *this;
}

KmCodeObject::~KmCodeObject() = default;

void KmCodeObject::encode() const {}

void KmCodeObject::decode() {}

size_t KmCodeObject::decodedFootprint() const
{
    return 0;
}

bool KmCodeObject::decoding() const
{
    return m_decoding;
}

std::ostream &operator<<(std::ostream &out, const KmCodeObject &object)
{
    object.encodeWithStream(out);
    return out;
}

std::istream &operator>>(std::istream &in, KmCodeObject &object)
{
    object.m_decoding = true;
    object.decodeWithStream(in);
    object.m_decoding = false;
    return in;
}

void KmCodeObject::encodeWithStream(std::ostream &out) const
{
    if (isBeingCoded(this) || !out || out.tellp() < 0) {
        out.setstate(std::ios::failbit);
        return;
    }
    const QByteArray bytes = kmEncodeRecord(*this);
    out.write(bytes.constData(), std::streamsize(bytes.size()));
}

void KmCodeObject::decodeWithStream(std::istream &in)
{
    if (isBeingCoded(this))
        return;
    std::streamoff start = 0;
    QByteArray bytes;
    if (!readRest(in, start, bytes)) {
        if (start >= 0)
            in.setstate(std::ios::failbit);
        return;
    }
    int64_t end = 0;
    const ReadResult r = KmCodecAccess::decodeTop(*this, bytes.constData(), bytes.size(), end);
    if (r == ReadResult::Damaged) {
        // Left failed at the record start, so callers can tell.
        in.clear();
        in.seekg(start);
        in.setstate(std::ios::failbit);
    } else if (r != ReadResult::NotRecord) {
        in.seekg(start + std::streamoff(end));
    }
}

const DSObjectKeyDescribe *KmCodeObject::describeForKey(const char *key) const
{
    Found f;
    if (!lookup(this, key, f))
        return nullptr;
    DSObjectKeyDescribe &d = f.ctx->tables->found;
    d.type = f.type;
    d.reserved = 0;
    d.offset = f.offset - f.ctx->tables->begin;
    d.length = f.length;
    return &d;
}

QList<QString> KmCodeObject::allCodeKeys() const
{
    QList<QString> result;
    const Context *ctx = findContext(this);
    if (!ctx || !ctx->tables)
        return result;
    const Tables &t = *ctx->tables;
    result.reserve(qsizetype(t.count));
    for (size_t i = 0; i < t.count; ++i) {
        const Key &k = ctx->reader->keys[t.keyBase + i];
        result.append(QString::fromUtf8(k.text, k.length));
    }
    return result;
}

bool KmCodeObject::containKey(const char *key) const
{
    Found f;
    return lookup(this, key, f);
}

// ---- writing

void KmCodeObject::encodeIntForKey(int value, const char *key) const
{
    if (Context *ctx = encodingContext(this))
        put32(addData(*ctx, key, 4), uint32_t(value));
}

void KmCodeObject::encodeIntsForKeys(const int *values, const char *const *keys, int count) const
{
    for (int i = 0; values && keys && i < count; ++i)
        encodeIntForKey(values[i], keys[i]);
}

void KmCodeObject::encodeInt64ForKey(int64_t value, const char *key) const
{
    if (Context *ctx = encodingContext(this))
        put64(addData(*ctx, key, 8), uint64_t(value));
}

void KmCodeObject::encodeStringForKey(const char *value, const char *key) const
{
    if (!value)
        value = "";
    encodeDataForKey(key, value, int64_t(std::strlen(value)) + 1);
}

void KmCodeObject::encodeQStringForKey(const char *key, const QString &value) const
{
    Context *ctx = encodingContext(this);
    if (!ctx)
        return;
    // ASCII text (addresses, mostly) is its own UTF-8, copied as it is.
    const QChar *text = value.constData();
    const qsizetype n = value.size();
    char16_t any = 0;
    for (qsizetype i = 0; i < n; ++i)
        any |= text[i].unicode();
    if (any < 0x80) {
        char *p = addData(*ctx, key, n);
        for (qsizetype i = 0; i < n; ++i)
            p[i] = char(text[i].unicode());
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    addData(*ctx, key, utf8.constData(), utf8.size());
}

void KmCodeObject::encodeQUrlForKey(const char *key, const QUrl &value) const
{
    encodeQStringForKey(key, value.toString());
}

void KmCodeObject::encodeDataForKey(const char *key, const char *data, int64_t length) const
{
    Context *ctx = encodingContext(this);
    if (!ctx)
        return;
    if (length < 0 || !data)
        length = 0;
    addData(*ctx, key, data, qsizetype(length));
}

void KmCodeObject::encodeObjectForKey(const KmCodeObject *object, const char *key) const
{
    Context *ctx = encodingContext(this);
    if (!ctx || !object || isBeingCoded(object))
        return;
    Writer &w = *ctx->writer;
    const qsizetype at = w.out.size();
    KmCodecAccess::writeRecord(object, w);
    addEntry(*ctx, key, kTypeObject, at - ctx->start, w.out.size() - at);
}

void KmCodeObject::encodeArrayForKey(const char *key, int count,
                                     const std::function<void(int, const char *)> &writer) const
{
    if (!writer)
        return;
    ElementKey element(key);
    for (int i = 0; i < count; ++i)
        writer(i, element.at(i));
}

// ---- reading

int KmCodeObject::decodeIntForKey(const char *key)
{
    Found f;
    if (!lookup(this, key, f) || f.type != kTypeData || f.length != 4)
        return 0;
    return int(int32_t(get32(f.bytes())));
}

int64_t KmCodeObject::decodeInt64ForKey(const char *key)
{
    Found f;
    if (!lookup(this, key, f) || f.type != kTypeData || f.length != 8)
        return 0;
    return int64_t(get64(f.bytes()));
}

char *KmCodeObject::decodeStringForKey(const char *key)
{
    Found f;
    if (!lookup(this, key, f) || f.type != kTypeData || f.length == 0)
        return nullptr;
    char *buffer = static_cast<char *>(std::malloc(size_t(f.length) + 1));
    if (buffer) {
        std::memcpy(buffer, f.bytes(), size_t(f.length));
        buffer[f.length] = '\0';
    }
    return buffer;
}

QString KmCodeObject::decodeQStringForKey(const char *key)
{
    Found f;
    if (!lookup(this, key, f) || f.type != kTypeData)
        return QString();
    if (f.length == 0)
        return QString(QLatin1String("")); // empty, not null
    return QString::fromUtf8(f.bytes(), qsizetype(f.length));
}

QUrl KmCodeObject::decodeQUrlForKey(const char *key)
{
    const QString text = decodeQStringForKey(key);
    if (text.isEmpty())
        return QUrl();
    return QUrl(text, QUrl::TolerantMode);
}

char *KmCodeObject::decodeDataForKey(const char *key, int64_t *length)
{
    if (length)
        *length = 0;
    Found f;
    if (!lookup(this, key, f) || f.type != kTypeData)
        return nullptr;
    char *buffer = static_cast<char *>(std::malloc(size_t(f.length) + 1));
    if (!buffer)
        return nullptr;
    if (f.length > 0)
        std::memcpy(buffer, f.bytes(), size_t(f.length));
    buffer[f.length] = '\0';
    if (length)
        *length = f.length;
    return buffer;
}

bool KmCodeObject::decodeObjectForKey(KmCodeObject *object, const char *key)
{
    Found f;
    if (!lookup(this, key, f) || f.type != kTypeObject || !object || isBeingCoded(object))
        return false;
    const bool wasDecoding = object->m_decoding;
    object->m_decoding = true;
    int64_t end = 0;
    const ReadResult r = KmCodecAccess::readRecord(object, true, *f.ctx->reader, f.offset, f.offset + f.length, end);
    object->m_decoding = wasDecoding;
    return r == ReadResult::Decoded || r == ReadResult::Empty;
}

void KmCodeObject::decodeArrayForKey(const char *key, const std::function<void(int, const char *)> &reader)
{
    if (!reader)
        return;
    ElementKey element(key);
    for (int i = 0; i < std::numeric_limits<int>::max(); ++i) {
        const char *elementKey = element.at(i);
        if (!containKey(elementKey))
            return;
        reader(i, elementKey);
    }
}

KmRecordCheck kmCheckRecord(const char *data, size_t size)
{
    const int64_t limit = int64_t(size);
    // Every nested record, breadth first: its range inside its parent's entry.
    int64_t budget = std::max<int64_t>(1, limit / kHeaderSize);
    std::vector<std::pair<int64_t, int64_t>> pending{{0, limit}};
    std::vector<Key> keys;
    Tables t;
    for (size_t next = 0; next < pending.size(); ++next) {
        if (--budget < 0)
            return KmRecordCheck::Damaged;
        const auto [from, to] = pending[next];
        int64_t end = 0;
        keys.clear();
        const ReadResult r = readTables(data, from, to, t, keys, end);
        if (next == 0 && r == ReadResult::NotRecord)
            return KmRecordCheck::NotRecord;
        if (next == 0 && r == ReadResult::Empty)
            return KmRecordCheck::Empty;
        if (r == ReadResult::Damaged || r == ReadResult::NotRecord)
            return KmRecordCheck::Damaged;
        for (size_t i = 0; i < t.count; ++i)
            if (t.type(i) == kTypeObject)
                pending.emplace_back(from + t.offset(i), from + t.offset(i) + t.length(i));
    }
    return KmRecordCheck::Intact;
}

KmRecordCheck kmCheckRecord(std::istream &in)
{
    std::streamoff start = 0;
    QByteArray bytes;
    if (!readRest(in, start, bytes)) {
        in.clear();
        if (start >= 0)
            in.seekg(start);
        return KmRecordCheck::Damaged;
    }
    const KmRecordCheck result = kmCheckRecord(bytes.constData(), size_t(bytes.size()));
    in.clear();
    in.seekg(start);
    return result;
}

bool kmDecodeRecord(const char *data, size_t size, KmCodeObject &object)
{
    int64_t end = 0;
    return KmCodecAccess::decodeTop(object, data, int64_t(size), end) == ReadResult::Decoded;
}

bool kmDecodeRecord(const QByteArray &bytes, KmCodeObject &object)
{
    return kmDecodeRecord(bytes.constData(), size_t(bytes.size()), object);
}

QByteArray kmEncodeRecord(const KmCodeObject &object)
{
    if (isBeingCoded(&object))
        return QByteArray();
    Writer w;
    KmCodecAccess::writeRecord(&object, w);
    return w.out.take();
}

bool kmSaveRecordFile(const KmCodeObject &record, const QString &path, QString *error)
{
    if (isBeingCoded(&record)) {
        if (error)
            *error = QStringLiteral("the record could not be encoded");
        return false;
    }
    // A path that is there but no regular file (a FIFO, a device, a folder,
    // or a link to one) is left as it is.
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (error)
            *error = QStringLiteral("not a regular file");
        return false;
    }
    const QByteArray bytes = kmEncodeRecord(record);
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    // The user's settings are the user's alone, also where an older file was not.
    if (ok)
        ok = file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (ok)
        ok = file.write(bytes) == qint64(bytes.size());
    // A buffered write fails only when flushed, and commit() does not report
    // that: flush first, so a full disk never replaces the file with a cut one.
    ok = ok && file.flush() && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}
