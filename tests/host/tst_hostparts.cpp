/*
 * Checks the parts that build the host's answers inside the test process, without starting the
 * host itself. Most tests fill an RnPreferences, ask for the AllInfo answer as a JSON tree or as
 * bytes, and compare it with a fixture, with the other form, or with a size. Preferences are local
 * to a test, but the running flag in RnProductInfo and the log opened through RnBaseFunction
 * belong to the process and outlive the test that set them. The last tests cover browser
 * detection, the debug window and the run log.
 */
#include "HostTestData.h"
#include "KmTestEnv.h"

#include "KmBlockRuleType.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "RnAllInfoWriter.h"
#include "RnBaseFunction.h"
#include "RnHostAnswers.h"
#include "RnHostMainControl.h"
#include "RnMessageShowCtr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"

#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

// Qt Test runs these slots in the order declared, and a slot ending in _data fills the table for
// the slot of the same name. A test that calls allInfoJson sets the running flag first, because an
// earlier test or row may have left it either way.
class TestHostParts : public QObject
{
    Q_OBJECT

private slots:
    void allInfo_data();
    void allInfo();
    void allInfoOfTheDefaults();
    void allInfoBytesAreTheTreeAsText_data();
    void allInfoBytesAreTheTreeAsText();
    void blockAllFollowsTheWebRule();
    void scheduleObject();
    void changeMessages();
    void answerStaysSmall();
    void entrySizeIsWhatTheAnswerGrows();
    void browserFromArgument_data();
    void browserFromArgument();
    void debugWindow();
    void runLogLines();
};

// Both rows use the same filled settings, so the difference between the two expected objects comes
// from the running flag alone.
void TestHostParts::allInfo_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<QJsonObject>("expected");
    QTest::newRow("main program running") << true << HostTestData::expectedAllInfo();
    QTest::newRow("main program not running") << false << HostTestData::expectedAllInfoNotRunning();
}

void TestHostParts::allInfo()
{
    QFETCH(bool, running);
    QFETCH(QJsonObject, expected);
    RnPreferences preferences(false);
    HostTestData::fill(preferences);
    RnProductInfo::instance().setAppRunning(running);
    QCOMPARE(allInfoJson(&preferences), expected);

    // The stored settings give the same answer.
    const QString path = KmTest::rootDir() + QStringLiteral("/ap.cfg");
    // Runs after the in-memory comparison with the same flag, so a failure from here on points at
    // storing or loading and not at building the answer.
    QVERIFY(HostTestData::writeSettings(path));
    RnPreferences loaded(false);
    QVERIFY(loaded.loadPreferencesFromFile(path));
    QCOMPARE(allInfoJson(&loaded), expected);
}

void TestHostParts::allInfoOfTheDefaults()
{
    RnPreferences preferences(false);
    // The load has to report failure for the absent file and still leave usable defaults in the
    // object, since the answer below is built from that same object.
    QVERIFY(!preferences.loadPreferencesFromFile(KmTest::rootDir() + QStringLiteral("/missing/ap.cfg")));
    RnProductInfo::instance().setAppRunning(true);
    const QJsonObject answer = allInfoJson(&preferences);
    QCOMPARE(answer.value("enable").toBool(), true);
    QCOMPARE(answer.value("blockPorn").toBool(), false);
    QCOMPARE(answer.value("redirectUrl").toString(), RnProductInfo::blockedPageUrl().toString());
    const QJsonArray regular = answer.value("scheduleGroup").toArray();
    QCOMPARE(regular.size(), 1);
    // 127 is 1+2+4+8+16+32+64: seven bits set, one for each day of the week.
    QCOMPARE(regular.first().toObject().value("dayMask").toInt(), 127);
    for (const char *list : {"wList", "aList", "bList"})
        QCOMPARE(answer.value(QLatin1String(list)).toArray(), QJsonArray());
}

void TestHostParts::allInfoBytesAreTheTreeAsText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("running");
    // The position in this array is the kind number that the test body branches on, so a new text
    // needs its own branch there and a higher loop bound. Five kinds times two running states give
    // ten rows.
    const char *kinds[] = {"fixture", "defaults", "allowed only", "odd texts and times", "no plan"};
    for (int k = 0; k < 5; ++k)
        for (bool running : {true, false})
            QTest::addRow("%s, %s", kinds[k], running ? "running" : "not running") << k << running;
}

// The tree passed through jsonToBytes is the reference. allInfoBytes has to match it byte for
// byte, so key order, escaping and number format all count, not just equal JSON values.
void TestHostParts::allInfoBytesAreTheTreeAsText()
{
    QFETCH(int, kind);
    QFETCH(bool, running);
    RnPreferences preferences(false);
    // Kind 1 stays unfilled and so tests the defaults. Kind 4 is filled as well, but a null
    // pointer is passed in place of the settings further down.
    if (kind != 1)
        HostTestData::fill(preferences);
    KmPlan *plan = preferences.planManager()->planAtIndex(0);
    if (kind == 2) {
        plan->webItemsMgrCfg().setBlockRule(KmBlockRuleWhite);
        preferences.setBlockPornType(1);
        preferences.setEnableWebBlock(false);
        preferences.setUseRedirectUrl(false);
    }
    if (kind == 3) {
        // Escaped and non-ASCII text, windows without valid times, empty groups.
        for (const char *address : {"a\"quote\"d.example/p?q=\\x", "tab\there.example", "ünï.example/日本/🔒",
                                    "ctl\x01\x1f.example", "/slash/<tag>&amp;", ""}) {
            auto *item = new KmMonitorItem(QUrl(QString::fromUtf8(address)), nullptr);
            item->setUseSelfSchedule(true);
            auto *odd = new KmScheduleItem;
            // A mask of -1 has every bit set, beyond the seven of a week. The null QTime below has
            // no valid hour or minute (Qt returns -1 for both), and the end time carries seconds
            // and milliseconds, though a schedule object holds only hour and minute.
            odd->setRepeatMask(-1);
            odd->setStartTime(QTime());
            odd->setEndTime(QTime(23, 59, 59, 999));
            item->schedule().addItem(odd);
            item->schedule().addItem(KmScheduleItem::createWorkDayWorkTimeItem());
            plan->neverBlockItemsMgr().addItem(item);
        }
        preferences.setRedirectUrl(QUrl(QStringLiteral("https://blocked.example/\"x\"?a=ü")));
        // Removing index 0 until nothing is left avoids skipping items as the rest move up. It
        // leaves the regular schedule empty, so an empty array has to come out the same in both
        // forms.
        while (plan->regularSchedule().countOfItems() > 0)
            plan->regularSchedule().removeItemAtIndex(0);
    }
    RnProductInfo::instance().setAppRunning(running);
    RnPreferences *given = kind == 4 ? nullptr : &preferences;
    const QByteArray tree = jsonToBytes(allInfoJson(given));
    QCOMPARE(allInfoBytes(given), tree);

    // Read back from the stored settings, the same.
    if (given) {
        const QString path = KmTest::rootDir() + QStringLiteral("/bytes.cfg");
        QVERIFY(preferences.savePreferencesToFile(path));
        RnPreferences loaded(false);
        QVERIFY(loaded.loadPreferencesFromFile(path));
        // The loaded settings are compared with their own tree, not with the one from above, so a
        // value that storing normalises does not fail the row.
        QCOMPARE(allInfoBytes(&loaded), jsonToBytes(allInfoJson(&loaded)));
    }
}

void TestHostParts::blockAllFollowsTheWebRule()
{
    RnPreferences preferences(false);
    HostTestData::fill(preferences);
    // This is a reference into the preferences, so setting the rule here changes what the next
    // allInfoJson call sees.
    KmMonitorItemsConfig &web = preferences.planManager()->planAtIndex(0)->webItemsMgrCfg();
    web.setBlockRule(KmBlockRuleWhite);
    RnProductInfo::instance().setAppRunning(true);
    QJsonObject answer = allInfoJson(&preferences);
    QCOMPARE(answer.value("blockAll").toBool(), true);
    // wList stays the black list.
    QCOMPARE(answer.value("wList").toArray().size(), 2);
    // The rule is still white at this point. Only the flag changes, which shows that blockAll
    // needs both the white rule and a running main program.
    RnProductInfo::instance().setAppRunning(false);
    QCOMPARE(allInfoJson(&preferences).value("blockAll").toBool(), false);
}

void TestHostParts::scheduleObject()
{
    KmScheduleGroup group;
    auto *item = new KmScheduleItem;
    // 5 is 1+4, so bits 0 and 2 are set. The number must come out unchanged as dayMask.
    item->setRepeatMask(5);
    item->setStartTime(QTime(9, 5));
    item->setEndTime(QTime(17, 30));
    group.addItem(item);
    const QByteArray expected = R"([{"dayMask": 5, "start": {"hour": 9, "minute": 5}, "end": {"hour": 17, "minute": 30}}])";
    // The expected text is parsed first, so its spaces and key order do not matter here, unlike in
    // changeMessages.
    QCOMPARE(scheduleGroupJson(&group), QJsonDocument::fromJson(expected).array());
}

// These compare exact bytes: no spaces, keys in alphabetical order ("blockAll" before "type"), an
// empty QString as "" and not null, and inner quotes escaped.
void TestHostParts::changeMessages()
{
    QCOMPARE(jsonToBytes(enableChangeJson(true)), QByteArray(R"({"enable":true,"type":"EnableChange"})"));
    QCOMPARE(jsonToBytes(blockAllChangeJson(false)), QByteArray(R"({"blockAll":false,"type":"BlockAllChange"})"));
    QCOMPARE(jsonToBytes(redirectChangeJson(QString())), QByteArray(R"({"redirectUrl":"","type":"RedirectChange"})"));
    QCOMPARE(jsonToBytes(QJsonArray{QStringLiteral("hi \"you\"")}), QByteArray("[\"hi \\\"you\\\"\"]"));
}

// Guards the size of a long list. The bound is 512 * 1024 = 524288 bytes, which leaves about 262
// bytes for each of the 2000 entries, their own schedules included.
void TestHostParts::answerStaysSmall()
{
    RnPreferences preferences(false);
    KmMonitorItemsMgr *list = preferences.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr();
    for (int i = 0; i < 2000; ++i) {
        auto *item = new KmMonitorItem(QUrl(QStringLiteral("site%1.example.com").arg(i)), nullptr);
        item->setUseSelfSchedule(true);
        auto *window = new KmScheduleItem;
        window->setRepeatMask(31);
        window->setStartTime(QTime(8, 0));
        window->setEndTime(QTime(18, 0));
        item->schedule().addItem(window);
        list->addItem(item);
    }
    RnProductInfo::instance().setAppRunning(true);
    const QByteArray bytes = jsonToBytes(allInfoJson(&preferences));
    // Counting the parsed entries first makes sure the size below is not small merely because
    // entries were dropped.
    QCOMPARE(QJsonDocument::fromJson(bytes).object().value("wList").toArray().size(), 2000);
    QVERIFY2(bytes.size() < 512 * 1024, QByteArray::number(bytes.size()).constData());
    QVERIFY(!bytes.contains('\n'));
}

// allInfoEntrySize has to predict exactly how many bytes one more entry adds, because
// RnAllInfoRoom is checked against the same figure at the end.
void TestHostParts::entrySizeIsWhatTheAnswerGrows()
{
    RnPreferences preferences(false);
    HostTestData::fill(preferences);
    KmPlan *plan = preferences.planManager()->planAtIndex(0);
    // Builds a new item on each call, since every list gets its own. The non-ASCII address with
    // quotes makes encoded bytes differ from characters, and two windows bring a separator inside
    // the schedule too.
    const auto own = [] {
        auto *item = new KmMonitorItem(QUrl(QStringLiteral("ünï.example/日本/\"q\"")), nullptr);
        item->setUseSelfSchedule(true);
        item->schedule().addItem(KmScheduleItem::createWorkDayWorkTimeItem());
        item->schedule().addItem(KmScheduleItem::createWorkDayWorkTimeItem());
        return item;
    };
    // The allowed list is empty before (no separator), the others are not.
    for (KmMonitorItemsMgr *list : {&plan->neverBlockItemsMgr(), plan->webItemsMgrCfg().blackItemsMgr(),
                                    &plan->foreveBlockItemsMgr()}) {
        // Emptying the list and adding one entry puts all three in the same state, so each
        // measured entry adds its own text plus one comma.
        list->ClearItems();
        list->addItem(new KmMonitorItem(QUrl(QStringLiteral("first.example")), nullptr));
        for (KmMonitorItem *item : {new KmMonitorItem(QUrl(QStringLiteral("plain.example")), nullptr),
                                    own()}) {
            const qsizetype before = allInfoAnswerBytes(&preferences, true).size();
            const qsizetype size = allInfoEntrySize(*item);
            list->addItem(item);
            QCOMPARE(allInfoAnswerBytes(&preferences, true).size() - before, size);
        }
    }

    // The room is what the limit leaves of the answer.
    RnAllInfoRoom room(&preferences);
    const qsizetype left = RnBrowserMessageLimit - allInfoAnswerBytes(&preferences, true).size();
    KmMonitorItem entry(QUrl(QStringLiteral("room.example")), nullptr);
    const qsizetype size = allInfoEntrySize(entry);
    qsizetype fitted = 0;
    // Each take has to use up one entry's size until the next no longer fits. With 1000 bytes left
    // and entries of 300, three fit and the fourth is refused, as 1000 / 300 is 3. With 900 left
    // the third must still be accepted, although it fills the room exactly.
    while (room.take(entry))
        ++fitted;
    QCOMPARE(fitted, left / size);
}

// An unknown or empty argument counts as Chrome. Rows for an id are added only when that id is
// set, so the number of rows depends on the product info.
void TestHostParts::browserFromArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("type");
    const QString chrome = RnProductInfo::chromeExtensionId();
    const QString edge = RnProductInfo::edgeExtensionId();
    const QString opera = RnProductInfo::operaExtensionId();
    QTest::newRow("unknown origin") << "chrome-extension://zzzz/" << int(RnHostBrowserChrome);
    QTest::newRow("empty") << "" << int(RnHostBrowserChrome);
    QTest::newRow("Firefox manifest path") << "/opt/x/RnChromeHost_Firefox.json" << int(RnHostBrowserFirefox);
    if (!chrome.isEmpty())
        QTest::newRow("Chrome id") << "chrome-extension://" + chrome + "/" << int(RnHostBrowserChrome);
    if (!edge.isEmpty())
        QTest::newRow("Edge id") << "chrome-extension://" + edge + "/" << int(RnHostBrowserEdge);
    if (!opera.isEmpty())
        QTest::newRow("Opera id") << "chrome-extension://" + opera + "/" << int(RnHostBrowserOpera);
    // Opera's id stands first in the text and Edge still has to win, so the order of the checks
    // decides and not the position in the argument.
    if (!edge.isEmpty() && !opera.isEmpty())
        QTest::newRow("Edge before Opera") << opera + edge << int(RnHostBrowserEdge);
}

void TestHostParts::browserFromArgument()
{
    QFETCH(QString, argument);
    QFETCH(int, type);
    QCOMPARE(browserTypeFromArgument(argument), type);
}

void TestHostParts::debugWindow()
{
    RnMessageShowCtr window;
    QCOMPARE(window.objectName(), QStringLiteral("RnMessageShowCtrClass"));
    QCOMPARE(window.size(), QSize(600, 400));
    QSignalSpy sent(&window, &RnMessageShowCtr::sendMessage);
    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("lineEdit"));
    auto *button = window.findChild<QPushButton *>(QStringLiteral("sendButton"));
    // Both children are looked up by object name, so renaming them in the window ends the test
    // here, before a null pointer is used.
    QVERIFY(edit && button);
    QCOMPARE(button->text(), QStringLiteral("send"));

    // The edit is still empty, so this click must send nothing. After a real send the text stays
    // in the edit.
    button->click();
    QCOMPARE(sent.size(), 0);
    edit->setText(QStringLiteral("hello"));
    button->click();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().first().toString(), QStringLiteral("hello"));
    QCOMPARE(edit->text(), QStringLiteral("hello"));

    window.showWindow();
    QVERIFY(window.isVisible());
    // close() returns false because the window does not accept the close event, yet it is hidden.
    // It can therefore be shown again with its text kept.
    QVERIFY(!window.close());
    QVERIFY(!window.isVisible());
    window.showWindow();
    QVERIFY(window.isVisible());
    QCOMPARE(edit->text(), QStringLiteral("hello"));
}

void TestHostParts::runLogLines()
{
    const QString path = KmTest::rootDir() + QStringLiteral("/run.log");
    {
        // The block ends the file's lifetime, so its line is on disk before the log is opened on
        // the same path. That line must survive, which shows the log is appended to.
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier\n");
    }
    RnBaseFunction::instance()->openLogFile(path);
    // Once a log is open, a second call changes nothing: the lines go on to the first path and the
    // .second file is never created. A test that opened a log earlier in this process would
    // therefore break this one.
    RnBaseFunction::instance()->openLogFile(path + QStringLiteral(".second"));
    RnMessageShowCtr window;
    window.showInfo(QStringLiteral("one"));
    window.showMessage(QStringLiteral("two"));
    window.showText(QStringLiteral("three"));
    // A two-byte character across the 1024-byte cut goes as a whole.
    window.showText(QString(1018, QLatin1Char('a')) + QString::fromUtf8("\xc3\xa9z"), QStringLiteral("pre: "));
    // The log is still held open by RnBaseFunction here, so each line must have reached the file
    // without a close.
    QFile log(path);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    // Five lines, each ended by a newline, split into six parts, the last one empty.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.at(0), QByteArray("earlier"));
    QCOMPARE(lines.at(1), QByteArray("info: one"));
    QCOMPARE(lines.at(2), QByteArray("Message: two"));
    QCOMPARE(lines.at(3), QByteArray("three"));
    // The prefix takes 5 bytes and the letters 1018, together 1023. The two-byte character would
    // fill bytes 1024 and 1025, so it is dropped whole along with the z after it.
    QCOMPARE(lines.at(4), QByteArray("pre: ") + QByteArray(1018, 'a'));
    QVERIFY(!QFile::exists(path + QStringLiteral(".second")));
}

// The tests above create widgets, which need a QApplication. As the class with Q_OBJECT sits in a
// source file, its .moc file has to be included at the end.
KM_TEST_MAIN(TestHostParts)
#include "tst_hostparts.moc"
