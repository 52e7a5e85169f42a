/*
 * Collects typed entries through chained calls and turns them into one binary record. The adders
 * only append to a list in call order; bytes() then works out the offsets and joins header, data,
 * keys and entry table. Its result can go into another record as an object, so nested records are
 * built from the inside out.
 */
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
    // Unlike qstring(), this stores a closing zero byte, which counts towards the entry's size.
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
    // Entries "<key>_0" … "<key>_<count - 1>" that all point at one copy of
    // record, as the writer never stores them.
    KmTestRecord &sharedObjects(const char *key, int count, const QByteArray &record)
    {
        // Index that the first new entry will get. With two entries present and a count of 3,
        // entry 2 holds the record, and entries 3 and 4 hold no bytes but point back to 2.
        const int first = int(m_entries.size());
        for (int i = 0; i < count; ++i)
            m_entries.append({QByteArray(key) + '_' + QByteArray::number(i), 1, i == 0 ? record : QByteArray(),
                              i == 0 ? -1 : first});
        return *this;
    }

    QByteArray bytes() const
    {
        QByteArray header(24, '\0');
        header[0] = 'd';
        header[1] = 's';
        // An empty record is the bare header, with count and offsets left zero.
        if (m_entries.isEmpty())
            return header;
        QByteArray data, keys, table;
        QList<qint64> at;
        for (const Entry &e : m_entries) {
            const Entry &stored = e.sameAs < 0 ? e : m_entries[e.sameAs];
            // Offsets count from the start of the record, so data begins at 24. Values of 4 and 8
            // bytes land at 24 and 28. A shared entry reuses the offset of an earlier one, which
            // is already in the list.
            at << (e.sameAs < 0 ? 24 + data.size() : at[e.sameAs]);
            QByteArray d(24, '\0');
            qToLittleEndian<qint32>(e.type, d.data());
            qToLittleEndian<qint64>(at.last(), d.data() + 8);
            qToLittleEndian<qint64>(stored.data.size(), d.data() + 16);
            table += d;
            if (e.sameAs < 0)
                data += e.data;
            // A space ends each key, the last one too, so a key must not contain one.
            keys += e.key + ' ';
        }
        // The header holds the entry count at 4, the start of the keys at 8 and the start of the
        // table at 16. One i32 under "type" gives 1, 28 and 33, and 57 bytes in all.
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
        int sameAs = -1; // index of the entry whose bytes this one shares
    };
    QList<Entry> m_entries;
};

// A small settings record that fans out through the plan list, the older item
// groups and the schedule lists: width^4 objects when shared bytes are read.
inline QByteArray kmAmplifiedSettingsRecord(int width)
{
    // Each sharedObjects() call stores its record once, so the bytes stay few while the paths
    // multiply. With width 10, 10 plans lead to 10 groups each, then 10 items, then 10 schedule
    // entries: 10,000 objects at the innermost level.
    const QByteArray schedule = KmTestRecord().sharedObjects("items", width, KmTestRecord().bytes()).bytes();
    const QByteArray item = KmTestRecord().object("m_scheduleGroup", schedule).i32("m_useSelfSchedule", 1).bytes();
    const QByteArray group = KmTestRecord()
                                 .i32("type", 1)
                                 .sharedObjects("m_itemList", width, item)
                                 .object("m_item", KmTestRecord())
                                 .bytes();
    const QByteArray plan = KmTestRecord()
                                .i32("defaultRuleType", 0)
                                .object("webItemsMgrCfg",
                                        KmTestRecord().object("blackItemsMgr",
                                                              KmTestRecord().sharedObjects("m_maps", width, group)))
                                .object("regularSchedule", schedule)
                                .bytes();
    return KmTestRecord()
        .i32("enableWebBlock", 0)
        .object("planMgr", KmTestRecord().sharedObjects("planArray", width, plan))
        .bytes();
}
