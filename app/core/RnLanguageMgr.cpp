#include "RnLanguageMgr.h"

#include "IKmLocalizationMgr.h"
#include "RnUserDataMgr.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

const char kLanguageValue[] = "langK";
const char kLegacyValue[] = "DefLanguage";

struct LanguageEntry
{
    const char *name; // UTF-8
    const char *code;
};

const LanguageEntry kLanguages[] = {
    {"Deutsch", "de"},  {"English", "en"},   {"Español", "es"}, {"Français", "fr"},
    {"Italiano", "it"}, {"Português", "pt"}, {"日本語", "ja"},
};

QString nameAt(int i)
{
    return QString::fromUtf8(kLanguages[i].name);
}

} // namespace

RnLanguageMgr *RnLanguageMgr::instance()
{
    static RnLanguageMgr manager;
    return &manager;
}

QString RnLanguageMgr::german() { return nameAt(0); }
QString RnLanguageMgr::english() { return nameAt(1); }
QString RnLanguageMgr::spanish() { return nameAt(2); }
QString RnLanguageMgr::french() { return nameAt(3); }
QString RnLanguageMgr::italian() { return nameAt(4); }
QString RnLanguageMgr::portuguese() { return nameAt(5); }
QString RnLanguageMgr::japanese() { return nameAt(6); }

RnLanguageMgr::RnLanguageMgr()
{
    RnUserDataMgr &store = RnUserDataMgr::instance();
    const QString legacy = QString::fromLatin1(kLegacyValue);
    if (store.containsKey(legacy)) {
        setLanguage(legacyLanguageName(store.stringValue(legacy)));
        store.removeKey(legacy);
    } else if (store.containsKey(QString::fromLatin1(kLanguageValue))) {
        loadTranslator();
    } else {
        setLanguage(english());
    }
    reportLanguage();
}

RnLanguageMgr::~RnLanguageMgr()
{
    if (m_translator && QCoreApplication::instance())
        QCoreApplication::removeTranslator(m_translator.get());
}

const QStringList &RnLanguageMgr::supportedLanguages()
{
    static const QStringList list = [] {
        QStringList names;
        for (int i = 0; i < int(std::size(kLanguages)); ++i)
            names << nameAt(i);
        return names;
    }();
    return list;
}

bool RnLanguageMgr::isSupportedLanguage(const QString &language)
{
    return supportedLanguages().contains(language, Qt::CaseSensitive);
}

QString RnLanguageMgr::qmPathForLanguage(const QString &language)
{
    const char *code = "en";
    for (const LanguageEntry &e : kLanguages)
        if (language == QString::fromUtf8(e.name))
            code = e.code;
    return QStringLiteral(":/Corvanta/Language/language_%1.qm").arg(QLatin1String(code));
}

QString RnLanguageMgr::legacyLanguageName(const QString &legacyValue)
{
    static const struct
    {
        const char *legacy;
        int index;
    } map[] = {{"english", 1}, {"french", 3}, {"german", 0}, {"italian", 4},
               {"japanese", 6}, {"portuguese", 5}, {"spanish", 2}};
    for (const auto &m : map)
        if (legacyValue == QLatin1String(m.legacy))
            return nameAt(m.index);
    return english();
}

QString RnLanguageMgr::currentLanguage()
{
    RnUserDataMgr &store = RnUserDataMgr::instance();
    const QString key = QString::fromLatin1(kLanguageValue);
    if (!store.containsKey(key))
        return english();
    const QString stored = store.stringValue(key);
    if (isSupportedLanguage(stored))
        return stored;
    // Repaired once per call: a store that cannot be written must not
    // bring us back here from setLanguage.
    if (!m_repairing) {
        m_repairing = true;
        setLanguage(english());
        m_repairing = false;
    }
    return english();
}

void RnLanguageMgr::setLanguage(const QString &language)
{
    if (isSupportedLanguage(language)) {
        RnUserDataMgr::instance().setValue(language, QString::fromLatin1(kLanguageValue));
        loadTranslator();
    }
    reportLanguage();
}

void RnLanguageMgr::loadTranslator()
{
    auto next = std::make_unique<QTranslator>();
    (void)next->load(qmPathForLanguage(currentLanguage()));
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    QCoreApplication::installTranslator(next.get());
    m_translator = std::move(next);
}

void RnLanguageMgr::reportLanguage()
{
    IKmLocalizationMgr::SharedLocalizationMgr()->SetLanguage(currentLanguage().toUtf8().toStdString());
}
