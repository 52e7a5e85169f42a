#pragma once

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// The built-in website categories, each with its addresses, read once from
// the embedded "urls.json".
class RnPopularUrls : public QObject
{
    Q_OBJECT

public:
    static const QString kResourcePath;

    static RnPopularUrls &instance();
    // Reads the categories of the file at path (the embedded list by default).
    explicit RnPopularUrls(const QString &path = kResourcePath, QObject *parent = nullptr);

    // In ascending order of the names.
    QStringList categoryNames() const;
    // In file order; empty for an unknown name.
    QStringList urlsOfCategory(const QString &name) const;
    // The title in the interface language; any other text unchanged.
    static QString translatedCategoryName(const QString &name);

    void parseCategory(const QJsonObject &category);
    // Reads the file again into this object.
    void loadUrls(const QString &path = kResourcePath);

private:
    QMap<QString, QStringList> m_categories;
};

// Removes every "http://", "https://" and "www." (case-sensitive), wherever
// it stands.
QString stripUrlPrefix(const QString &text);
// Splits at commas, trims each part, drops empty parts and joins the rest
// with ",".
QString normalizeUrlList(const QString &text);
