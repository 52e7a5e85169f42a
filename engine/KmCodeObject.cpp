#include "KmCodeObject.h"

#include "KmImageConstants.h"
#include "KmLargePages.h"

#include <QByteArray>
#include <QSaveFile>
#include <QtEndian>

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
constexpr int32_t kShapeKeys = 8;      // ints of a record whose tables are kept
constexpr size_t kShapeKeyBytes = 32;  // the longest key of such a record

inline void put32(char *p, uint32_t v)
{
    qToLittleEndian(v, p);
}

inline void put64(char *p, uint64_t v)
{
    qToLittleEndian(v, p);
}

// A record's header; a record without entries has a count and offsets of 0.
inline void putHeader(char *h, uint32_t count, uint64_t keyTableAt, uint64_t entryTableAt)
{
    h[0] = 'd';
    h[1] = 's';
    h[2] = h[3] = 0;
    put32(h + 4, count);
    put64(h + 8, keyTableAt);
    put64(h + 16, entryTableAt);
}

// One entry of an entry table.
inline void putEntry(char *e, int32_t type, uint64_t offset, uint64_t length)
{
    put32(e, uint32_t(type));
    put32(e + 4, 0);
    put64(e + 8, offset);
    put64(e + 16, length);
}

inline uint32_t get32(const char *p)
{
    return qFromLittleEndian<uint32_t>(p);
}

inline uint64_t get64(const char *p)
{
    return qFromLittleEndian<uint64_t>(p);
}

// The fixed ASCII whitespace set, whatever the stream's locale.
inline bool isKeySpace(unsigned char c)
{
    return c == 0x20 || (c >= 0x09 && c <= 0x0d);
}

// The first byte from p on that ends a key word (a zero byte or a space), or
// stop. Eight bytes at a time: every such byte is below 0x21.
inline const unsigned char *wordEnd(const unsigned char *p, const unsigned char *const stop)
{
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        constexpr uint64_t kOnes = 0x0101010101010101ULL;
        constexpr uint64_t kHigh = 0x8080808080808080ULL;
        while (stop - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            // The lowest marked byte is the first one below 0x21.
            const uint64_t low = (w - kOnes * 0x21) & ~w & kHigh;
            if (!low) {
                p += 8;
                continue;
            }
            p += __builtin_ctzll(low) >> 3;
            if (*p == 0 || isKeySpace(*p))
                return p;
            ++p; // a control byte inside the word
        }
    }
    while (p < stop && *p != 0 && !isKeySpace(*p))
        ++p;
    return p;
}

enum class ReadResult { Decoded, Empty, NotRecord, Damaged };

// Growing buffers: doubling up to a megabyte, then at once a reservation of
// many megabytes whose untouched pages are backed by large pages, growing
// fourfold from there. A reservation costs address space only until written.
constexpr size_t kSmallBuffer = size_t(1) << 20;
constexpr size_t kLargeBuffer = size_t(32) << 20;

// A large reservation is a whole number of large pages less what the
// allocator and a byte array keep in front of the bytes: the system maps
// such a block on a large-page boundary, so every large page of it can be
// one.
constexpr size_t kLargePage = KmPlatform::kLargePageSize;
constexpr size_t kBlockOverhead = 64;

inline size_t grownCapacity(size_t need, size_t capacity, size_t least)
{
    if (need <= kSmallBuffer)
        return std::max<size_t>({need, 2 * capacity, least});
    const size_t wanted = std::max<size_t>({need, 4 * capacity, kLargeBuffer});
    return (wanted + kBlockOverhead + kLargePage - 1) / kLargePage * kLargePage - kBlockOverhead;
}

// Asks for large pages for the whole block of a large reservation, from the
// page that holds its first byte (and the allocator's header) to the end of
// its last: advice on a part only would split the block's mapping, and a
// block in pieces can no longer grow in place.
inline void adviseLargeBlock(char *data, size_t capacity)
{
    if (capacity < kLargeBuffer)
        return;
    constexpr uintptr_t kPage = 4096;
    const uintptr_t begin = uintptr_t(data) & ~(kPage - 1);
    const uintptr_t end = (uintptr_t(data) + capacity + kPage - 1) & ~(kPage - 1);
    KmPlatform::adviseLargePages(reinterpret_cast<void *>(begin), size_t(end - begin));
}

template <size_t N> inline void copyFixed(char *to, const char *from)
{
    struct Block
    {
        char bytes[N];
    } b;
    std::memcpy(&b, from, N);
    std::memcpy(to, &b, N);
}

// Copies n bytes; the short runs of keys, values and tables without a call.
inline void copyBytes(char *to, const char *from, size_t n)
{
    if (n > 256) {
        std::memcpy(to, from, n);
    } else if (n > 16) {
        for (size_t i = 0; i + 16 < n; i += 16)
            copyFixed<16>(to + i, from + i);
        copyFixed<16>(to + n - 16, from + n - 16);
    } else if (n >= 8) {
        copyFixed<8>(to, from);
        copyFixed<8>(to + n - 8, from + n - 8);
    } else if (n >= 4) {
        copyFixed<4>(to, from);
        copyFixed<4>(to + n - 4, from + n - 4);
    } else {
        for (size_t i = 0; i < n; ++i)
            to[i] = from[i];
    }
}

// Bytes counted at the end of a block that Storage::reserve(need) makes room
// for; the new room is not set first.
template <typename Storage> class GrowingBytes
{
public:
    size_t size() const { return m_size; }
    char *at(size_t i) { return m_data + i; }
    const char *at(size_t i) const { return m_data + i; }
    const char *data() const { return m_data; }
    char *grow(size_t n)
    {
        char *p = room(n);
        m_size += n;
        return p;
    }
    // Room for n more bytes at the end, without counting them yet.
    char *room(size_t n)
    {
        if (n > m_capacity - m_size)
            static_cast<Storage *>(this)->reserve(m_size + n);
        return m_data + m_size;
    }
    void commit(size_t n) { m_size += n; }
    void truncate(size_t n) { m_size = n; }

protected:
    char *m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
};

// The output of an encode, grown in place (realloc) and handed over as a byte
// array without a copy.
class OutBuffer : public GrowingBytes<OutBuffer>
{
public:
    void append(const char *p, size_t n) { copyBytes(grow(n), p, n); }
    void clear() { m_size = 0; }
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
    friend class GrowingBytes<OutBuffer>;
    void reserve(size_t need)
    {
        // Reserved at the exact size (a resize rounds it up).
        m_bytes.reserve(qsizetype(grownCapacity(need, m_capacity, 4096)));
        m_bytes.resize(m_bytes.capacity()); // all the room the block has
        m_data = m_bytes.data();
        m_capacity = size_t(m_bytes.size());
        adviseLargeBlock(m_data, m_capacity);
    }

    QByteArray m_bytes;
};

// Plain growing bytes, for the key and entry tables of the open records.
class Scratch : public GrowingBytes<Scratch>
{
public:
    Scratch() = default;
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;
    ~Scratch()
    {
        if (mapped())
            KmPlatform::unmapLargeBlock(m_data, m_capacity);
        else
            std::free(m_data);
    }

private:
    friend class GrowingBytes<Scratch>;
    // Small tables grow on the heap; large ones in a block of large pages of
    // their own, which the heap's bookkeeping does not write into first.
    void reserve(size_t need)
    {
        size_t capacity = grownCapacity(need, m_capacity, 1024);
        char *data = nullptr;
        if (capacity < kLargeBuffer) {
            data = static_cast<char *>(std::realloc(m_data, capacity));
        } else {
            capacity = (capacity + kLargePage - 1) / kLargePage * kLargePage;
            if (mapped()) {
                data = static_cast<char *>(KmPlatform::remapLargeBlock(m_data, m_capacity, capacity));
            } else if ((data = static_cast<char *>(KmPlatform::mapLargeBlock(capacity)))) {
                if (m_size)
                    std::memcpy(data, m_data, m_size);
                std::free(m_data);
            }
        }
        if (!data)
            throw std::bad_alloc();
        m_data = data;
        m_capacity = capacity;
    }

    // Every large reservation is such a block, every small one on the heap.
    bool mapped() const { return m_capacity >= kLargeBuffer; }
};

constexpr uint64_t kObjectBit = uint64_t(1) << 63;

// Encoding state shared by one top-level record and everything nested in it:
// the output, and the tables of the records still open, innermost last (the
// entries already in their stored form). Written to a stream, the output
// leaves in pieces; a header that left before its record was closed is
// written over at the end.
struct EncodeSession
{
    OutBuffer out;      // the output from byte 'flushed' of the record on
    size_t flushed = 0; // bytes already given to the sink
    std::ostream *sink = nullptr;
    Scratch keys;    // "key key " of the open records
    Scratch entries; // lengths of the open records' entries, kObjectBit for a record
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

// One key of a record being decoded: a word of its key table.
struct KeyRef
{
    const char *text;
    uint32_t length;
    uint32_t hash; // only in records with a key hash
};

// The checked tables of one record being decoded. The entries stay in the
// input; keys point into it.
struct Tables
{
    const char *rec = nullptr;     // the record's first byte
    const char *entries = nullptr; // its entry table
    int64_t begin = 0;             // the record's offset in the input
    size_t count = 0;
    std::unique_ptr<KeyRef[]> keys;
    size_t capacity = 0;
    std::unique_ptr<int32_t[]> index; // open-addressed key hash, -1 free
    size_t indexSize = 0;
    size_t mask = 0;
    bool hashed = false;
    // Lookups in the written order: where the next key is expected, and the
    // one found last. Used only while no key is written twice.
    bool unique = true;
    size_t next = 0;
    size_t last = std::numeric_limits<size_t>::max();
    DSObjectKeyDescribe found; // the entry a lookup returned

    void reserve(size_t n)
    {
        if (n <= capacity)
            return;
        keys.reset(new KeyRef[n]);
        capacity = n;
    }
    void release()
    {
        count = 0;
        hashed = false;
        if (capacity > kKeptCapacity) {
            keys.reset();
            capacity = 0;
        }
        if (indexSize > 2 * kKeptCapacity) {
            index.reset();
            indexSize = 0;
        }
    }
    int32_t type(size_t i) const { return int32_t(get32(entries + i * size_t(kEntrySize))); }
    int64_t offset(size_t i) const { return int64_t(get64(entries + i * size_t(kEntrySize) + 8)); }
    int64_t length(size_t i) const { return int64_t(get64(entries + i * size_t(kEntrySize) + 16)); }
};

// The tables of the records being decoded on one thread, one per open record.
struct TablePool
{
    std::vector<std::unique_ptr<Tables>> tables;
    size_t used = 0;
};

thread_local TablePool *t_pool __attribute__((tls_model("initial-exec"))) = nullptr;

// Frees the thread's pool when the thread ends.
struct TablePoolOwner
{
    std::unique_ptr<TablePool> pool;
    ~TablePoolOwner() { t_pool = nullptr; }
};
thread_local TablePoolOwner t_poolOwner;

// Tables from the pool for one record, returned at the end of the scope.
class TablesLease
{
public:
    TablesLease()
    {
        TablePool *pool = t_pool;
        if (!pool) {
            t_poolOwner.pool = std::make_unique<TablePool>();
            pool = t_pool = t_poolOwner.pool.get();
        }
        if (pool->used == pool->tables.size())
            pool->tables.push_back(std::make_unique<Tables>());
        m_tables = pool->tables[pool->used++].get();
    }
    ~TablesLease()
    {
        m_tables->release();
        --t_pool->used;
    }
    TablesLease(const TablesLease &) = delete;
    TablesLease &operator=(const TablesLease &) = delete;
    Tables &operator*() const { return *m_tables; }

private:
    Tables *m_tables;
};

struct Context
{
    const KmCodeObject *owner = nullptr;
    Context *outer = nullptr; // the context coded around this one

    // Encoding.
    EncodeSession *enc = nullptr;
    size_t start = 0; // the record's first byte in the output
    size_t keyBase = 0;
    size_t entryBase = 0;
    int32_t count = 0;
    // The record's entries so far are the ints of one encodeIntsForKeys(),
    // their tables left to the kept shape (not staged).
    bool pendingInts = false;

    // Decoding: the record's tables; data is the whole input, the record
    // lies in [begin, limit).
    Tables *tables = nullptr;
    const char *data = nullptr;
    int64_t begin = 0;
    int64_t limit = 0;
};

// The array being decoded on this thread, when the input is one.
thread_local const QByteArray *t_sharedInput __attribute__((tls_model("initial-exec"))) = nullptr;

struct SharedInputScope
{
    explicit SharedInputScope(const QByteArray *input) : outer(t_sharedInput) { t_sharedInput = input; }
    ~SharedInputScope() { t_sharedInput = outer; }
    const QByteArray *outer;
};

// [begin, begin + size) of the array, sharing its memory where it owns it.
QByteArray sharedSlice(const QByteArray &whole, int64_t begin, int64_t size)
{
    QByteArray slice = whole;
    QByteArray::DataPointer &d = slice.data_ptr();
    if (!d.d_ptr())
        return QByteArray(whole.constData() + begin, qsizetype(size));
    d.setBegin(d.data() + begin);
    d.size = qsizetype(size);
    return slice;
}

// Contexts of the objects being coded on this thread, innermost first.
thread_local Context *t_innermost __attribute__((tls_model("initial-exec"))) = nullptr;

inline Context *findContext(const KmCodeObject *owner)
{
    Context *c = t_innermost;
    if (c && c->owner == owner)
        return c;
    for (; c; c = c->outer)
        if (c->owner == owner)
            return c;
    return nullptr;
}

inline bool isBeingCoded(const KmCodeObject *object)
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

inline uint32_t keyHash(const char *p, size_t n)
{
    uint64_t h = 0x9e3779b97f4a7c15ULL ^ n;
    while (n >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xff51afd7ed558ccdULL;
        p += 8;
        n -= 8;
    }
    if (n) {
        uint64_t w = 0;
        std::memcpy(&w, p, n);
        h = (h ^ w) * 0xff51afd7ed558ccdULL;
    }
    h ^= h >> 29;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 32;
    return uint32_t(h);
}

inline bool equalKeys(const KeyRef &a, const KeyRef &b)
{
    return a.length == b.length && std::memcmp(a.text, b.text, a.length) == 0;
}

// True when the stored key is the zero-terminated key. A stored key holds no
// zero byte, so the walk ends at the first difference or at the terminator.
inline bool isKey(const KeyRef &stored, const char *key)
{
    const char *s = stored.text;
    for (uint32_t i = 0; i < stored.length; ++i)
        if (key[i] != s[i])
            return false;
    return key[stored.length] == '\0';
}

// Hashes the keys of a large record; notes whether any key is written twice.
void buildIndex(Tables &t)
{
    size_t size = 16;
    while (size < 2 * t.count)
        size <<= 1;
    if (size > t.indexSize) {
        t.index.reset(new int32_t[size]);
        t.indexSize = size;
    }
    std::fill_n(t.index.get(), size, -1);
    t.mask = size - 1;
    t.hashed = true;
    int32_t *const index = t.index.get();
    for (size_t i = 0; i < t.count; ++i) {
        const KeyRef &k = t.keys[i];
        size_t h = k.hash & t.mask;
        for (;;) {
            const int32_t at = index[h];
            if (at < 0) {
                index[h] = int32_t(i);
                break;
            }
            const KeyRef &other = t.keys[size_t(at)];
            if (other.hash == k.hash && equalKeys(other, k)) {
                t.unique = false;
                break; // the first equal key stays
            }
            h = (h + 1) & t.mask;
        }
    }
}

// The position of the key's first entry, or -1.
long findKey(Tables &t, const char *key)
{
    if (t.unique) {
        if (t.next < t.count && isKey(t.keys[t.next], key)) {
            t.last = t.next;
            return long(t.next++);
        }
        if (t.last < t.count && isKey(t.keys[t.last], key))
            return long(t.last);
    }
    const size_t length = std::strlen(key);
    long found = -1;
    if (t.hashed) {
        const uint32_t hash = keyHash(key, length);
        for (size_t h = hash & t.mask;; h = (h + 1) & t.mask) {
            const int32_t at = t.index[h];
            if (at < 0)
                break;
            const KeyRef &k = t.keys[size_t(at)];
            if (k.hash == hash && k.length == length && std::memcmp(k.text, key, length) == 0) {
                found = at;
                break;
            }
        }
    } else {
        for (size_t i = 0; i < t.count; ++i) {
            const KeyRef &k = t.keys[i];
            if (k.length == length && std::memcmp(k.text, key, length) == 0) {
                found = long(i);
                break;
            }
        }
    }
    if (found >= 0) {
        t.last = size_t(found);
        t.next = size_t(found) + 1;
    }
    return found;
}

// Reads the header and both tables of the record at data[from, limit) and
// checks them once: the tables lie inside the input, the keys inside the key
// table, and every entry inside the data area, no two sharing a byte. On
// Decoded the tables hold the keys and end is the offset after the entry
// table; for lookups, also the key hash of a large record.
ReadResult readTables(Tables &t, const char *data, int64_t from, int64_t limit, int64_t &end,
                      bool forLookups = true)
{
    t.count = 0;
    t.hashed = false;
    t.unique = true;
    t.next = 0;
    t.last = std::numeric_limits<size_t>::max();
    if (from < 0 || limit < from)
        return ReadResult::NotRecord;
    const int64_t available = limit - from;
    const char *rec = data + from;
    t.rec = rec;
    t.begin = from;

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
    const size_t n = size_t(count);
    t.reserve(n);
    const bool hashed = forLookups && count > kIndexThreshold;
    {
        KeyRef *const keys = t.keys.get();
        const unsigned char *p = reinterpret_cast<const unsigned char *>(rec + keyTableOffset);
        const unsigned char *const stop = reinterpret_cast<const unsigned char *>(rec + entryTableOffset);
        for (size_t i = 0; i < n; ++i) {
            while (p < stop && isKeySpace(*p))
                ++p;
            if (p == stop)
                return ReadResult::Damaged;
            const unsigned char *const word = p;
            p = wordEnd(p, stop);
            const size_t length = size_t(p - word);
            if (length >= kKeyBufferSize)
                return ReadResult::Damaged;
            if (p < stop && *p == 0)
                ++p; // a zero byte ends the word and is used up
            const char *text = reinterpret_cast<const char *>(word);
            keys[i] = KeyRef{text, uint32_t(length), hashed ? keyHash(text, length) : 0};
        }
    }

    // Entry table.
    const char *const table = rec + entryTableOffset;
    bool ordered = true;
    int64_t lastEnd = 0;
    for (const char *e = table, *const stop = table + n * size_t(kEntrySize); e != stop; e += kEntrySize) {
        const int64_t offset = int64_t(get64(e + 8));
        const int64_t length = int64_t(get64(e + 16));
        if (offset < kHeaderSize || !fits(offset, length, keyTableOffset))
            return ReadResult::Damaged;
        if (length > 0) {
            if (offset < lastEnd)
                ordered = false;
            lastEnd = offset + length;
        }
    }
    // No byte belongs to two entries: a shared range would decode once per entry.
    if (!ordered) {
        std::vector<std::pair<int64_t, int64_t>> ranges;
        ranges.reserve(n);
        for (const char *e = table, *const stop = table + n * size_t(kEntrySize); e != stop; e += kEntrySize) {
            const int64_t offset = int64_t(get64(e + 8));
            const int64_t length = int64_t(get64(e + 16));
            if (length > 0)
                ranges.emplace_back(offset, offset + length);
        }
        std::sort(ranges.begin(), ranges.end());
        for (size_t i = 1; i < ranges.size(); ++i)
            if (ranges[i].first < ranges[i - 1].second)
                return ReadResult::Damaged;
    }
    end = from + entryTableOffset + int64_t(count) * kEntrySize;
    t.entries = table;
    t.count = n;

    if (hashed) {
        buildIndex(t);
    } else if (forLookups) {
        for (size_t i = 1; i < n && t.unique; ++i)
            for (size_t j = 0; j < i; ++j)
                if (equalKeys(t.keys[i], t.keys[j])) {
                    t.unique = false;
                    break;
                }
    }
    return ReadResult::Decoded;
}

// Input bytes left without being set first.
struct InputBytes
{
    std::unique_ptr<char[]> data;
    size_t size = 0;
};

// Reads a stream from its position to its end; false when it cannot.
bool readRest(std::istream &in, std::streamoff &start, InputBytes &bytes)
{
    start = in.tellg();
    if (start < 0)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff limit = in.tellg();
    in.seekg(start);
    if (limit < start)
        return false;
    const size_t want = size_t(limit - start);
    bytes.data.reset(new char[std::max<size_t>(want, 1)]);
    bytes.size = 0;
    if (want) {
        in.read(bytes.data.get(), std::streamsize(want));
        bytes.size = size_t(std::max<std::streamsize>(0, in.gcount()));
    }
    in.clear(in.rdstate() & std::ios::badbit);
    in.seekg(start);
    return true;
}

// Adds the key and its separating space to the open record's key table.
inline void addKey(Scratch &keys, const char *key)
{
    const size_t n = key ? std::strlen(key) : 0;
    char *k = keys.room(n + 1);
    copyBytes(k, key, n);
    k[n] = ' ';
    keys.commit(n + 1);
}

// Stages the lengths of count ints, the entries after the open record's last.
inline void stageIntLengths(Context &ctx, int count)
{
    char *staged = ctx.enc->entries.grow(sizeof(uint64_t) * size_t(count));
    for (int i = 0; i < count; ++i) {
        const uint64_t length = 4;
        std::memcpy(staged + size_t(i) * sizeof(length), &length, sizeof(length));
    }
    ctx.count += count;
}

// Stages the keys and lengths of count ints.
inline void stageInts(Context &ctx, const char *const *keys, int count)
{
    for (int i = 0; i < count; ++i)
        addKey(ctx.enc->keys, keys[i]);
    stageIntLengths(ctx, count);
}

// Memory of this library that never changes: keys there need no comparing.
const KmPlatform::ImageConstants kOwnConstants;

// The header and tables of a record that holds only ints, kept from the
// last one written on this thread. Records of one kind are written many
// times over with the same keys; theirs are copied instead of built again.
struct IntsShape
{
    const char *const *keys = nullptr; // the array it was made of
    int32_t count = 0;
    int32_t pinned = 0;                             // open records that still need it as it is
    bool constant = false;                          // the keys and their texts are constants of this library
    char text[kShapeKeys][kShapeKeyBytes + 1] = {}; // each key, with its terminator
    size_t keyTableSize = 0;
    size_t size = 0; // header, values, key table, entry table
    char bytes[kHeaderSize + kShapeKeys * (4 + kShapeKeyBytes + 1 + kEntrySize)] = {};

    const char *keyTable() const { return bytes + kHeaderSize + 4 * size_t(count); }

    // True when keys hold the texts this shape was made of.
    bool fits(const char *const *k, int32_t n) const
    {
        if (k != keys || n != count)
            return false;
        if (constant)
            return true;
        for (int32_t i = 0; i < n; ++i)
            if (!k[i] || std::strcmp(k[i], text[i]) != 0)
                return false;
        return true;
    }

    // Made of the keys, or false when they cannot be kept.
    bool make(const char *const *k, int32_t n)
    {
        if (pinned > 0 || n > kShapeKeys)
            return false;
        keys = nullptr;
        constant = kOwnConstants.holds(k, sizeof(*k) * size_t(n));
        char *p = bytes + kHeaderSize + 4 * size_t(n);
        for (int32_t i = 0; i < n; ++i) {
            if (!k[i])
                return false;
            const size_t length = std::strlen(k[i]);
            if (length > kShapeKeyBytes)
                return false;
            constant = constant && kOwnConstants.holds(k[i], length + 1);
            std::memcpy(text[i], k[i], length + 1);
            std::memcpy(p, k[i], length);
            p[length] = ' ';
            p += length + 1;
        }
        const size_t keyTableAt = size_t(kHeaderSize) + 4 * size_t(n);
        const size_t entryTableAt = size_t(p - bytes);
        for (int32_t i = 0; i < n; ++i, p += kEntrySize)
            putEntry(p, kTypeData, uint64_t(kHeaderSize) + 4 * uint64_t(i), 4);
        putHeader(bytes, uint32_t(n), keyTableAt, entryTableAt);
        keyTableSize = entryTableAt - keyTableAt;
        size = size_t(p - bytes);
        keys = k;
        count = n;
        return true;
    }
};

thread_local IntsShape t_intsShape __attribute__((tls_model("initial-exec")));

// An encode that starts with nothing else being coded on this thread: no
// record left open by an earlier one (one ended by an exception) holds the
// shape.
inline void beginTopLevelEncode()
{
    if (!t_innermost)
        t_intsShape.pinned = 0;
}

// The record's first entries are count ints under keys: true when their
// tables are left to the kept shape.
inline bool leaveToShape(Context &ctx, const char *const *keys, int32_t count)
{
    IntsShape &shape = t_intsShape;
    if (!shape.fits(keys, count) && !shape.make(keys, count))
        return false;
    ++shape.pinned;
    ctx.pendingInts = true;
    return true;
}

// More entries follow the ints left to the shape: their tables are staged
// from it.
inline void stagePending(Context &ctx)
{
    IntsShape &shape = t_intsShape;
    EncodeSession &s = *ctx.enc;
    ctx.pendingInts = false;
    --shape.pinned;
    copyBytes(s.keys.grow(shape.keyTableSize), shape.keyTable(), shape.keyTableSize);
    stageIntLengths(ctx, shape.count);
}

// Closes a record that holds only the ints left to the shape: its tables
// copied, its header written whole.
inline void closeFromShape(Context &ctx, EncodeSession &s)
{
    IntsShape &shape = t_intsShape;
    ctx.pendingInts = false;
    --shape.pinned;
    const size_t data = 4 * size_t(shape.count);
    const size_t tables = shape.size - size_t(kHeaderSize) - data;
    copyBytes(s.out.grow(tables), shape.keyTable(), tables);
    copyFixed<kHeaderSize>(s.out.at(ctx.start - s.flushed), shape.bytes);
    s.flushIfLarge();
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
    TablesLease lease;
    Tables &tables = *lease;
    const ReadResult result = readTables(tables, data, from, limit, end);
    if (result == ReadResult::Empty)
        end = from + kHeaderSize;
    if (result != ReadResult::Decoded)
        return result;
    Context ctx;
    ctx.owner = object;
    ctx.tables = &tables;
    ctx.data = data;
    ctx.begin = from;
    ctx.limit = limit;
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
    Context ctx;
    ctx.owner = object;
    ctx.enc = &s;
    ctx.start = s.size();
    ctx.keyBase = s.keys.size();
    ctx.entryBase = s.entries.size();
    ctx.count = 0;
    {
        // The header of a record without entries; patched below otherwise.
        putHeader(s.out.grow(size_t(kHeaderSize)), 0, 0, 0);
    }

    {
        ContextScope scope(&ctx);
        object->encode();
    }
    if (ctx.pendingInts) {
        if (ctx.start >= s.flushed) {
            closeFromShape(ctx, s);
            return;
        }
        stagePending(ctx);
    }
    if (ctx.count <= 0) {
        s.keys.truncate(ctx.keyBase);
        s.entries.truncate(ctx.entryBase);
        return;
    }

    const size_t keyTableAt = s.size() - ctx.start;
    s.out.append(s.keys.at(ctx.keyBase), s.keys.size() - ctx.keyBase);
    const size_t entryTableAt = s.size() - ctx.start;
    {
        const size_t n = size_t(ctx.count);
        const char *staged = s.entries.at(ctx.entryBase);
        char *e = s.out.grow(n * size_t(kEntrySize));
        uint64_t offset = uint64_t(kHeaderSize);
        for (size_t i = 0; i < n; ++i, staged += sizeof(uint64_t), e += kEntrySize) {
            uint64_t v;
            std::memcpy(&v, staged, sizeof(v));
            const uint64_t length = v & ~kObjectBit;
            putEntry(e, v & kObjectBit ? kTypeObject : kTypeData, offset, length);
            offset += length;
        }
    }
    // The header, in place when its bytes are still in the buffer.
    char *header = nullptr;
    if (ctx.start >= s.flushed) {
        header = s.out.at(ctx.start - s.flushed);
    } else {
        s.lateHeaders.emplace_back(ctx.start, std::array<char, kHeaderSize>{});
        header = s.lateHeaders.back().second.data();
    }
    putHeader(header, uint32_t(ctx.count), keyTableAt, entryTableAt);
    s.keys.truncate(ctx.keyBase);
    s.entries.truncate(ctx.entryBase);
    s.flushIfLarge();
}

namespace {

// The context of an object whose encode() runs, or null.
inline Context *encodingContext(const KmCodeObject *object)
{
    Context *ctx = findContext(object);
    return ctx && ctx->enc ? ctx : nullptr;
}

// Adds an entry under key to the open record's tables. An entry's bytes
// follow those of the entry before it, so its length (and kind) is all the
// entry table needs: offsets are counted when the record is closed.
inline void addEntry(Context &ctx, const char *key, int32_t type, int64_t length)
{
    EncodeSession &s = *ctx.enc;
    if (ctx.pendingInts)
        stagePending(ctx);
    addKey(s.keys, key);
    const uint64_t staged = uint64_t(length) | (type == kTypeObject ? kObjectBit : 0);
    std::memcpy(s.entries.grow(sizeof(staged)), &staged, sizeof(staged));
    ++ctx.count;
}

// Adds a raw entry of length bytes; returns where its bytes go.
inline char *addData(Context &ctx, const char *key, size_t length)
{
    EncodeSession &s = *ctx.enc;
    addEntry(ctx, key, kTypeData, int64_t(length));
    return s.out.grow(length);
}

inline void addData(Context &ctx, const char *key, const char *data, size_t length)
{
    copyBytes(addData(ctx, key, length), data, length);
}

// The entry under key of the record the object decodes: its context, its
// tables and the entry's position, or false.
struct Found
{
    const Context *ctx;
    size_t at;
    int32_t type;
    int64_t offset;
    int64_t length;
    const char *bytes() const { return ctx->tables->rec + offset; }
};

inline bool lookup(const KmCodeObject *object, const char *key, Found &f)
{
    const Context *ctx = findContext(object);
    if (!ctx || !ctx->tables || !key)
        return false;
    Tables &t = *ctx->tables;
    const long at = findKey(t, key);
    if (at < 0)
        return false;
    f.ctx = ctx;
    f.at = size_t(at);
    f.type = t.type(f.at);
    if (f.type != kTypeData && f.type != kTypeObject)
        return false;
    f.offset = t.offset(f.at);
    f.length = t.length(f.at);
    return true;
}

} // namespace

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
    beginTopLevelEncode();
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
    InputBytes bytes;
    if (!readRest(in, start, bytes)) {
        if (start >= 0)
            in.setstate(std::ios::failbit);
        return;
    }
    const BudgetScope budget(int64_t(bytes.size));
    int64_t end = 0;
    const ReadResult r = KmCodecAccess::readRecord(this, bytes.data.get(), 0, int64_t(bytes.size), end);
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
    d.offset = f.offset;
    d.length = f.length;
    return &d;
}

QByteArray KmCodeObject::decodingRecordBytes() const
{
    const Context *ctx = findContext(this);
    if (!ctx || !ctx->tables || ctx->limit <= ctx->begin)
        return QByteArray();
    if (t_sharedInput && ctx->data == t_sharedInput->constData())
        return sharedSlice(*t_sharedInput, ctx->begin, ctx->limit - ctx->begin);
    return QByteArray(ctx->data + ctx->begin, qsizetype(ctx->limit - ctx->begin));
}

bool KmCodeObject::decodeRecordBytes(const QByteArray &bytes)
{
    // As a nested record is read, with a budget of its own size; also within
    // the coding of other objects or of this one (its innermost context is
    // the new one until the read ends).
    const BudgetScope budget(int64_t(bytes.size()));
    const SharedInputScope shared(&bytes);
    int64_t end = 0;
    return KmCodecAccess::readRecord(this, bytes.constData(), 0, int64_t(bytes.size()), end) == ReadResult::Decoded;
}

QList<QString> KmCodeObject::allCodeKeys() const
{
    QList<QString> result;
    const Context *ctx = findContext(this);
    if (!ctx || !ctx->tables)
        return result;
    const Tables &t = *ctx->tables;
    result.reserve(qsizetype(t.count));
    for (size_t i = 0; i < t.count; ++i)
        result.append(QString::fromUtf8(t.keys[i].text, qsizetype(t.keys[i].length)));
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
    Context *ctx = encodingContext(this);
    if (!ctx || !values || !keys || count <= 0)
        return;
    EncodeSession &s = *ctx->enc;
    const size_t n = size_t(count);
    // The entries' bytes follow one another: room for all of them at once.
    char *data = s.out.grow(4 * n);
    for (size_t i = 0; i < n; ++i)
        put32(data + 4 * i, uint32_t(values[i]));
    if (ctx->count == 0 && !ctx->pendingInts && leaveToShape(*ctx, keys, count))
        return;
    if (ctx->pendingInts)
        stagePending(*ctx);
    stageInts(*ctx, keys, count);
}

void KmCodeObject::encodeInt64ForKey(int64_t value, const char *key) const
{
    if (Context *ctx = encodingContext(this))
        put64(addData(*ctx, key, 8), uint64_t(value));
}

void KmCodeObject::encodeStringForKey(const char *value, const char *key) const
{
    if (Context *ctx = encodingContext(this)) {
        if (!value)
            value = "";
        addData(*ctx, key, value, std::strlen(value) + 1);
    }
}

void KmCodeObject::encodeQStringForKey(const char *key, const QString &value) const
{
    Context *ctx = encodingContext(this);
    if (!ctx)
        return;
    // ASCII text is its own UTF-8: copied without a conversion.
    const char16_t *u = reinterpret_cast<const char16_t *>(value.constData());
    const size_t n = size_t(value.size());
    char16_t any = 0;
    for (size_t i = 0; i < n; ++i)
        any |= u[i];
    if (any < 0x80) {
        char *p = addData(*ctx, key, n);
        for (size_t i = 0; i < n; ++i)
            p[i] = char(u[i]);
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    addData(*ctx, key, utf8.constData(), size_t(utf8.size()));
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
    addData(*ctx, key, data, size_t(length));
}

void KmCodeObject::encodeObjectForKey(const KmCodeObject *object, const char *key) const
{
    Context *ctx = encodingContext(this);
    if (!ctx || !object || isBeingCoded(object))
        return;
    EncodeSession &s = *ctx->enc;
    const size_t at = s.size();
    KmCodecAccess::writeRecord(object, s);
    addEntry(*ctx, key, kTypeObject, int64_t(s.size() - at));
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
    if (prefix + 11 < kKeyBufferSize) {
        // No index is cut: count up in the digits in place.
        char *const digits = buffer + prefix;
        size_t width = 1;
        digits[0] = '0';
        digits[1] = '\0';
        for (int i = 0; i < count; ++i) {
            if (!each(i, static_cast<const char *>(buffer)))
                return;
            size_t at = width;
            while (at > 0 && digits[at - 1] == '9')
                digits[--at] = '0';
            if (at > 0) {
                ++digits[at - 1];
            } else {
                digits[0] = '1';
                digits[width] = '0';
                digits[++width] = '\0';
            }
        }
        return;
    }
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
    QString text = QString::fromUtf8(f.bytes(), qsizetype(f.length));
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
    const int64_t from = f.ctx->tables->begin + f.offset;
    const char *data = f.ctx->data;
    const bool wasDecoding = object->m_decoding;
    object->m_decoding = true;
    int64_t end = 0;
    const ReadResult r = KmCodecAccess::readRecord(object, data, from, from + f.length, end);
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
    TablesLease lease;
    Tables &t = *lease;
    for (size_t next = 0; next < pending.size(); ++next) {
        if (--budget < 0)
            return KmRecordCheck::Damaged;
        const auto [from, to] = pending[next];
        int64_t end = 0;
        const ReadResult r = readTables(t, data, from, to, end, false);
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
    InputBytes bytes;
    if (!readRest(in, start, bytes)) {
        in.clear();
        if (start >= 0)
            in.seekg(start);
        return KmRecordCheck::Damaged;
    }
    const KmRecordCheck result = kmCheckRecord(bytes.data.get(), bytes.size);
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
    const SharedInputScope shared(&bytes);
    return kmDecodeRecord(bytes.constData(), size_t(bytes.size()), object);
}

QByteArray kmEncodeRecord(const KmCodeObject &object)
{
    if (isBeingCoded(&object))
        return QByteArray();
    beginTopLevelEncode();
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
    // A buffered write fails only when flushed, and commit() does not report
    // that: flush first, so a full disk never replaces the file with a cut one.
    ok = ok && file.flush() && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}
