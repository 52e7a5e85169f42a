/*
 * Reads Qt translation files and checks that each language holds finished texts for the same keys
 * as the English file. readTs() turns one file into a map and gathers the problems it meets on the
 * way, and the test runs once per language code. A key joins context and source, so the same
 * source text may occur in several contexts.
 */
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
};

KM_TEST_MAIN_CORE(TestTranslations)
#include "tst_translations.moc"
