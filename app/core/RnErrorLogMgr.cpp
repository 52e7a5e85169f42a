#include "RnErrorLogMgr.h"

#include "RnProductInfo.h"

#include "IKmLogConfig.h"
#include "KmFileRead.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstdlib>
#include <cstring>

RnErrorLogItem::RnErrorLogItem(const QString &name, const QDateTime &dateTime)
    : QObject(nullptr), m_name(name), m_dateTime(dateTime)
{
}

RnErrorLogItem::RnErrorLogItem(QObject *parent) : QObject(parent) {}

void RnErrorLogItem::encode() const
{
    encodeQStringForKey("QName", m_name);
    encodeInt64ForKey(m_dateTime.toMSecsSinceEpoch(), "dateTime");
}

void RnErrorLogItem::decode()
{
    if (containKey("QName")) {
        m_name = decodeQStringForKey("QName");
    } else if (containKey("name")) {
        // An 8-bit C string; read up to its zero byte, never past the entry.
        int64_t length = 0;
        if (char *text = decodeDataForKey("name", &length)) {
            m_name = QString::fromUtf8(text, qsizetype(strnlen(text, size_t(length))));
            std::free(text);
        }
    }
    m_dateTime = QDateTime::fromMSecsSinceEpoch(decodeInt64ForKey("dateTime"));
}

RnErrorLogMgr::RnErrorLogMgr(QObject *parent) : QObject(parent)
{
    load();
}

RnErrorLogMgr::~RnErrorLogMgr()
{
    qDeleteAll(m_items);
}

RnErrorLogMgr &RnErrorLogMgr::instance()
{
    static RnErrorLogMgr mgr;
    return mgr;
}

void RnErrorLogMgr::insertItem(RnErrorLogItem *item)
{
    if (!item)
        return;
    m_items.prepend(item);
    save();
    emit changed();
}

RnErrorLogItem *RnErrorLogMgr::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

void RnErrorLogMgr::removeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    delete m_items.takeAt(index);
    save();
    emit changed();
}

void RnErrorLogMgr::removeItem(RnErrorLogItem *item)
{
    const qsizetype index = m_items.indexOf(item);
    if (index < 0)
        return;
    delete m_items.takeAt(index);
    save();
    emit changed();
}

void RnErrorLogMgr::removeItems(QList<int> indexes)
{
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    bool removed = false;
    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it) {
        if (*it < 0 || *it >= m_items.size())
            continue;
        delete m_items.takeAt(*it);
        removed = true;
    }
    if (removed) {
        save();
        emit changed();
    }
}

void RnErrorLogMgr::load()
{
    const QString path = RnProductInfo::instance().errorLogFilePath();
    QByteArray bytes;
    const KmFileRead::Status status = KmFileRead::readFile(path, KmFileRead::SettingsLimit, &bytes);
    if (status == KmFileRead::Status::Missing || status == KmFileRead::Status::Failed)
        return;
    // Whatever cannot be read is kept aside before the next save replaces it.
    if (status != KmFileRead::Status::Read) {
        const QString aside = KmFileRead::moveAside(path);
        IKmLogConfig::Printf("error log: %s is %s, %s%s", qUtf8Printable(path), KmFileRead::statusText(status),
                             aside.isEmpty() ? "and cannot be moved aside" : "moved aside as ", qUtf8Printable(aside));
        return;
    }
    const KmRecordCheck check = kmCheckRecord(bytes.constData(), size_t(bytes.size()));
    if (check != KmRecordCheck::Intact && check != KmRecordCheck::Empty && !bytes.isEmpty()) {
        const QString aside = KmFileRead::keepCopyAside(path, bytes);
        IKmLogConfig::Printf("error log: %s is damaged, %s%s", qUtf8Printable(path),
                             aside.isEmpty() ? "no copy could be kept" : "copy kept as ", qUtf8Printable(aside));
    }
    // The entries that can be read are kept.
    kmDecodeRecord(bytes, *this);
}

bool RnErrorLogMgr::save() const
{
    const QString path = RnProductInfo::instance().errorLogFilePath();
    QString error;
    const bool ok = kmSaveRecordFile(*this, path, &error);
    if (!ok)
        IKmLogConfig::Printf("error log save failed: %s: %s", qPrintable(path), qPrintable(error));
    return ok;
}

void RnErrorLogMgr::encode() const
{
    encodeArrayForKey("items", int(m_items.size()), [this](int index, const char *key) {
        encodeObjectForKey(m_items.at(index), key);
    });
}

void RnErrorLogMgr::decode()
{
    decodeArrayForKey("items", [this](int, const char *key) {
        auto *item = new RnErrorLogItem();
        if (decodeObjectForKey(item, key))
            m_items.append(item);
        else
            delete item;
    });
}
