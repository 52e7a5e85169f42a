#include "KmScopedService.h"
#include "KmTestEnv.h"

#include "IKmLocalizationMgr.h"
#include "KmRegistrySettings.h"
#include "RnLanguageMgr.h"
#include "RnUserDataMgr.h"

#include <QEvent>
#include <QLabel>
#include <QTranslator>

namespace {

QString warningText()
{
    return QCoreApplication::translate("General", "Warning");
}

// A window that re-applies its text on every language change.
class LiveLabel : public QLabel
{
public:
    LiveLabel() { setText(warningText()); }

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            setText(warningText());
        QLabel::changeEvent(event);
    }
};

const QString kLangK = QStringLiteral("langK");
const QString kLegacy = QStringLiteral("DefLanguage");

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

    RnUserDataMgr &store = RnUserDataMgr::instance();

private slots:
    void init()
    {
        store.clearAll();
    }

    void firstStartIsEnglish()
    {
        QVERIFY(!store.containsKey(kLangK));
        RnLanguageMgr mgr;
        QCOMPARE(store.stringValue(kLangK), QStringLiteral("English"));
        QCOMPARE(mgr.currentLanguage(), QStringLiteral("English"));
        QCOMPARE(IKmLocalizationMgr::SharedLocalizationMgr()->Language(), std::string("English"));
    }

    void legacyMigration_data()
    {
        QTest::addColumn<QString>("legacy");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("warning");
        QTest::newRow("german") << "german" << "Deutsch" << "Warnung";
        QTest::newRow("japanese") << "japanese" << QString::fromUtf8("日本語") << QString::fromUtf8("警告");
        QTest::newRow("french") << "french" << QString::fromUtf8("Français") << "Avertissement";
        QTest::newRow("spanish") << "spanish" << QString::fromUtf8("Español") << "Advertencia";
        QTest::newRow("italian") << "italian" << "Italiano" << "Avviso";
        QTest::newRow("portuguese") << "portuguese" << QString::fromUtf8("Português") << "Aviso";
        QTest::newRow("empty") << "" << "English" << "Warning";
        QTest::newRow("unknown") << "klingon" << "English" << "Warning";
        QTest::newRow("case matters") << "German" << "English" << "Warning";
    }
    void legacyMigration()
    {
        QFETCH(QString, legacy);
        QFETCH(QString, language);
        QFETCH(QString, warning);
        store.setValue(legacy, kLegacy);
        store.setValue("Italiano", kLangK); // the legacy value wins
        RnLanguageMgr mgr;
        QVERIFY(!store.containsKey(kLegacy));
        QCOMPARE(store.stringValue(kLangK), language);
        QCOMPARE(warningText(), warning);
    }

    void unknownStoredNameRepaired_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("lower case") << "deutsch";
        QTest::newRow("code") << "de";
        QTest::newRow("empty") << "";
    }
    void unknownStoredNameRepaired()
    {
        QFETCH(QString, stored);
        store.setValue(stored, kLangK);
        RnLanguageMgr mgr;
        QCOMPARE(store.stringValue(kLangK), QStringLiteral("English"));
        QCOMPARE(warningText(), QStringLiteral("Warning"));
    }

    void unknownNameWithReadOnlyStore()
    {
        store.setValue("deutsch", kLangK);
        KmScopedReadOnlyRegistryKeys readOnly({QString::fromLatin1(RnUserDataMgr::registryKeyPath())});
        RnLanguageMgr mgr; // must not recurse
        QCOMPARE(mgr.currentLanguage(), QStringLiteral("English"));
        QCOMPARE(store.stringValue(kLangK), QStringLiteral("deutsch"));
    }

    void japaneseRoundTrip()
    {
        RnLanguageMgr mgr;
        mgr.setLanguage(QString::fromUtf8("日本語"));
        QCOMPARE(store.stringValue(kLangK), QString::fromUtf8("日本語"));
        QCOMPARE(mgr.currentLanguage(), QString::fromUtf8("日本語"));
        QCOMPARE(IKmLocalizationMgr::SharedLocalizationMgr()->Language(), std::string("日本語"));

        // Unsupported names change nothing.
        mgr.setLanguage(QStringLiteral("Klingon"));
        mgr.setLanguage(QString::fromUtf8("日本"));
        QCOMPARE(mgr.currentLanguage(), QString::fromUtf8("日本語"));
    }

    void tables()
    {
        const QStringList expected{QStringLiteral("Deutsch"),          QStringLiteral("English"),
                                   QString::fromUtf8("Español"),       QString::fromUtf8("Français"),
                                   QStringLiteral("Italiano"),         QString::fromUtf8("Português"),
                                   QString::fromUtf8("日本語")};
        QCOMPARE(RnLanguageMgr::supportedLanguages(), expected);
        QVERIFY(!RnLanguageMgr::isSupportedLanguage(QStringLiteral("english")));
        QCOMPARE(RnLanguageMgr::qmPathForLanguage(QString::fromUtf8("Français")),
                 QStringLiteral(":/Corvanta/Language/language_fr.qm"));
        QCOMPARE(RnLanguageMgr::qmPathForLanguage(QStringLiteral("x")),
                 QStringLiteral(":/Corvanta/Language/language_en.qm"));
    }

    void everyTranslationLoads()
    {
        for (const QString &name : RnLanguageMgr::supportedLanguages()) {
            QTranslator t;
            QVERIFY2(t.load(RnLanguageMgr::qmPathForLanguage(name)), qPrintable(name));
            QVERIFY2(!t.isEmpty(), qPrintable(name));
            const QString warning = t.translate("General", "Warning");
            QVERIFY2(!warning.isEmpty(), qPrintable(name));
            QCOMPARE(warning == QLatin1String("Warning"), name == QLatin1String("English"));
        }
    }

    void switchRetranslatesLiveWidget()
    {
        store.setValue("Deutsch", kLangK);
        {
            RnLanguageMgr mgr;
            LiveLabel label;
            label.show();
            QCOMPARE(label.text(), QStringLiteral("Warnung"));
            mgr.setLanguage(QString::fromUtf8("日本語"));
            QTRY_COMPARE(label.text(), QString::fromUtf8("警告"));
            mgr.setLanguage(QStringLiteral("English"));
            QTRY_COMPARE(label.text(), QStringLiteral("Warning"));
            mgr.setLanguage(QStringLiteral("Deutsch"));
            QTRY_COMPARE(label.text(), QStringLiteral("Warnung"));
        }
        // No translator of an earlier language stays behind.
        QCOMPARE(warningText(), QStringLiteral("Warning"));
    }
};

KM_TEST_MAIN(TestLanguage)
#include "tst_language.moc"
