/*
 * Stores and loads app, web-address and keyword items as keyed records through KmCodeObject. Each
 * subclass's encode() and decode() run the base version first, for the schedule group and the
 * self-schedule flag, then pass their one text through encodeTextField() or decodeTextField(). The
 * key strings are part of the stored format: if the two directions differ, the field is not found
 * on reading.
 */
#include "IKmCryptItem.h"

#include "KmScheduleGroup.h"

#include <QString>

#include <cstdlib>
#include <cstring>

namespace Brimwold {

IKmCryptItem::IKmCryptItem()
    : m_scheduleGroup(std::make_shared<KmScheduleGroup>())
{
}

// Copies the shared pointer, so decoding into one copy changes the schedule group that the others
// see.
IKmCryptItem::IKmCryptItem(const IKmCryptItem &other) = default;
IKmCryptItem::IKmCryptItem(IKmCryptItem &&other) noexcept = default;
IKmCryptItem &IKmCryptItem::operator=(const IKmCryptItem &other) = default;
IKmCryptItem &IKmCryptItem::operator=(IKmCryptItem &&other) noexcept = default;
IKmCryptItem::~IKmCryptItem() = default;

void IKmCryptItem::encode() const
{
    if (m_scheduleGroup) {
        encodeObjectForKey(m_scheduleGroup.get(), "m_scheduleGroup");
    } else {
        // A moved-from item still writes a complete record.
        const KmScheduleGroup empty;
        encodeObjectForKey(&empty, "m_scheduleGroup");
    }
    encodeIntForKey(m_useSelfSchedule ? 1 : 0, "m_useSelfSchedule");
}

void IKmCryptItem::decode()
{
    if (m_scheduleGroup)
        decodeObjectForKey(m_scheduleGroup.get(), "m_scheduleGroup");
    // An absent key decodes as 0, so the flag becomes false instead of keeping its earlier value.
    m_useSelfSchedule = decodeIntForKey("m_useSelfSchedule") != 0;
}

std::string IKmCryptItem::UrlHost() const
{
    return std::string();
}

std::shared_ptr<IKmCryptItem> IKmCryptItem::MallocCryptItem(const std::string &value, CryptItemType type)
{
    if (type == WebUrl)
        return std::make_shared<KmCryptItemURL>(value);
    return nullptr;
}

void IKmCryptItem::encodeTextField(const std::string &text, const char *key) const
{
    // An empty text leaves no entry, so decoding such a record keeps the text the target already
    // holds.
    if (!text.empty())
        encodeStringForKey(text.c_str(), key);
}

void IKmCryptItem::decodeTextField(std::string &text, const char *key)
{
    int64_t length = 0;
    // The buffer is malloc'ed and must be freed here. A stored "abc" has length 4 with its zero
    // byte; strnlen cuts it to 3.
    char *data = decodeDataForKey(key, &length);
    if (!data)
        return;
    // Up to the zero byte, and never past the entry.
    const size_t size = strnlen(data, static_cast<size_t>(length));
    if (size > 0)
        text.assign(data, size);
    std::free(data);
}

KmCryptItemApp::KmCryptItemApp(const std::string &path)
    : m_path(path)
{
}

void KmCryptItemApp::encode() const
{
    IKmCryptItem::encode();
    encodeTextField(m_path, "m_path");
}

void KmCryptItemApp::decode()
{
    IKmCryptItem::decode();
    decodeTextField(m_path, "m_path");
}

std::string KmCryptItemApp::Name() const
{
    // Stored paths use either separator.
    QString name = QString::fromLocal8Bit(m_path.data(), qsizetype(m_path.size()));
    // lastIndexOf gives -1 when nothing matches, so a bare name stays whole. C:\Tools\app.exe cuts
    // at 8, leaving app.exe, then app.
    const qsizetype cut = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(cut + 1);
    name.remove(QStringLiteral(".exe"), Qt::CaseSensitive);
    return name.toUtf8().toStdString();
}

KmCryptItemURL::KmCryptItemURL(const std::string &url)
    : m_url(url)
{
}

void KmCryptItemURL::encode() const
{
    IKmCryptItem::encode();
    encodeTextField(m_url, "m_url");
}

void KmCryptItemURL::decode()
{
    IKmCryptItem::decode();
    decodeTextField(m_url, "m_url");
}

KmCryptItemKeyword::KmCryptItemKeyword(const std::string &keyword)
    : m_keyword(keyword)
{
}

void KmCryptItemKeyword::encode() const
{
    IKmCryptItem::encode();
    encodeTextField(m_keyword, "m_keyword");
}

void KmCryptItemKeyword::decode()
{
    IKmCryptItem::decode();
    decodeTextField(m_keyword, "m_keyword");
}

} // namespace Brimwold
