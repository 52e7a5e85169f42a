/*
 * Tests how program, web and keyword items derive their name, key, path and icon, how they compare
 * and copy, and which keys they write to a record. The record tests write an item with encoded(),
 * then read the bytes back with decodeInto(), either into another item or into a Reader that shows
 * the raw keys. Icon provider and schedule clock are static hooks shared by all items, so tests
 * set them before use and they have to be put back afterwards.
 */
#include "KmAppItem.h"
#include "KmMonitorItem.h"
#include "KmScheduleItem.h"
#include "KmTestEnv.h"

#include <QDir>
#include <QFile>
#include <QPixmap>

#include <sstream>

namespace {

// Reads the record of any item and keeps what was in it, so a test can check the stored keys apart
// from how the item classes interpret them.
class Reader : public KmCodeObject
{
public:
    QList<QString> keys;
    QString name;
    // Starts at -1, which differs from both stored flag values, 0 and 1.
    int useSelf = -1;
    using KmCodeObject::decodeQStringForKey;

protected:
    void decode() override
    {
        keys = allCodeKeys();
        name = decodeQStringForKey("name");
        useSelf = decodeIntForKey("useSelfSchedule");
    }
};

// Returns the raw record; it may contain zero bytes, which std::string keeps.
std::string encoded(const KmCodeObject &o)
{
    std::stringstream s(std::ios::in | std::ios::out | std::ios::binary);
    s << o;
    return s.str();
}

// Reads into an existing object, so tests can also check what an earlier state keeps or loses.
template <typename T> void decodeInto(const std::string &bytes, T &object)
{
    std::stringstream s(bytes, std::ios::in | std::ios::out | std::ios::binary);
    s >> object;
}

// Creates missing folders and a one-byte file below the test root and returns its path. Calling it
// again for the same file recreates it after a removal.
QString makeFile(const QString &relative)
{
    const QString path = QDir(KmTest::rootDir()).filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    return path;
}

} // namespace

class TestItems : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after every test function and data row, also after a failed check. The
    // provider set in programItem() holds a reference to a local counter and must not outlive that
    // function.
    void cleanup() { KmItem::setIconProvider({}); }

    void programItem()
    {
        const QString file = makeFile("Tools/notepad.exe");
        int lookups = 0;
        KmItem::setIconProvider([&](const QFileInfo &info) {
            ++lookups;
            QPixmap pm(4, 4);
            pm.fill(Qt::red);
            // Answers for this one file name only, so an icon also proves that the item passed on
            // the right file.
            return info.fileName() == "notepad.exe" ? QIcon(pm) : QIcon();
        });
        const QUrl url = QUrl::fromLocalFile(file);
        KmItem item(url, nullptr);
        QCOMPARE(item.path(), file);
        QCOMPARE(item.name(), QStringLiteral("notepad"));
        QVERIFY(!item.isWeb());
        QVERIFY(!item.blockWithKeyword());
        QCOMPARE(item.key(), url.toString());
        QCOMPARE(item.directory(), QFileInfo(file).absolutePath());
        QVERIFY(!item.icon().isNull());
        QVERIFY(!item.icon().isNull());
        QCOMPARE(lookups, 1); // looked up once, then cached

        // A deleted file: no folder and no icon, asked again on each call.
        QFile::remove(file);
        // A fresh item is needed, because the first one has its icon cached.
        KmItem gone(url, nullptr);
        QVERIFY(gone.directory().isEmpty());
        QVERIFY(gone.icon().isNull());
        // Still 1: for a missing file the provider is not even asked.
        QCOMPARE(lookups, 1);
        makeFile("Tools/notepad.exe");
        // The null result from before was not cached, so the same item finds the icon once the
        // file is back.
        QVERIFY(!gone.icon().isNull());
        QCOMPARE(lookups, 2);
    }

    void programNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "/opt/Tools/notepad.exe" << "notepad";
        // ".exe" is taken out wherever it stands, not just at the end: "setup.exe.bak" becomes
        // "setup.bak".
        QTest::newRow("inside") << "/opt/setup.exe.bak" << "setup.bak";
        // The removal is case-sensitive.
        QTest::newRow("upper case kept") << "/opt/NOTEPAD.EXE" << "NOTEPAD.EXE";
        // Both occurrences go: "a" + ".exe" + "b" + ".exe" leaves "ab".
        QTest::newRow("twice") << "/opt/a.exeb.exe" << "ab";
        QTest::newRow("no suffix") << "/usr/bin/gimp" << "gimp";
        // The percent sign must survive the way through QUrl and back, in the name as well as in
        // the path.
        QTest::newRow("blank and percent") << "/opt/My 100% App.exe" << "My 100% App";
    }
    void programNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        // Name and path come from the URL alone, so they work for files that do not exist; folder
        // and icon need the file.
        KmItem item(QUrl::fromLocalFile(file), nullptr);
        QCOMPARE(item.name(), name);
        QCOMPARE(item.path(), file);
        QVERIFY(item.directory().isEmpty()); // no such file
        QVERIFY(item.icon().isNull());
    }

    void webAndKeywordItems()
    {
        const QUrl url(QStringLiteral("https://example.org/news"));
        KmItem web(url, nullptr);
        QVERIFY(web.path().isEmpty());
        QVERIFY(web.directory().isEmpty());
        QVERIFY(web.isWeb());
        QVERIFY(web.icon().isNull());
        QCOMPARE(web.name(), url.toString());
        QCOMPARE(web.key(), url.toString());

        KmItem keyword(QStringLiteral("casino"));
        // An item counts as web when its URL is no local file, and that includes an invalid URL.
        QVERIFY(keyword.isWeb());
        QVERIFY(!keyword.url().isValid());
        QCOMPARE(keyword.key(), QStringLiteral("casino"));
        QCOMPARE(keyword.name(), QStringLiteral("casino"));
        QVERIFY(keyword.path().isEmpty());
        QVERIFY(keyword.icon().isNull());
        Reader r;
        decodeInto(encoded(keyword), r);
        // A keyword is not written to the record, so reading it back gives an item without one.
        QVERIFY(r.keys.isEmpty());
        KmItem back;
        decodeInto(encoded(keyword), back);
        QVERIFY(back.keyword().isEmpty());

        KmItem plain;
        QVERIFY(plain.isWeb() && plain.key().isEmpty() && plain.name().isEmpty());
        KmAppItem app;
        QVERIFY(!app.url().isValid() && app.keyword().isEmpty());
        QVERIFY(qobject_cast<KmItem *>(&app));
    }

    void equalityCopyAndAssignment()
    {
        const QUrl url = QUrl::fromLocalFile("/opt/app.exe");
        const QString a = "Alpha", b = "Beta";
        // "one" and "two" share the URL but not the name; "other" shares the name but not the URL.
        // Equality follows the URL.
        KmItem one(url, &a), two(url, &b), other(QUrl::fromLocalFile("/opt/other"), &a);
        QVERIFY(one == two && !(one != two));
        QVERIFY(one != other && !(one == other));
        QVERIFY(one == one);
        KmItem kw1(QStringLiteral("Word")), kw2(QStringLiteral("word"));
        // Items without a URL are told apart by keyword, and case counts.
        QVERIFY(kw1 != kw2);

        // The copy takes the URL and not the custom name, so name() falls back to the file name.
        KmItem copy(one);
        QCOMPARE(copy.url(), url);
        QCOMPARE(copy.name(), QStringLiteral("app")); // no custom name
        QVERIFY(copy == one);

        // Assignment replaces the URL only; the target keeps its own custom name.
        two = other;
        QCOMPARE(two.url(), other.url());
        QCOMPARE(two.name(), QStringLiteral("Beta")); // custom name stays
        two = two;
        QCOMPARE(two.url(), other.url());
    }

    void storedKeysAndNames()
    {
        const QUrl url = QUrl::fromLocalFile("/opt/Tools/notepad.exe");
        const QString empty;
        // A pointer to an empty string is not the same as a null pointer: the custom name is set,
        // and name() returns it although it is empty.
        KmItem blank(url, &empty);
        QVERIFY(blank.name().isEmpty());
        Reader r;
        decodeInto(encoded(blank), r);
        QCOMPARE(r.keys, (QList<QString>{"url", "name"}));
        // The key is stored with an empty value, which reads as empty but not null.
        QVERIFY(r.name.isEmpty() && !r.name.isNull());
        KmItem back;
        decodeInto(encoded(blank), back);
        QCOMPARE(back.url(), url);
        QCOMPARE(back.name(), QStringLiteral("notepad")); // empty name reads as none

        const QString first = "First", second = "Zweiter Name";
        KmItem named(url, &second);
        // Starts with another URL and name, so the read must replace both.
        KmItem target(QUrl(QStringLiteral("https://old.example")), &first);
        decodeInto(encoded(named), target);
        QCOMPARE(target.name(), second);
        QCOMPARE(target.url(), url);
        // A record without keys leaves the item as it was.
        KmItem keywordOnly(QStringLiteral("kw"));
        decodeInto(encoded(keywordOnly), target);
        QCOMPARE(target.url(), url);
        // A missing "url" gives an invalid URL.
        KmItem nameOnly(QUrl(), &first);
        decodeInto(encoded(nameOnly), target);
        QCOMPARE(target.name(), first);
        QVERIFY(!target.url().isValid());
    }

    void monitorItemRecord()
    {
        // A fixed Monday noon, so that the schedule checks do not depend on the day the test runs.
        KmScheduleItem::setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(12, 0)); });
        KmMonitorItem empty;
        QVERIFY(!empty.useSelfSchedule());
        QCOMPARE(empty.schedule().countOfItems(), 0);
        const std::string bytes = encoded(empty);
        Reader r;
        decodeInto(bytes, r);
        // Both schedule keys are written even for an empty item, while "url" and "name" appear
        // only when there is something to store.
        QCOMPARE(r.keys, (QList<QString>{"useSelfSchedule", "schedule"}));
        QCOMPARE(r.useSelf, 0);
        // The nested record of an empty group is the 24-byte empty record.
        QCOMPARE(QByteArray(bytes.data() + 28, 24), QByteArray::fromHex("6473") + QByteArray(22, '\0'));

        const QString name = "Editor";
        KmMonitorItem item(QUrl(QStringLiteral("https://example.org")), &name);
        item.setUseSelfSchedule(true);
        item.schedule().addItem(KmScheduleItem::createWorkDayWorkTimeItem());
        decodeInto(encoded(item), r);
        QCOMPARE(r.keys, (QList<QString>{"url", "name", "useSelfSchedule", "schedule"}));
        QCOMPARE(r.useSelf, 1);

        KmMonitorItem back;
        // The target already has one window. Reading adds the stored one behind it, so the count
        // is 1 + 1 = 2 and the window starting at 9:00 sits at index 1.
        back.schedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
        decodeInto(encoded(item), back);
        QVERIFY(back.useSelfSchedule());
        QCOMPARE(back.name(), name);
        QCOMPARE(back.url(), item.url());
        QCOMPARE(back.scheduleConst().countOfItems(), 2); // appended
        QCOMPARE(back.scheduleConst().itemAtIndex(1)->startTime(), QTime(9, 0));
        QVERIFY(back.schedule().nowInSchedule());
        // Drops the fixed clock, which is static and would otherwise stay in force for later
        // tests.
        KmScheduleItem::setClock({});

        // A record without the two keys: flag false, schedule kept.
        KmItem plain(QUrl(QStringLiteral("https://example.org")), nullptr);
        // A plain KmItem record can be read into a KmMonitorItem, since both kinds share the "url"
        // and "name" keys.
        decodeInto(encoded(plain), back);
        QVERIFY(!back.useSelfSchedule());
        QCOMPARE(back.scheduleConst().countOfItems(), 2);
    }

    // A read item gives back the bytes it was read from, whether its own
    // schedule group was ever asked for or not.
    void monitorItemScheduleRoundTrip_data()
    {
        // Window count and flag vary independently, because the stored windows must survive even
        // when the own schedule is off.
        QTest::addColumn<int>("windows");
        QTest::addColumn<bool>("useSelf");
        QTest::newRow("no windows") << 0 << false;
        QTest::newRow("no windows, own schedule on") << 0 << true;
        QTest::newRow("one window") << 1 << true;
        QTest::newRow("two windows, own schedule off") << 2 << false;
    }

    void monitorItemScheduleRoundTrip()
    {
        QFETCH(int, windows);
        QFETCH(bool, useSelf);
        KmScheduleItem::setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(12, 0)); });
        KmMonitorItem item(QUrl(QStringLiteral("https://example.org")), nullptr);
        item.setUseSelfSchedule(useSelf);
        for (int i = 0; i < windows; ++i)
            item.schedule().addItem(KmScheduleItem::createWorkDayWorkTimeItem());
        const std::string bytes = encoded(item);

        KmMonitorItem read;
        decodeInto(bytes, read);
        // Through this reference schedule() picks the const overload, so the first byte comparison
        // runs before the non-const accessor has been used on the item.
        const KmMonitorItem &constRead = read;
        QCOMPARE(constRead.schedule().countOfItems(), windows);
        QCOMPARE(read.useSelfSchedule(), useSelf);
        QCOMPARE(encoded(read), bytes);
        // Asking for the group through the non-const accessor changes nothing stored.
        QCOMPARE(read.schedule().countOfItems(), windows);
        QCOMPARE(encoded(read), bytes);
        if (windows > 0)
            QCOMPARE(read.scheduleConst().itemAtIndex(0)->startTime(), QTime(9, 0));
        KmScheduleItem::setClock({});
    }
};

// QPixmap, used in programItem(), needs a QGuiApplication while the tests run.
KM_TEST_MAIN(TestItems)

#include "tst_items.moc"
