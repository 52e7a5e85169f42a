#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;

// The interface language: stored as "langK" in the user-data store, its
// translation installed from ":/Corvanta/Language/". One translator is
// installed at a time, so a text missing in the new language shows in
// English, never in the language chosen before.
class RnLanguageMgr : public QObject
{
public:
    static RnLanguageMgr *instance();

    // Migrates "DefLanguage", then installs the stored language (English
    // when none is stored).
    RnLanguageMgr();
    ~RnLanguageMgr() override;

    // The stored language when it is supported; an unknown stored value is
    // reset to "English"; nothing stored answers "English" without a write.
    QString currentLanguage();
    void setLanguage(const QString &language);
    void loadTranslator();

    static const QStringList &supportedLanguages();
    static bool isSupportedLanguage(const QString &language);
    static QString qmPathForLanguage(const QString &language);
    static QString legacyLanguageName(const QString &legacyValue);

    static QString german();
    static QString english();
    static QString spanish();
    static QString french();
    static QString italian();
    static QString portuguese();
    static QString japanese();

private:
    void reportLanguage();

    std::unique_ptr<QTranslator> m_translator;
    bool m_repairing = false;
};
