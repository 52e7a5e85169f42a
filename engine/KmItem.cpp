/*
 * Implements an item that is identified by a URL or a keyword and may carry a custom name. Most
 * accessors first ask whether the URL is a valid local file: only then are there a path, a
 * directory and an icon, while other items count as web. The record holds the URL and the custom
 * name, not the keyword.
 */
#include "KmItem.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QGuiApplication>

namespace {

KmItem::IconProvider &iconProvider()
{
    static KmItem::IconProvider p;
    return p;
}

QIcon defaultFileIcon(const QFileInfo &info)
{
    // Qt's icon provider needs a GUI application; under a plain QCoreApplication, or with no
    // application at all, the icon stays null.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QIcon();
    static QAbstractFileIconProvider provider;
    return provider.icon(info);
}

} // namespace

void KmItem::setIconProvider(IconProvider provider)
{
    iconProvider() = std::move(provider);
}

KmItem::KmItem(const QString &keyword) : m_keyword(keyword), m_customName(nullptr) {}

// The name is copied and the copy belongs to this item. A null pointer means no custom name,
// whereas a pointer to an empty string is a custom name that name() returns as it is.
KmItem::KmItem(const QUrl &url, const QString *customName)
    : m_url(url), m_customName(customName ? new QString(*customName) : nullptr)
{
}

KmItem::KmItem() : m_customName(nullptr) {}

// A QObject cannot be copied, so the base starts fresh. The custom name pointer is not taken over,
// because both destructors would delete the same string.
KmItem::KmItem(const KmItem &other)
    : QObject(), KmCodeObject(other), m_url(other.m_url), m_keyword(other.m_keyword), m_customName(nullptr)
{
}

KmItem &KmItem::operator=(const KmItem &other)
{
    if (this != &other) {
        m_url = other.m_url;
        m_keyword = other.m_keyword;
    }
    return *this;
}

KmItem::~KmItem()
{
    delete m_customName;
}

bool KmItem::operator==(const KmItem &other) const
{
    return this == &other || (m_url == other.m_url && m_keyword == other.m_keyword);
}

bool KmItem::operator!=(const KmItem &other) const
{
    return !(*this == other);
}

QUrl &KmItem::url()
{
    return m_url;
}

const QUrl &KmItem::url() const
{
    return m_url;
}

QString &KmItem::keyword()
{
    return m_keyword;
}

const QString &KmItem::keyword() const
{
    return m_keyword;
}

QString KmItem::key() const
{
    return m_keyword.isEmpty() ? m_url.toString() : m_keyword;
}

bool KmItem::isWeb() const
{
    // True for anything but a valid local file URL, so keyword items and default-built items count
    // as web too.
    return !(m_url.isValid() && m_url.isLocalFile());
}

bool KmItem::blockWithKeyword() const
{
    return false;
}

QString KmItem::name() const
{
    if (m_customName)
        return *m_customName;
    // Percent codes are decoded first: "My%20Game.exe" gives "My Game". The match is
    // case-sensitive, so "Tool.EXE" keeps its ending.
    if (m_url.isValid() && m_url.isLocalFile())
        return m_url.fileName(QUrl::FullyDecoded).remove(QStringLiteral(".exe"), Qt::CaseSensitive);
    if (m_url.isValid())
        return m_url.toString();
    return m_keyword;
}

QString KmItem::path() const
{
    if (!m_url.isValid() || !m_url.isLocalFile())
        return QString();
    return QDir::toNativeSeparators(m_url.toLocalFile());
}

QString KmItem::directory() const
{
    const QString file = path();
    if (file.isEmpty())
        return QString();
    const QFileInfo info(QDir::fromNativeSeparators(file));
    if (!info.exists())
        return QString();
    return QDir::toNativeSeparators(info.absolutePath());
}

QIcon &KmItem::icon()
{
    // Loaded on first use and then kept. A missing file or a null result leaves m_icon null, so
    // the next call tries again.
    if (m_url.isValid() && m_url.isLocalFile() && m_icon.isNull()) {
        const QFileInfo info(QDir::fromNativeSeparators(path()));
        if (info.exists()) {
            const IconProvider &provider = iconProvider();
            m_icon = provider ? provider(info) : defaultFileIcon(info);
        }
    }
    return m_icon;
}

void KmItem::encode() const
{
    if (m_url.isValid())
        encodeQUrlForKey("url", m_url);
    if (m_customName)
        encodeQStringForKey("name", *m_customName);
}

void KmItem::decode()
{
    m_url = decodeQUrlForKey("url");
    const QString storedName = decodeQStringForKey("name");
    // An empty stored name leaves the present custom name in place.
    if (!storedName.isEmpty()) {
        delete m_customName;
        m_customName = new QString(storedName);
    }
}
