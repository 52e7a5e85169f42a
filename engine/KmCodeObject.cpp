#include "KmCodeObject.h"

#include <QByteArray>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int64_t kHeaderSize = 24;
constexpr int64_t kEntrySize = 24;
constexpr size_t kKeyBufferSize = 512; // a key plus its terminator
constexpr int32_t kTypeData = 0;
constexpr int32_t kTypeObject = 1;
constexpr int32_t kIndexThreshold = 8; // hash the keys of larger records
constexpr size_t kKeptCapacity = 1024; // larger tables are freed after use

inline void put32(char *p, uint32_t v)
{
    const unsigned char b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::memcpy(p, b, 4);
}

inline void put64(char *p, uint64_t v)
{
    put32(p, uint32_t(v));
    put32(p + 4, uint32_t(v >> 32));
}

inline uint32_t get32(const char *p)
{
    unsigned char b[4];
    std::memcpy(b, p, 4);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

inline uint64_t get64(const char *p)
{
    return uint64_t(get32(p)) | uint64_t(get32(p + 4)) << 32;
}

// The fixed ASCII whitespace set, whatever the stream's locale.
inline bool isKeySpace(unsigned char c)
{
    return c == 0x20 || (c >= 0x09 && c <= 0x0d);
}

enum class ReadResult { Decoded, Empty, NotRecord, Damaged };

// Bytes that grow in place (realloc) without being set first.
class OutBuffer
{
public:
    size_t size() const { return m_size; }
    char *at(size_t i) { return m_data + i; }
    char *grow(size_t n)
    {
        if (m_size + n > m_capacity)
            reserve(m_size + n);
        char *p = m_data + m_size;
        m_size += n;
        return p;
    }
    void append(const char *p, size_t n)
    {
        if (n)
            std::memcpy(grow(n), p, n);
    }
    void clear() { m_size = 0; }
    const char *data() const { return m_data; }
    // The bytes as a byte array, leaving this buffer empty.
    QByteArray take()
    {
        m_bytes.resize(qsizetype(m_size));
        m_bytes.squeeze();
        QByteArray result = std::move(m_bytes);
        m_bytes = QByteArray();
        m_data = nullptr;
        m_size = m_capacity = 0;
        return result;
    }

private:
    void reserve(size_t need)
    {
        size_t capacity = std::max<size_t>({need, 2 * m_capacity, 4096});
        m_bytes.resize(qsizetype(capacity)); // realloc: large blocks move without a copy
        m_data = m_bytes.data();
        m_capacity = capacity;
    }

    QByteArray m_bytes;
    char *m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

// Encoding state shared by one top-level record and everything nested in it:
// the output, and the tables of the records still open, innermost last.
// Written to a stream, the output leaves in pieces; a header that left before
// its record was closed is written over at the end.
struct EncodeSession
{
    OutBuffer out;       // the output from byte 'flushed' of the record on
    size_t flushed = 0;  // bytes already given to the sink
    std::ostream *sink = nullptr;
    std::string keys;                         // "key key " of the open records
    std::vector<DSObjectKeyDescribe> entries; // entries of the open records
    std::vector<std::pair<size_t, std::array<char, kHeaderSize>>> lateHeaders;

    size_t size() const { return flushed + out.size(); }
    void flushIfLarge()
    {
        if (!sink || out.size() < kFlushSize)
            return;
        sink->write(out.data(), std::streamsize(out.size()));
        flushed += out.size();
        out.clear();
    }
    static constexpr size_t kFlushSize = 256 * 1024;
};

struct Context
{
    const KmCodeObject *owner = nullptr;
    Context *outer = nullptr; // the context coded around this one

    // Encoding.
    EncodeSession *enc = nullptr;
    size_t start = 0; // the record's first byte in enc->out
    size_t keyBase = 0;
    size_t entryBase = 0;
    int32_t count = 0;

    // Decoding: the record lies at data[begin, limit).
    const char *data = nullptr;
    int64_t begin = 0;
    int64_t limit = 0;
    std::vector<std::string_view> keys;
    std::vector<DSObjectKeyDescribe> table;
    std::vector<uint8_t> usable; // entry fits the input and has a known type
    std::vector<int32_t> index;  // open-addressed key hash of larger records, -1 free
    size_t mask = 0;

    void resetDecode()
    {
        keys.clear();
        table.clear();
        usable.clear();
        index.clear();
        mask = 0;
        if (keys.capacity() > kKeptCapacity) {
            std::vector<std::string_view>().swap(keys);
            std::vector<DSObjectKeyDescribe>().swap(table);
            std::vector<uint8_t>().swap(usable);
        }
        if (index.capacity() > 2 * kKeptCapacity)
            std::vector<int32_t>().swap(index);
    }
};

// Contexts of the objects being coded on this thread, innermost first.
thread_local Context *t_innermost __attribute__((tls_model("initial-exec"))) = nullptr;
// Spare contexts whose small tables keep their storage between records.
thread_local std::vector<std::unique_ptr<Context>> t_spare;

inline Context *findContext(const KmCodeObject *owner)
{
    for (Context *c = t_innermost; c; c = c->outer)
        if (c->owner == owner)
            return c;
    return nullptr;
}

inline bool isBeingCoded(const KmCodeObject *object)
{
    return findContext(object) != nullptr;
}

// A context from the spares, returned to them at the end of the scope.
class ContextLease
{
public:
    explicit ContextLease(const KmCodeObject *owner)
    {
        if (t_spare.empty()) {
            m_ctx = std::make_unique<Context>();
        } else {
            m_ctx = std::move(t_spare.back());
            t_spare.pop_back();
        }
        m_ctx->owner = owner;
    }
    ~ContextLease()
    {
        m_ctx->resetDecode();
        m_ctx->owner = nullptr;
        m_ctx->enc = nullptr;
        m_ctx->data = nullptr;
        if (t_spare.size() < 64)
            t_spare.push_back(std::move(m_ctx));
    }
    Context &operator*() const { return *m_ctx; }
    Context *get() const { return m_ctx.get(); }

private:
    std::unique_ptr<Context> m_ctx;
};

// Scopes nest strictly: each ends before the one around it.
struct ContextScope
{
    explicit ContextScope(Context *c) : ctx(c)
    {
        c->outer = t_innermost;
        t_innermost = c;
    }
    ~ContextScope()
    {
        t_innermost = ctx->outer;
        ctx->outer = nullptr;
    }
    Context *ctx;
};

// True when [offset, offset + length) lies inside [0, available).
inline bool fits(int64_t offset, int64_t length, int64_t available)
{
    return offset >= 0 && length >= 0 && offset <= available && length <= available - offset;
}

// Records a top-level read may still decode: each costs at least its header,
// so no input decodes into more objects than its size allows.
thread_local int64_t *t_budget __attribute__((tls_model("initial-exec"))) = nullptr;

struct BudgetScope
{
    explicit BudgetScope(int64_t inputSize)
        : saved(t_budget), left(std::max<int64_t>(1, inputSize / kHeaderSize))
    {
        t_budget = &left;
    }
    ~BudgetScope() { t_budget = saved; }
    int64_t *saved;
    int64_t left;
};

inline size_t keyHash(std::string_view key)
{
    return std::hash<std::string_view>()(key);
}

void buildIndex(Context &ctx)
{
    size_t size = 16;
    while (size < 2 * ctx.keys.size())
        size <<= 1;
    ctx.index.assign(size, -1);
    ctx.mask = size - 1;
    for (size_t i = 0; i < ctx.keys.size(); ++i) {
        size_t h = keyHash(ctx.keys[i]) & ctx.mask;
        for (;;) {
            const int32_t at = ctx.index[h];
            if (at < 0) {
                ctx.index[h] = int32_t(i);
                break;
            }
            if (ctx.keys[size_t(at)] == ctx.keys[i])
                break; // the first equal key stays
            h = (h + 1) & ctx.mask;
        }
    }
}

// Reads the header and both tables of the record at data[from, limit) and
// checks them once: the tables lie inside the input, the keys inside the key
// table, and every entry inside the data area, no two sharing a byte. On
// Decoded the context holds the keys and entries and end is the offset after
// the entry table.
ReadResult readTables(Context &ctx, const char *data, int64_t from, int64_t limit, int64_t &end)
{
    ctx.data = data;
    ctx.begin = from;
    if (from < 0 || limit < from)
        return ReadResult::NotRecord;
    ctx.limit = limit;
    const int64_t available = limit - from;
    const char *rec = data + from;

    if (available < 2 || rec[0] != 'd' || rec[1] != 's')
        return ReadResult::NotRecord;
    if (available < kHeaderSize)
        return ReadResult::Damaged;

    const int32_t count = int32_t(get32(rec + 4));
    const int64_t keyTableOffset = int64_t(get64(rec + 8));
    const int64_t entryTableOffset = int64_t(get64(rec + 16));
    if (count == 0)
        return ReadResult::Empty;
    if (count < 0)
        return ReadResult::Damaged;
    // Data area, key table and entry table follow each other in this order.
    // count * 24 cannot overflow: count is below 2^31.
    if (!fits(entryTableOffset, int64_t(count) * kEntrySize, available))
        return ReadResult::Damaged;
    if (keyTableOffset < kHeaderSize || keyTableOffset > entryTableOffset)
        return ReadResult::Damaged;

    // Key table: count words, each below 512 bytes, before the entry table.
    ctx.count = count;
    ctx.keys.resize(size_t(count));
    {
        const unsigned char *p = reinterpret_cast<const unsigned char *>(rec + keyTableOffset);
        const unsigned char *const stop = reinterpret_cast<const unsigned char *>(rec + entryTableOffset);
        for (int32_t i = 0; i < count; ++i) {
            while (p < stop && isKeySpace(*p))
                ++p;
            if (p == stop)
                return ReadResult::Damaged;
            const unsigned char *const word = p;
            while (p < stop && *p != 0 && !isKeySpace(*p))
                ++p;
            const size_t length = size_t(p - word);
            if (length >= kKeyBufferSize)
                return ReadResult::Damaged;
            if (p < stop && *p == 0)
                ++p; // a zero byte ends the word and is used up
            ctx.keys[size_t(i)] = std::string_view(reinterpret_cast<const char *>(word), length);
        }
    }

    // Entry table.
    const char *t = rec + entryTableOffset;
    ctx.table.resize(size_t(count));
    ctx.usable.resize(size_t(count));
    bool ordered = true;
    int64_t lastEnd = 0;
    for (int32_t i = 0; i < count; ++i, t += kEntrySize) {
        DSObjectKeyDescribe &e = ctx.table[size_t(i)];
        e.type = int32_t(get32(t));
        e.reserved = 0;
        e.offset = int64_t(get64(t + 8));
        e.length = int64_t(get64(t + 16));
        if (e.offset < kHeaderSize || !fits(e.offset, e.length, keyTableOffset))
            return ReadResult::Damaged;
        if (e.length > 0) {
            if (e.offset < lastEnd)
                ordered = false;
            lastEnd = e.offset + e.length;
        }
        ctx.usable[size_t(i)] = e.type == kTypeData || e.type == kTypeObject;
    }
    // No byte belongs to two entries: a shared range would decode once per entry.
    if (!ordered) {
        std::vector<std::pair<int64_t, int64_t>> ranges;
        ranges.reserve(size_t(count));
        for (const DSObjectKeyDescribe &e : ctx.table)
            if (e.length > 0)
                ranges.emplace_back(e.offset, e.offset + e.length);
        std::sort(ranges.begin(), ranges.end());
        for (size_t i = 1; i < ranges.size(); ++i)
            if (ranges[i].first < ranges[i - 1].second)
                return ReadResult::Damaged;
    }
    end = from + entryTableOffset + int64_t(count) * kEntrySize;

    if (count > kIndexThreshold)
        buildIndex(ctx);
    return ReadResult::Decoded;
}

// Reads a stream from its position to its end; false when it cannot.
bool readRest(std::istream &in, std::streamoff &start, std::string &bytes)
{
    start = in.tellg();
    if (start < 0)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff limit = in.tellg();
    in.seekg(start);
    if (limit < start)
        return false;
    bytes.resize(size_t(limit - start));
    if (!bytes.empty()) {
        in.read(&bytes[0], std::streamsize(bytes.size()));
        bytes.resize(size_t(std::max<std::streamsize>(0, in.gcount())));
    }
    in.clear(in.rdstate() & std::ios::badbit);
    in.seekg(start);
    return true;
}

} // namespace

struct KmCodecAccess
{
    // end: the offset after the record's entry table (Decoded) or header (Empty).
    static ReadResult readRecord(KmCodeObject *object, const char *data, int64_t from, int64_t limit,
                                 int64_t &end);
    static void writeRecord(const KmCodeObject *object, EncodeSession &session);
    // Decodes a whole input; the record's end offset on Decoded and Empty.
    static ReadResult decodeTop(KmCodeObject &object, const char *data, int64_t size, int64_t &end);
};

ReadResult KmCodecAccess::readRecord(KmCodeObject *object, const char *data, int64_t from, int64_t limit,
                                     int64_t &end)
{
    if (t_budget) {
        if (*t_budget <= 0)
            return ReadResult::Damaged;
        --*t_budget;
    }
    ContextLease lease(object);
    Context &ctx = *lease;
    const ReadResult result = readTables(ctx, data, from, limit, end);
    if (result == ReadResult::Empty)
        end = from + kHeaderSize;
    if (result != ReadResult::Decoded)
        return result;
    {
        ContextScope scope(&ctx);
        object->decode();
    }
    return ReadResult::Decoded;
}

ReadResult KmCodecAccess::decodeTop(KmCodeObject &object, const char *data, int64_t size, int64_t &end)
{
    if (isBeingCoded(&object))
        return ReadResult::NotRecord;
    const BudgetScope budget(size);
    object.m_decoding = true;
    const ReadResult r = readRecord(&object, data, 0, size, end);
    object.m_decoding = false;
    return r;
}

void KmCodecAccess::writeRecord(const KmCodeObject *object, EncodeSession &s)
{
    ContextLease lease(object);
    Context &ctx = *lease;
    ctx.enc = &s;
    ctx.start = s.size();
    ctx.keyBase = s.keys.size();
    ctx.entryBase = s.entries.size();
    ctx.count = 0;
    char header[kHeaderSize] = {'d', 's'};
    s.out.append(header, size_t(kHeaderSize));

    {
        ContextScope scope(&ctx);
        object->encode();
    }
    if (ctx.count <= 0) {
        s.keys.resize(ctx.keyBase);
        s.entries.resize(ctx.entryBase);
        return;
    }

    const size_t keyTableAt = s.size() - ctx.start;
    s.out.append(s.keys.data() + ctx.keyBase, s.keys.size() - ctx.keyBase);
    const size_t entryTableAt = s.size() - ctx.start;
    const size_t n = s.entries.size() - ctx.entryBase;
    char *p = s.out.grow(n * size_t(kEntrySize));
    for (size_t i = 0; i < n; ++i, p += kEntrySize) {
        const DSObjectKeyDescribe &e = s.entries[ctx.entryBase + i];
        put32(p, uint32_t(e.type));
        put32(p + 4, 0);
        put64(p + 8, uint64_t(e.offset));
        put64(p + 16, uint64_t(e.length));
    }
    put32(header + 4, uint32_t(ctx.count));
    put64(header + 8, uint64_t(keyTableAt));
    put64(header + 16, uint64_t(entryTableAt));
    if (ctx.start >= s.flushed) {
        std::memcpy(s.out.at(ctx.start - s.flushed), header, size_t(kHeaderSize));
    } else {
        s.lateHeaders.emplace_back(ctx.start, std::array<char, kHeaderSize>{});
        std::memcpy(s.lateHeaders.back().second.data(), header, size_t(kHeaderSize));
    }
    s.keys.resize(ctx.keyBase);
    s.entries.resize(ctx.entryBase);
    s.flushIfLarge();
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
    if (isBeingCoded(this)) {
        out.setstate(std::ios::failbit);
        return;
    }
    const std::streamoff start = out.tellp();
    if (start < 0 || !out) {
        out.setstate(std::ios::failbit);
        return;
    }
    EncodeSession session;
    session.sink = &out;
    KmCodecAccess::writeRecord(this, session);
    out.write(session.out.data(), std::streamsize(session.out.size()));
    if (session.lateHeaders.empty())
        return;
    for (const auto &h : session.lateHeaders) {
        out.seekp(start + std::streamoff(h.first));
        out.write(h.second.data(), kHeaderSize);
    }
    out.seekp(start + std::streamoff(session.size()));
}

void KmCodeObject::decodeWithStream(std::istream &in)
{
    if (isBeingCoded(this))
        return;
    std::streamoff start = 0;
    std::string bytes;
    if (!readRest(in, start, bytes)) {
        if (start >= 0)
            in.setstate(std::ios::failbit);
        return;
    }
    const BudgetScope budget(int64_t(bytes.size()));
    int64_t end = 0;
    const ReadResult r = KmCodecAccess::readRecord(this, bytes.data(), 0, int64_t(bytes.size()), end);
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
    const Context *ctx = findContext(this);
    if (!ctx || !ctx->data || !key)
        return nullptr;
    int32_t found = -1;
    const std::string_view wanted(key);
    if (!ctx->index.empty()) {
        size_t h = keyHash(wanted) & ctx->mask;
        for (;;) {
            const int32_t at = ctx->index[h];
            if (at < 0)
                break;
            if (ctx->keys[size_t(at)] == wanted) {
                found = at;
                break;
            }
            h = (h + 1) & ctx->mask;
        }
    } else {
        for (size_t i = 0; i < ctx->keys.size(); ++i)
            if (ctx->keys[i] == wanted) {
                found = int32_t(i);
                break;
            }
    }
    if (found < 0 || !ctx->usable[size_t(found)])
        return nullptr;
    return &ctx->table[size_t(found)];
}

QList<QString> KmCodeObject::allCodeKeys() const
{
    QList<QString> result;
    const Context *ctx = findContext(this);
    if (!ctx || !ctx->data)
        return result;
    result.reserve(qsizetype(ctx->keys.size()));
    for (const std::string_view &k : ctx->keys)
        result.append(QString::fromUtf8(k.data(), qsizetype(k.size())));
    return result;
}

bool KmCodeObject::containKey(const char *key) const
{
    return describeForKey(key) != nullptr;
}

// ---- writing

void KmCodeObject::encodeIntForKey(int value, const char *key) const
{
    char bytes[4];
    put32(bytes, uint32_t(value));
    encodeDataForKey(key, bytes, 4);
}

void KmCodeObject::encodeInt64ForKey(int64_t value, const char *key) const
{
    char bytes[8];
    put64(bytes, uint64_t(value));
    encodeDataForKey(key, bytes, 8);
}

void KmCodeObject::encodeStringForKey(const char *value, const char *key) const
{
    if (!value)
        value = "";
    encodeDataForKey(key, value, int64_t(std::strlen(value)) + 1);
}

void KmCodeObject::encodeQStringForKey(const char *key, const QString &value) const
{
    const QByteArray utf8 = value.toUtf8();
    encodeDataForKey(key, utf8.constData(), utf8.size());
}

void KmCodeObject::encodeQUrlForKey(const char *key, const QUrl &value) const
{
    encodeQStringForKey(key, value.toString());
}

void KmCodeObject::encodeDataForKey(const char *key, const char *data, int64_t length) const
{
    Context *ctx = findContext(this);
    if (!ctx || !ctx->enc)
        return;
    EncodeSession &s = *ctx->enc;
    if (length < 0 || !data)
        length = 0;
    DSObjectKeyDescribe e;
    e.type = kTypeData;
    e.offset = int64_t(s.size() - ctx->start);
    e.length = length;
    if (key)
        s.keys.append(key);
    s.keys.push_back(' ');
    s.entries.push_back(e);
    if (length > 0)
        s.out.append(data, size_t(length));
    ++ctx->count;
}

void KmCodeObject::encodeObjectForKey(const KmCodeObject *object, const char *key) const
{
    Context *ctx = findContext(this);
    if (!ctx || !ctx->enc || !object || isBeingCoded(object))
        return;
    EncodeSession &s = *ctx->enc;
    const size_t at = s.size();
    KmCodecAccess::writeRecord(object, s);
    DSObjectKeyDescribe e;
    e.type = kTypeObject;
    e.offset = int64_t(at - ctx->start);
    e.length = int64_t(s.size() - at);
    if (key)
        s.keys.append(key);
    s.keys.push_back(' ');
    s.entries.push_back(e);
    ++ctx->count;
}

namespace {

// Calls each(index, "<key>_<index>") for index 0, 1, …, as long as it returns
// true and index < count; keys are cut to 511 bytes.
template <typename Each> void forElementKeys(const char *key, int count, Each &&each)
{
    char buffer[kKeyBufferSize + 16];
    size_t prefix = key ? std::min(std::strlen(key), kKeyBufferSize - 1) : 0;
    if (prefix)
        std::memcpy(buffer, key, prefix);
    if (prefix < kKeyBufferSize - 1)
        buffer[prefix++] = '_';
    for (int i = 0; i < count; ++i) {
        char digits[12];
        int n = 0;
        unsigned v = unsigned(i);
        do {
            digits[n++] = char('0' + v % 10);
            v /= 10;
        } while (v);
        size_t at = prefix;
        while (n > 0 && at < kKeyBufferSize - 1)
            buffer[at++] = digits[--n];
        buffer[at] = '\0';
        if (!each(i, static_cast<const char *>(buffer)))
            return;
    }
}

} // namespace

void KmCodeObject::encodeArrayForKey(const char *key, int count,
                                     const std::function<void(int, const char *)> &writer) const
{
    if (!writer)
        return;
    forElementKeys(key, count, [&](int i, const char *elementKey) {
        writer(i, elementKey);
        return true;
    });
}

// ---- reading

namespace {

// The entry's bytes inside the record being decoded.
inline const char *entryBytes(const Context &ctx, const DSObjectKeyDescribe &e)
{
    return ctx.data + ctx.begin + e.offset;
}

} // namespace

int KmCodeObject::decodeIntForKey(const char *key)
{
    const DSObjectKeyDescribe *e = describeForKey(key);
    if (!e || e->type != kTypeData || e->length != 4)
        return 0;
    return int(int32_t(get32(entryBytes(*findContext(this), *e))));
}

int64_t KmCodeObject::decodeInt64ForKey(const char *key)
{
    const DSObjectKeyDescribe *e = describeForKey(key);
    if (!e || e->type != kTypeData || e->length != 8)
        return 0;
    return int64_t(get64(entryBytes(*findContext(this), *e)));
}

char *KmCodeObject::decodeStringForKey(const char *key)
{
    const DSObjectKeyDescribe *e = describeForKey(key);
    if (!e || e->type != kTypeData || e->length == 0)
        return nullptr;
    char *buffer = static_cast<char *>(std::malloc(size_t(e->length) + 1));
    if (buffer) {
        std::memcpy(buffer, entryBytes(*findContext(this), *e), size_t(e->length));
        buffer[e->length] = '\0';
    }
    return buffer;
}

QString KmCodeObject::decodeQStringForKey(const char *key)
{
    const DSObjectKeyDescribe *e = describeForKey(key);
    if (!e || e->type != kTypeData)
        return QString();
    QString text = QString::fromUtf8(entryBytes(*findContext(this), *e), qsizetype(e->length));
    if (text.isNull())
        text = QString(QLatin1String(""));
    return text;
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
    const DSObjectKeyDescribe *e = describeForKey(key);
    if (!e || e->type != kTypeData)
        return nullptr;
    char *buffer = static_cast<char *>(std::malloc(size_t(e->length) + 1));
    if (!buffer)
        return nullptr;
    if (e->length > 0)
        std::memcpy(buffer, entryBytes(*findContext(this), *e), size_t(e->length));
    buffer[e->length] = '\0';
    if (length)
        *length = e->length;
    return buffer;
}

bool KmCodeObject::decodeObjectForKey(KmCodeObject *object, const char *key)
{
    const DSObjectKeyDescribe *e = describeForKey(key);
    if (!e || e->type != kTypeObject || !object || isBeingCoded(object))
        return false;
    const Context &ctx = *findContext(this);
    const int64_t from = ctx.begin + e->offset;
    const bool wasDecoding = object->m_decoding;
    object->m_decoding = true;
    int64_t end = 0;
    const ReadResult r = KmCodecAccess::readRecord(object, ctx.data, from, from + e->length, end);
    object->m_decoding = wasDecoding;
    return r != ReadResult::Damaged && r != ReadResult::NotRecord;
}

void KmCodeObject::decodeArrayForKey(const char *key, const std::function<void(int, const char *)> &reader)
{
    if (!reader)
        return;
    forElementKeys(key, std::numeric_limits<int>::max(), [&](int i, const char *elementKey) {
        if (!containKey(elementKey))
            return false;
        reader(i, elementKey);
        return true;
    });
}

KmRecordCheck kmCheckRecord(const char *data, size_t size)
{
    const int64_t limit = int64_t(size);
    // Every nested record, breadth first: its range inside its parent's entry.
    int64_t budget = std::max<int64_t>(1, limit / kHeaderSize);
    std::vector<std::pair<int64_t, int64_t>> pending{{0, limit}};
    Context ctx;
    for (size_t next = 0; next < pending.size(); ++next) {
        if (--budget < 0)
            return KmRecordCheck::Damaged;
        const auto [from, to] = pending[next];
        ctx.resetDecode();
        int64_t end = 0;
        const ReadResult r = readTables(ctx, data, from, to, end);
        if (next == 0 && r == ReadResult::NotRecord)
            return KmRecordCheck::NotRecord;
        if (next == 0 && r == ReadResult::Empty)
            return KmRecordCheck::Empty;
        if (r == ReadResult::Damaged || r == ReadResult::NotRecord)
            return KmRecordCheck::Damaged;
        for (const DSObjectKeyDescribe &e : ctx.table)
            if (e.type == kTypeObject)
                pending.emplace_back(from + e.offset, from + e.offset + e.length);
    }
    return KmRecordCheck::Intact;
}

KmRecordCheck kmCheckRecord(std::istream &in)
{
    std::streamoff start = 0;
    std::string bytes;
    if (!readRest(in, start, bytes)) {
        in.clear();
        if (start >= 0)
            in.seekg(start);
        return KmRecordCheck::Damaged;
    }
    const KmRecordCheck result = kmCheckRecord(bytes.data(), bytes.size());
    in.clear();
    in.seekg(start);
    return result;
}

bool kmDecodeRecord(const char *data, size_t size, KmCodeObject &object)
{
    int64_t end = 0;
    return KmCodecAccess::decodeTop(object, data, int64_t(size), end) == ReadResult::Decoded;
}

QByteArray kmEncodeRecord(const KmCodeObject &object)
{
    if (isBeingCoded(&object))
        return QByteArray();
    EncodeSession session;
    KmCodecAccess::writeRecord(&object, session);
    return session.out.take();
}

bool kmSaveRecordFile(const KmCodeObject &record, const QString &path, QString *error)
{
    if (isBeingCoded(&record)) {
        if (error)
            *error = QStringLiteral("the record could not be encoded");
        return false;
    }
    const QByteArray bytes = kmEncodeRecord(record);
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok)
        ok = file.write(bytes) == qint64(bytes.size());
    ok = ok && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}
