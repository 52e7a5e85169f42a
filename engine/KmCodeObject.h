#pragma once

#include "KmLockSDKGlobal.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

// One entry of a record's entry table (24 bytes on disk, little-endian).
struct DSObjectKeyDescribe
{
    int32_t type = 0;     // 0 raw data, 1 nested record
    int32_t reserved = 0; // written 0, never read
    int64_t offset = 0;   // from the record's first byte
    int64_t length = 0;
};

// Base of every stored object: a derived class writes its fields under fixed
// keys in encode() and reads them back in decode().
class KMLOCKSDK_EXPORT KmCodeObject
{
public:
    KmCodeObject();
    KmCodeObject(const KmCodeObject &other);
    KmCodeObject &operator=(const KmCodeObject &other);
    virtual ~KmCodeObject();

    // Writes one record at the stream's current position.
    friend KMLOCKSDK_EXPORT std::ostream &operator<<(std::ostream &out, const KmCodeObject &object);
    // Reads one record from the stream's current position.
    friend KMLOCKSDK_EXPORT std::istream &operator>>(std::istream &in, KmCodeObject &object);

    // Valid only while this object's own decode() runs.
    QList<QString> allCodeKeys() const;
    bool containKey(const char *key) const;

protected:
    virtual void encode() const;
    virtual void decode();

    void encodeIntForKey(int value, const char *key) const;
    // encodeIntForKey(values[i], keys[i]) for i = 0 … count - 1.
    void encodeIntsForKeys(const int *values, const char *const *keys, int count) const;
    void encodeInt64ForKey(int64_t value, const char *key) const;
    void encodeStringForKey(const char *value, const char *key) const;
    void encodeQStringForKey(const char *key, const QString &value) const;
    void encodeQUrlForKey(const char *key, const QUrl &value) const;
    void encodeDataForKey(const char *key, const char *data, int64_t length) const;
    void encodeObjectForKey(const KmCodeObject *object, const char *key) const;
    void encodeArrayForKey(const char *key, int count,
                           const std::function<void(int index, const char *elementKey)> &writer) const;

    int decodeIntForKey(const char *key);
    int64_t decodeInt64ForKey(const char *key);
    // Heap buffers for free(); one zero byte follows the entry's bytes.
    char *decodeStringForKey(const char *key);
    QString decodeQStringForKey(const char *key);
    QUrl decodeQUrlForKey(const char *key);
    char *decodeDataForKey(const char *key, int64_t *length);
    bool decodeObjectForKey(KmCodeObject *object, const char *key);
    void decodeArrayForKey(const char *key,
                           const std::function<void(int index, const char *elementKey)> &reader);

    bool decoding() const;

    // About the memory a new object of this class holds, with what its
    // constructor makes: a decode counts it against the input's budget for
    // every record read into such an object, also one without entries.
    // Classes read as the elements of an array say it; a part of another
    // object is counted with it (the default, 0).
    virtual size_t decodedFootprint() const;

private:
    friend struct KmCodecAccess;

    void encodeWithStream(std::ostream &out) const;
    void decodeWithStream(std::istream &in);
    const DSObjectKeyDescribe *describeForKey(const char *key) const;

    bool m_decoding;
};

// What a stream holds at its position, by the reader's own rules applied to
// the whole tree of nested records. Nothing is decoded; the stream is left
// where it was.
enum class KmRecordCheck {
    Intact,    // a record with entries, every nested record readable
    Empty,     // a record without entries
    NotRecord, // no record signature
    Damaged,   // a record whose tables, or those of a nested record, do not hold
};
KMLOCKSDK_EXPORT KmRecordCheck kmCheckRecord(std::istream &in);
// The same for a record at the first byte of size bytes in memory.
KMLOCKSDK_EXPORT KmRecordCheck kmCheckRecord(const char *data, size_t size);

// Reads the record at the first byte of size bytes in memory, as operator>>
// reads it from a stream holding just those bytes. True when it was decoded;
// false also when its decoded objects would hold more than the input's
// budget (a fixed multiple of its size), which counts it as damaged.
KMLOCKSDK_EXPORT bool kmDecodeRecord(const char *data, size_t size, KmCodeObject &object);
// The same for the bytes of an array.
KMLOCKSDK_EXPORT bool kmDecodeRecord(const QByteArray &bytes, KmCodeObject &object);
// The bytes operator<< writes for the record.
KMLOCKSDK_EXPORT QByteArray kmEncodeRecord(const KmCodeObject &object);

// Encodes the record into memory, then writes it to the file whole or not at
// all. False when encoding or writing failed; error (when given) says why.
KMLOCKSDK_EXPORT bool kmSaveRecordFile(const KmCodeObject &record, const QString &path,
                                       QString *error = nullptr);
