/*
 * Loads website categories from a JSON array of objects, each with a "name" and a "list", into a
 * map and answers lookups from it. The map keeps the names as they stand in the file, so
 * urlsOfCategory needs the untranslated name; translatedCategoryName is for display only. The two
 * free functions tidy address text and use no object state.
 */
#include "RnPopularUrls.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
const QString kHttp = QStringLiteral("http://");
const QString kHttps = QStringLiteral("https://");

// The eleven category names; translated in this class's context.
const char *const kCategoryTitles[] = {
    QT_TRANSLATE_NOOP("RnPopularUrls", "Email Sites"),    QT_TRANSLATE_NOOP("RnPopularUrls", "Porn Sites"),
    QT_TRANSLATE_NOOP("RnPopularUrls", "Dating Sites"),   QT_TRANSLATE_NOOP("RnPopularUrls", "Proxy Sites"),
    QT_TRANSLATE_NOOP("RnPopularUrls", "Games Sites"),    QT_TRANSLATE_NOOP("RnPopularUrls", "Search Engines"),
    QT_TRANSLATE_NOOP("RnPopularUrls", "News Sites"),     QT_TRANSLATE_NOOP("RnPopularUrls", "Shopping Sites"),
    QT_TRANSLATE_NOOP("RnPopularUrls", "Gambling Sites"), QT_TRANSLATE_NOOP("RnPopularUrls", "Social Sites"),
    QT_TRANSLATE_NOOP("RnPopularUrls", "Video Sites"),
};
} // namespace

const QString RnPopularUrls::kResourcePath = QStringLiteral(":/Corvanta/Resource/urls.json");

RnPopularUrls &RnPopularUrls::instance()
{
    static RnPopularUrls urls;
    return urls;
}

RnPopularUrls::RnPopularUrls(const QString &path, QObject *parent) : QObject(parent)
{
    loadUrls(path);
}

void RnPopularUrls::loadUrls(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened, or whose content is no JSON array, leaves the categories
    // loaded earlier in place.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isArray())
        return;
    const QJsonArray categories = document.array();
    for (const QJsonValue &category : categories)
        parseCategory(category.toObject());
}

void RnPopularUrls::parseCategory(const QJsonObject &category)
{
    const QString name = category.value(QStringLiteral("name")).toString();
    QStringList list;
    const QJsonArray urls = category.value(QStringLiteral("list")).toArray();
    for (const QJsonValue &url : urls)
        list << url.toString();
    // Replaces the list of a name already present, so reading the file again doubles nothing, and
    // of two categories with one name the later wins.
    m_categories.insert(name, list);
}

QStringList RnPopularUrls::categoryNames() const
{
    return m_categories.keys();
}

QStringList RnPopularUrls::urlsOfCategory(const QString &name) const
{
    return m_categories.value(name);
}

QString RnPopularUrls::translatedCategoryName(const QString &name)
{
    // The comparison is exact and case-sensitive; a name missing from the table is shown as it is.
    for (const char *title : kCategoryTitles) {
        if (name == QLatin1String(title))
            return tr(title);
    }
    return name;
}

QString stripUrlPrefix(const QString &text)
{
    QString out = text;
    out.remove(kHttp, Qt::CaseSensitive);
    out.remove(kHttps, Qt::CaseSensitive);
    out.remove(QStringLiteral("www."), Qt::CaseSensitive);
    return out;
}

// For example, " a, ,b," splits into " a", " ", "b" and an empty piece, and comes out as "a,b".
QString normalizeUrlList(const QString &text)
{
    QStringList parts;
    const QStringList pieces = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString &piece : pieces) {
        const QString part = piece.trimmed();
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(QLatin1Char(','));
}
