#pragma once

#include "KmCodeObject.h"
#include "KmLockSDKGlobal.h"

#include <QFileInfo>
#include <QIcon>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

// One lockable thing: a program file (local file URL), a website (web URL)
// or a keyword, with an optional name the user chose.
class KMLOCKSDK_EXPORT KmItem : public QObject, public KmCodeObject
{
    Q_OBJECT
public:
    explicit KmItem(const QString &keyword);
    KmItem(const QUrl &url, const QString *customName);
    KmItem();
    // Copies the URL and the keyword only.
    KmItem(const KmItem &other);
    KmItem &operator=(const KmItem &other);
    ~KmItem() override;

    bool operator==(const KmItem &other) const;
    bool operator!=(const KmItem &other) const;

    QUrl &url();
    const QUrl &url() const;
    QString &keyword();
    const QString &keyword() const;
    QString key() const;
    bool isWeb() const;
    bool blockWithKeyword() const;

    virtual QString name() const;
    virtual QString path() const;
    virtual QString directory() const;

    QIcon &icon();

    // Where file icons come from; an empty function puts back the default,
    // which asks Qt's file icon provider while a GUI application runs.
    using IconProvider = std::function<QIcon(const QFileInfo &)>;
    static void setIconProvider(IconProvider provider);

protected:
    void encode() const override;
    void decode() override;

private:
    QUrl m_url;
    QString m_keyword;
    QIcon m_icon;
    QString *m_customName;
};
