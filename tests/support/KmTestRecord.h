#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

// Builds a keyed binary record byte by byte, independent of the codec, so
// tests can compare what the codec writes with the stored layout.
class KmTestRecord
{
public:
    KmTestRecord &i32(const char *key, qint32 value)
    {
        QByteArray b(4, '\0');
        qToLittleEndian(value, b.data());
        return raw(key, b);
    }
    KmTestRecord &i64(const char *key, qint64 value)
    {
        QByteArray b(8, '\0');
        qToLittleEndian(value, b.data());
        return raw(key, b);
    }
    KmTestRecord &qstring(const char *key, const QString &value) { return raw(key, value.toUtf8()); }
    KmTestRecord &cstring(const char *key, const QByteArray &value) { return raw(key, value + '\0'); }
    KmTestRecord &raw(const char *key, const QByteArray &data)
    {
        m_entries.append({QByteArray(key), 0, data});
        return *this;
    }
    KmTestRecord &object(const char *key, const QByteArray &record)
    {
        m_entries.append({QByteArray(key), 1, record});
        return *this;
    }
    KmTestRecord &object(const char *key, const KmTestRecord &record) { return object(key, record.bytes()); }

    QByteArray bytes() const
    {
        QByteArray header(24, '\0');
        header[0] = 'd';
        header[1] = 's';
        if (m_entries.isEmpty())
            return header;
        QByteArray data, keys, table;
        for (const Entry &e : m_entries) {
            QByteArray d(24, '\0');
            qToLittleEndian<qint32>(e.type, d.data());
            qToLittleEndian<qint64>(24 + data.size(), d.data() + 8);
            qToLittleEndian<qint64>(e.data.size(), d.data() + 16);
            table += d;
            data += e.data;
            keys += e.key + ' ';
        }
        qToLittleEndian<qint32>(qint32(m_entries.size()), header.data() + 4);
        qToLittleEndian<qint64>(24 + data.size(), header.data() + 8);
        qToLittleEndian<qint64>(24 + data.size() + keys.size(), header.data() + 16);
        return header + data + keys + table;
    }

private:
    struct Entry {
        QByteArray key;
        qint32 type;
        QByteArray data;
    };
    QList<Entry> m_entries;
};
