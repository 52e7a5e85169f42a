#include "KmCodeObject.h"

#include <QByteArray>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr int64_t kHeaderSize = 24;
constexpr int64_t kEntrySize = 24;
constexpr size_t kKeyBufferSize = 512; // a key plus its terminator
constexpr int32_t kTypeData = 0;
constexpr int32_t kTypeObject = 1;
constexpr int32_t kIndexThreshold = 8; // hash the keys of larger records

void put32(char *p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xff);
}

void put64(char *p, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = char((v >> (8 * i)) & 0xff);
}

uint32_t get32(const char *p)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(p[i])) << (8 * i);
    return v;
}

uint64_t get64(const char *p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= uint64_t(uint8_t(p[i])) << (8 * i);
    return v;
}

// The fixed ASCII whitespace set, whatever the stream's locale.
bool isKeySpace(unsigned char c)
{
    return c == 0x20 || (c >= 0x09 && c <= 0x0d);
}

enum class ReadResult { Decoded, Empty, NotRecord, Damaged };

struct Context
{
    explicit Context(const KmCodeObject *o) : owner(o) {}

    const KmCodeObject *owner;
    std::ostream *out = nullptr;
    std::istream *in = nullptr;
    std::streamoff start = 0;
    std::streamoff limit = 0; // decoding: absolute end of this record's input
    std::streamoff pos = 0;   // encoding: absolute write position
    int32_t count = 0;

    // Encoding: the key table as it will be written ("key key ").
    std::string keyTable;
    std::vector<DSObjectKeyDescribe> entries;

    // Decoding: keys zero-terminated in one buffer.
    std::string keyBuffer;
    std::vector<std::string_view> keys;
    std::vector<uint8_t> usable; // entry fits the input and has a known type
    std::unordered_map<std::string_view, int32_t> index;
};

// Contexts of the objects being coded on this thread, innermost last.
thread_local std::vector<Context *> t_contexts;

Context *findContext(const KmCodeObject *owner)
{
    for (auto it = t_contexts.rbegin(); it != t_contexts.rend(); ++it)
        if ((*it)->owner == owner)
            return *it;
    return nullptr;
}

struct ContextScope
{
    explicit ContextScope(Context *c) : ctx(c) { t_contexts.push_back(c); }
    ~ContextScope()
    {
        auto it = std::find(t_contexts.rbegin(), t_contexts.rend(), ctx);
        if (it != t_contexts.rend())
            t_contexts.erase(std::next(it).base());
    }
    Context *ctx;
};

// Reads the key words of a record in chunks, never past the limit.
class KeyReader
{
public:
    KeyReader(std::istream &in, std::streamoff from, std::streamoff limit)
        : m_in(in), m_pos(from), m_limit(limit)
    {
    }

    // -1 at the end of the input.
    int next()
    {
        if (m_at == m_size && !fill())
            return -1;
        return uint8_t(m_buf[m_at++]);
    }
    void unget() { --m_at; }

private:
    bool fill()
    {
        if (m_pos >= m_limit)
            return false;
        const std::streamoff n = std::min<std::streamoff>(sizeof m_buf, m_limit - m_pos);
        m_in.seekg(m_pos);
        m_in.read(m_buf, n);
        if (m_in.gcount() != n)
            return false;
        m_pos += n;
        m_size = size_t(n);
        m_at = 0;
        return true;
    }

    std::istream &m_in;
    std::streamoff m_pos;
    std::streamoff m_limit;
    char m_buf[4096];
    size_t m_size = 0;
    size_t m_at = 0;
};

// True when [offset, offset + length) lies inside [0, available).
bool fits(int64_t offset, int64_t length, int64_t available)
{
    return offset >= 0 && length >= 0 && offset <= available && length <= available - offset;
}

bool isBeingCoded(const KmCodeObject *object)
{
    return findContext(object) != nullptr;
}

} // namespace

namespace {

// Records a top-level read may still decode: each costs at least its header,
// so no input decodes into more objects than its size allows.
thread_local int64_t *t_budget = nullptr;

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

// Reads the header and both tables of the record at the stream's position and
// checks them once: the tables lie inside the input, the keys inside the key
// table, and every entry inside the data area, no two sharing a byte. On
// Decoded the context holds the keys and entries and end is the position
// after the entry table.
ReadResult readTables(Context &ctx, std::istream &in, std::streamoff limit, std::streamoff &end)
{
    ctx.in = &in;
    ctx.start = in.tellg();
    if (ctx.start < 0 || limit < ctx.start)
        return ReadResult::NotRecord;
    ctx.limit = limit;
    const int64_t available = limit - ctx.start;

    char header[kHeaderSize] = {};
    const std::streamoff headerBytes = std::min<int64_t>(kHeaderSize, available);
    in.read(header, headerBytes);
    if (in.gcount() != headerBytes)
        return ReadResult::Damaged;
    if (headerBytes < 2 || header[0] != 'd' || header[1] != 's') {
        in.seekg(ctx.start);
        return ReadResult::NotRecord;
    }
    if (headerBytes < kHeaderSize)
        return ReadResult::Damaged;

    const int32_t count = int32_t(get32(header + 4));
    const int64_t keyTableOffset = int64_t(get64(header + 8));
    const int64_t entryTableOffset = int64_t(get64(header + 16));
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
    ctx.keys.reserve(size_t(count));
    std::vector<size_t> starts;
    starts.reserve(size_t(count));
    {
        KeyReader reader(in, ctx.start + keyTableOffset, ctx.start + entryTableOffset);
        for (int32_t i = 0; i < count; ++i) {
            int c;
            do
                c = reader.next();
            while (c >= 0 && isKeySpace(uint8_t(c)));
            if (c < 0)
                return ReadResult::Damaged;
            const size_t begin = ctx.keyBuffer.size();
            size_t length = 0;
            while (c > 0 && !isKeySpace(uint8_t(c))) {
                if (++length >= kKeyBufferSize)
                    return ReadResult::Damaged;
                ctx.keyBuffer.push_back(char(c));
                c = reader.next();
            }
            if (c > 0)
                reader.unget(); // the whitespace after the word stays unread
            ctx.keyBuffer.push_back('\0');
            starts.push_back(begin);
        }
    }
    for (size_t i = 0; i < starts.size(); ++i)
        ctx.keys.emplace_back(ctx.keyBuffer.data() + starts[i]);

    // Entry table.
    std::vector<char> table(size_t(count) * kEntrySize);
    in.seekg(ctx.start + entryTableOffset);
    in.read(table.data(), std::streamsize(table.size()));
    if (in.gcount() != std::streamsize(table.size()))
        return ReadResult::Damaged;
    ctx.entries.resize(size_t(count));
    ctx.usable.resize(size_t(count));
    std::vector<std::pair<int64_t, int64_t>> ranges;
    ranges.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const char *p = table.data() + size_t(i) * kEntrySize;
        DSObjectKeyDescribe &e = ctx.entries[size_t(i)];
        e.type = int32_t(get32(p));
        e.reserved = 0;
        e.offset = int64_t(get64(p + 8));
        e.length = int64_t(get64(p + 16));
        if (e.offset < kHeaderSize || !fits(e.offset, e.length, keyTableOffset))
            return ReadResult::Damaged;
        if (e.length > 0)
            ranges.emplace_back(e.offset, e.offset + e.length);
        ctx.usable[size_t(i)] = e.type == kTypeData || e.type == kTypeObject;
    }
    // No byte belongs to two entries: a shared range would decode once per entry.
    std::sort(ranges.begin(), ranges.end());
    for (size_t i = 1; i < ranges.size(); ++i)
        if (ranges[i].first < ranges[i - 1].second)
            return ReadResult::Damaged;
    end = ctx.start + entryTableOffset + int64_t(count) * kEntrySize;

    if (count > kIndexThreshold) {
        ctx.index.reserve(size_t(count));
        for (int32_t i = 0; i < count; ++i)
            ctx.index.emplace(ctx.keys[size_t(i)], i); // the first equal key stays
    }
    return ReadResult::Decoded;
}

} // namespace

struct KmCodecAccess
{
    static ReadResult readRecord(KmCodeObject *object, std::istream &in, std::streamoff limit);
    // Returns the position after the record; -1 when the stream failed.
    static std::streamoff writeRecord(const KmCodeObject *object, std::ostream &out, std::streamoff start);
};

ReadResult KmCodecAccess::readRecord(KmCodeObject *object, std::istream &in, std::streamoff limit)
{
    if (t_budget) {
        if (*t_budget <= 0)
            return ReadResult::Damaged;
        --*t_budget;
    }
    Context ctx(object);
    std::streamoff end = 0;
    const ReadResult result = readTables(ctx, in, limit, end);
    if (result != ReadResult::Decoded)
        return result;
    {
        ContextScope scope(&ctx);
        object->decode();
    }
    in.seekg(end);
    return ReadResult::Decoded;
}

std::streamoff KmCodecAccess::writeRecord(const KmCodeObject *object, std::ostream &out, std::streamoff start)
{
    Context ctx(object);
    ctx.out = &out;
    ctx.start = start;
    if (ctx.start < 0 || !out) {
        out.setstate(std::ios::failbit);
        return -1;
    }
    char header[kHeaderSize] = {};
    header[0] = 'd';
    header[1] = 's';
    out.write(header, kHeaderSize);
    ctx.pos = ctx.start + kHeaderSize;

    {
        ContextScope scope(&ctx);
        object->encode();
    }
    if (!out)
        return -1;
    if (ctx.count <= 0)
        return ctx.pos;

    const std::streamoff keyTableAt = ctx.pos;
    out.write(ctx.keyTable.data(), std::streamsize(ctx.keyTable.size()));
    const std::streamoff entryTableAt = keyTableAt + std::streamoff(ctx.keyTable.size());
    std::vector<char> table(ctx.entries.size() * kEntrySize);
    for (size_t i = 0; i < ctx.entries.size(); ++i) {
        char *p = table.data() + i * kEntrySize;
        const DSObjectKeyDescribe &e = ctx.entries[i];
        put32(p, uint32_t(e.type));
        put32(p + 4, 0);
        put64(p + 8, uint64_t(e.offset));
        put64(p + 16, uint64_t(e.length));
    }
    out.write(table.data(), std::streamsize(table.size()));
    const std::streamoff end = entryTableAt + std::streamoff(table.size());

    put32(header + 4, uint32_t(ctx.count));
    put64(header + 8, uint64_t(keyTableAt - ctx.start));
    put64(header + 16, uint64_t(entryTableAt - ctx.start));
    out.seekp(ctx.start);
    out.write(header, kHeaderSize);
    out.seekp(end);
    if (!out)
        return -1;
    return end;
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
    KmCodecAccess::writeRecord(this, out, out.tellp());
}

void KmCodeObject::decodeWithStream(std::istream &in)
{
    if (isBeingCoded(this))
        return;
    const std::streamoff start = in.tellg();
    if (start < 0)
        return;
    in.seekg(0, std::ios::end);
    const std::streamoff limit = in.tellg();
    in.seekg(start);
    if (limit < 0) {
        in.setstate(std::ios::failbit);
        return;
    }
    const BudgetScope budget(limit - start);
    if (KmCodecAccess::readRecord(this, in, limit) == ReadResult::Damaged) {
        // Left failed at the record start, so callers can tell.
        in.clear();
        in.seekg(start);
        in.setstate(std::ios::failbit);
    }
}

const DSObjectKeyDescribe *KmCodeObject::describeForKey(const char *key) const
{
    const Context *ctx = findContext(this);
    if (!ctx || !ctx->in || !key)
        return nullptr;
    int32_t found = -1;
    const std::string_view wanted(key);
    if (!ctx->index.empty()) {
        const auto it = ctx->index.find(wanted);
        if (it != ctx->index.end())
            found = it->second;
    } else {
        for (size_t i = 0; i < ctx->keys.size(); ++i)
            if (ctx->keys[i] == wanted) {
                found = int32_t(i);
                break;
            }
    }
    if (found < 0 || !ctx->usable[size_t(found)])
        return nullptr;
    return &ctx->entries[size_t(found)];
}

QList<QString> KmCodeObject::allCodeKeys() const
{
    QList<QString> result;
    const Context *ctx = findContext(this);
    if (!ctx || !ctx->in)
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
    if (!ctx || !ctx->out)
        return;
    if (length < 0 || !data)
        length = 0;
    DSObjectKeyDescribe e;
    e.type = kTypeData;
    e.offset = ctx->pos - ctx->start;
    e.length = length;
    ctx->keyTable.append(key ? key : "");
    ctx->keyTable.push_back(' ');
    ctx->entries.push_back(e);
    if (length > 0)
        ctx->out->write(data, std::streamsize(length));
    ctx->pos += length;
    ++ctx->count;
}

void KmCodeObject::encodeObjectForKey(const KmCodeObject *object, const char *key) const
{
    Context *ctx = findContext(this);
    if (!ctx || !ctx->out || !object || isBeingCoded(object))
        return;
    const std::streamoff at = ctx->pos;
    const std::streamoff after = KmCodecAccess::writeRecord(object, *ctx->out, at);
    if (after < 0)
        return;
    ctx->pos = after;
    DSObjectKeyDescribe e;
    e.type = kTypeObject;
    e.offset = at - ctx->start;
    e.length = after - at;
    ctx->keyTable.append(key ? key : "");
    ctx->keyTable.push_back(' ');
    ctx->entries.push_back(e);
    ++ctx->count;
}

void KmCodeObject::encodeArrayForKey(const char *key, int count,
                                     const std::function<void(int, const char *)> &writer) const
{
    if (!writer)
        return;
    char elementKey[kKeyBufferSize];
    for (int i = 0; i < count; ++i) {
        std::memset(elementKey, 0, sizeof elementKey);
        std::snprintf(elementKey, sizeof elementKey, "%s_%d", key ? key : "", i);
        writer(i, elementKey);
    }
}

// ---- reading

namespace {

// Reads an entry's bytes into dst (zero-filled by the caller).
void readEntry(const Context &ctx, const DSObjectKeyDescribe &e, char *dst)
{
    if (e.length <= 0)
        return;
    ctx.in->seekg(ctx.start + e.offset);
    ctx.in->read(dst, std::streamsize(e.length));
}

} // namespace

int KmCodeObject::decodeIntForKey(const char *key)
{
    const DSObjectKeyDescribe *e = describeForKey(key);
    if (!e || e->type != kTypeData || e->length != 4)
        return 0;
    char bytes[4] = {};
    readEntry(*findContext(this), *e, bytes);
    return int(int32_t(get32(bytes)));
}

int64_t KmCodeObject::decodeInt64ForKey(const char *key)
{
    const DSObjectKeyDescribe *e = describeForKey(key);
    if (!e || e->type != kTypeData || e->length != 8)
        return 0;
    char bytes[8] = {};
    readEntry(*findContext(this), *e, bytes);
    return int64_t(get64(bytes));
}

char *KmCodeObject::decodeStringForKey(const char *key)
{
    const DSObjectKeyDescribe *e = describeForKey(key);
    if (!e || e->type != kTypeData || e->length == 0)
        return nullptr;
    char *buffer = static_cast<char *>(std::calloc(size_t(e->length) + 1, 1));
    if (buffer)
        readEntry(*findContext(this), *e, buffer);
    return buffer;
}

QString KmCodeObject::decodeQStringForKey(const char *key)
{
    const DSObjectKeyDescribe *e = describeForKey(key);
    if (!e || e->type != kTypeData)
        return QString();
    QByteArray bytes(qsizetype(e->length), '\0');
    readEntry(*findContext(this), *e, bytes.data());
    QString text = QString::fromUtf8(bytes);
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
    char *buffer = static_cast<char *>(std::calloc(size_t(e->length) + 1, 1));
    if (!buffer)
        return nullptr;
    readEntry(*findContext(this), *e, buffer);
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
    std::istream &in = *ctx.in;
    in.seekg(ctx.start + e->offset);
    const bool wasDecoding = object->m_decoding;
    object->m_decoding = true;
    const ReadResult r = KmCodecAccess::readRecord(object, in, ctx.start + e->offset + e->length);
    object->m_decoding = wasDecoding;
    if (r == ReadResult::Damaged || r == ReadResult::NotRecord) {
        in.clear(in.rdstate() & std::ios::badbit);
        return false;
    }
    return true;
}

void KmCodeObject::decodeArrayForKey(const char *key, const std::function<void(int, const char *)> &reader)
{
    if (!reader)
        return;
    char elementKey[kKeyBufferSize];
    for (int i = 0; i < std::numeric_limits<int>::max(); ++i) {
        std::memset(elementKey, 0, sizeof elementKey);
        std::snprintf(elementKey, sizeof elementKey, "%s_%d", key ? key : "", i);
        if (!containKey(elementKey))
            break;
        reader(i, elementKey);
    }
}

KmRecordCheck kmCheckRecord(std::istream &in)
{
    const std::streamoff start = in.tellg();
    if (start < 0)
        return KmRecordCheck::Damaged;
    in.seekg(0, std::ios::end);
    const std::streamoff limit = in.tellg();
    in.seekg(start);
    if (limit < start)
        return KmRecordCheck::Damaged;

    // Every nested record, breadth first: its range inside its parent's entry.
    KmRecordCheck result = KmRecordCheck::Intact;
    int64_t budget = std::max<int64_t>(1, (limit - start) / kHeaderSize);
    std::vector<std::pair<std::streamoff, std::streamoff>> pending{{start, limit}};
    for (size_t next = 0; next < pending.size(); ++next) {
        if (--budget < 0) {
            result = KmRecordCheck::Damaged;
            break;
        }
        const auto [from, to] = pending[next];
        Context ctx(nullptr);
        std::streamoff end = 0;
        in.seekg(from);
        const ReadResult r = readTables(ctx, in, to, end);
        if (next == 0 && r == ReadResult::NotRecord) {
            result = KmRecordCheck::NotRecord;
            break;
        }
        if (next == 0 && r == ReadResult::Empty) {
            result = KmRecordCheck::Empty;
            break;
        }
        if (r == ReadResult::Damaged || r == ReadResult::NotRecord) {
            result = KmRecordCheck::Damaged;
            break;
        }
        for (const DSObjectKeyDescribe &e : ctx.entries)
            if (e.type == kTypeObject)
                pending.emplace_back(from + e.offset, from + e.offset + e.length);
    }
    in.clear();
    in.seekg(start);
    return result;
}

bool kmSaveRecordFile(const KmCodeObject &record, const QString &path, QString *error)
{
    std::ostringstream out(std::ios::out | std::ios::binary);
    out << record;
    const std::string bytes = out.str();
    if (!out.good()) {
        if (error)
            *error = QStringLiteral("the record could not be encoded");
        return false;
    }
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok)
        ok = file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
    ok = ok && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}
