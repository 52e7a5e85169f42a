#include "KmTestEnv.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QXmlStreamReader>

namespace {

struct TsFile
{
    QMap<QString, QString> texts; // "context\nsource" -> translation
    QStringList problems;
};

// Faults are collected rather than ending the read, so one run reports all that were met. A file
// that cannot be opened gives one problem and no texts.
TsFile readTs(const QString &path)
{
    TsFile ts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ts.problems << QStringLiteral("cannot open");
        return ts;
    }
    QXmlStreamReader xml(&file);
    QString context, source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Context and source are carried over from earlier elements: a context's name precedes its
        // messages, and a source its translation.
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // Attributes are read first because readElementText() moves the reader on to the end
            // tag.
            const bool unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            const QString text = xml.readElementText();
            const QString key = context + QLatin1Char('\n') + source;
            if (unfinished || text.isEmpty())
                ts.problems << QStringLiteral("not translated: ") + key;
            // insert() replaces an existing entry, so a duplicate has to be noticed before it.
            if (ts.texts.contains(key))
                ts.problems << QStringLiteral("twice: ") + key;
            ts.texts.insert(key, text);
        }
    }
    // Broken XML ends the loop early. Child elements inside a translation, as plural forms have,
    // also land here, since readElementText() raises an error on them.
    if (xml.hasError())
        ts.problems << xml.errorString();
    return ts;
}

const char *const kCodes[] = {"de", "en", "es", "fr", "it", "pt", "ja"};

} // namespace

// Every text is in all seven files, finished.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void sameTextsEverywhere_data()
    {
        QTest::addColumn<QString>("code");
        for (const char *code : kCodes)
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void sameTextsEverywhere()
    {
        QFETCH(QString, code);
        const QString dir = QStringLiteral(KM_TS_DIR);
        const TsFile english = readTs(dir + QStringLiteral("/language_en.ts"));
        const TsFile ts = readTs(dir + QStringLiteral("/language_") + code + QStringLiteral(".ts"));
        QVERIFY2(ts.problems.isEmpty(), qPrintable(ts.problems.join(QLatin1Char('\n'))));
        // Two files without texts would match each other, so an empty one is ruled out first.
        QVERIFY(!ts.texts.isEmpty());
        // keys() builds a new list at each call, and the begin and end given to a set must come
        // from the same one.
        const QStringList keys = ts.texts.keys();
        const QStringList englishKeys = english.texts.keys();
        const QSet<QString> mine(keys.begin(), keys.end());
        const QSet<QString> theirs(englishKeys.begin(), englishKeys.end());
        // "missing" lists keys that just the English file has, "extra" those that just this one
        // has.
        QVERIFY2(mine == theirs,
                 qPrintable(QStringLiteral("missing: ") + QStringList((theirs - mine).values()).join(QLatin1String(" | "))
                            + QStringLiteral("\nextra: ") + QStringList((mine - theirs).values()).join(QLatin1String(" | "))));
    }

    // The English texts that windows show are spelt right; the misspelt
    // sources stay, as the keys of the other files.
    void englishSpelling_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("english");
        QTest::newRow("tray, off") << "Corvanta" << "Disable Web Bock" << "Disable Web Block";
        QTest::newRow("tray, on") << "Corvanta" << "Enable Web BLock" << "Enable Web Block";
        QTest::newRow("menu, export") << "Corvanta" << "Export Configure..." << "Export Configuration...";
        QTest::newRow("quick add") << "RnQuickAddURLCtr" << "You can add up to 100 websittes at a time"
                                   << "You can add up to 100 websites at a time";
        QTest::newRow("empty password") << "RnPasswordSetWndCtr" << "It's not allow to set an empty password."
                                        << "An empty password is not allowed.";
        QTest::newRow("empty new password") << "RnPreferencesWndCtr" << "It's not allow to set an empty password."
                                            << "An empty password is not allowed.";
        QTest::newRow("forgot") << "RnForgetWndCtr" << "Forget Password" << "Forgot Password";
        QTest::newRow("word order") << "RnPreferencesWndCtr" << "restart browser required" << "browser restart required";
        QTest::newRow("kept as it was") << "RnPreferencesWndCtr" << "Disable CMD" << "Disable Terminal";
    }
    void englishSpelling()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, english);
        const TsFile ts = readTs(QStringLiteral(KM_TS_DIR) + QStringLiteral("/language_en.ts"));
        QCOMPARE(ts.texts.value(context + QLatin1Char('\n') + source), english);
    }
};

KM_TEST_MAIN_CORE(TestTranslations)
#include "tst_translations.moc"
