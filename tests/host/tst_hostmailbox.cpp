#include "HostPipe.h"
#include "HostTestData.h"
#include "KmTestEnv.h"

#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "RnAllInfoWriter.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnUserDataMgr.h"

#include "RnShareMessageMgr.h"
#include "RnSharedMessage.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

namespace {

// The quotes belong to the request: its text is a JSON string.
const QByteArray kGetAllInfo = "\"#@getAllInfo\"";
const QString kOrigin = QStringLiteral("chrome-extension://abcdefghijklmnopabcdefghijklmnop/");

QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

QStringList urls(const QJsonObject &answer)
{
    QStringList out;
    for (const QJsonValue &entry : answer.value("wList").toArray())
        out << entry.toObject().value("url").toString();
    return out;
}

// One message written by a run of its own of the mailbox peer.
bool peerWrites(int type)
{
    QProcess peer;
    peer.start(KmTest::binaryPath(QStringLiteral("km_mailbox_peer")), {QStringLiteral("write"), QString::number(type)});
    return peer.waitForFinished(10000) && peer.readAllStandardOutput().trimmed() == "written";
}

} // namespace

class TestHostMailbox : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<RnShareMessageMgr> m_mailbox;
    std::unique_ptr<HostPipe> m_host; // serves the forwarding table

    void write(int type, const QByteArray &payload = QByteArray(), bool final = false)
    {
        QVERIFY(m_mailbox->writeMessage(RnSharedMessage(type, payload), final));
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstAnswerKnowsTheMainProgram();
    void nothingBeforeTheFirstRequest();
    void forwarding_data();
    void forwarding();
    void burstGivesWholeFrames();
    void changesWithinOnePoll_data();
    void changesWithinOnePoll();
    void answerTooLargeForTheBrowsersIsNotSent();
};

void TestHostMailbox::initTestCase()
{
    m_mailbox = std::make_unique<RnShareMessageMgr>(QStringLiteral("RnChromeHostApp"), 4096);
    // A failure here keeps the other cases from running without a mailbox.
    QVERIFY(m_mailbox->segmentSize() > 0);
}

void TestHostMailbox::cleanupTestCase()
{
    // Empty when the forwarding cases were skipped.
    if (m_host) {
        m_host->closeInput();
        m_host->waitForEnd();
    }
}

void TestHostMailbox::firstAnswerKnowsTheMainProgram()
{
    write(RnMessageStatus);
    HostPipe host;
    QVERIFY(host.start({kOrigin}));
    host.send(kGetAllInfo);
    QVERIFY(host.waitForFrames(1));
    const QJsonObject answer = object(host.frames().first());
    QCOMPARE(answer.value("type").toString(), QStringLiteral("AllInfo"));
    QCOMPARE(answer.value("enable").toBool(), true);
    host.closeInput();
    QVERIFY(host.waitForEnd());
    QCOMPARE(host.frames().size(), 1);
}

void TestHostMailbox::nothingBeforeTheFirstRequest()
{
    write(RnMessageStatus);
    HostPipe host;
    QVERIFY(host.start({kOrigin}));
    host.send("\"#@Chrome\"");
    write(RnMessageOpenBlockAll);
    QVERIFY(host.pollMailbox());
    host.send(kGetAllInfo);
    QVERIFY(host.waitForFrames(1));
    host.closeInput();
    QVERIFY(host.waitForEnd());
    const QList<QByteArray> frames = host.frames();
    QCOMPARE(frames.size(), 1);
    QCOMPARE(object(frames.first()).value("type").toString(), QStringLiteral("AllInfo"));
}

void TestHostMailbox::forwarding_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("final");
    QTest::addColumn<QByteArray>("expected"); // members that must match; empty: nothing sent

    QTest::newRow("2 web blocking on") << 2 << QByteArray() << false << QByteArray(R"({"type":"EnableChange","enable":true})");
    QTest::newRow("3 web blocking off") << 3 << QByteArray() << false << QByteArray(R"({"type":"EnableChange","enable":false})");
    QTest::newRow("4 block-all on") << 4 << QByteArray() << false << QByteArray(R"({"type":"BlockAllChange","blockAll":true})");
    QTest::newRow("5 block-all off") << 5 << QByteArray() << false << QByteArray(R"({"type":"BlockAllChange","blockAll":false})");
    // The payload is UTF-8 and has to come out as the same text: the two bytes c3 a9 are one
    // character.
    QTest::newRow("6 new block page") << 6 << QByteArray("https://blocked.example/p?\xc3\xa9") << false
                                      << QByteArray("{\"type\":\"RedirectChange\",\"redirectUrl\":\"https://blocked.example/p?\xc3\xa9\"}");
    QTest::newRow("6 empty payload") << 6 << QByteArray() << false << QByteArray(R"({"type":"RedirectChange","redirectUrl":""})");
    QTest::newRow("1 rules changed") << 1 << QByteArray() << false << QByteArray(R"({"type":"AllInfo","enable":true})");
    // The same status message gives no frame here but an AllInfo in the last row, because there it
    // follows the final message. The last two rows therefore have to stay next to each other, in
    // this order.
    QTest::newRow("0 status while running") << 0 << QByteArray() << false << QByteArray();
    QTest::newRow("7 unknown") << 7 << QByteArray() << false << QByteArray();
    QTest::newRow("final message") << 0 << QByteArray() << true
                                   << QByteArray(R"({"type":"AllInfo","enable":false,"blockAll":false,"wList":[]})");
    QTest::newRow("main program back") << 0 << QByteArray() << false << QByteArray(R"({"type":"AllInfo","enable":true})");
}

void TestHostMailbox::forwarding()
{
    QFETCH(int, type);
    QFETCH(QByteArray, payload);
    QFETCH(bool, final);
    QFETCH(QByteArray, expected);

    if (!m_host) {
        write(RnMessageStatus);
        m_host = std::make_unique<HostPipe>();
        QVERIFY(m_host->start({kOrigin}));
        m_host->send(kGetAllInfo);
        QVERIFY(m_host->waitForFrames(1));
    }
    const int before = m_host->frames().size();
    if (QByteArray(QTest::currentDataTag()) == "main program back")
        RnShareMessageMgr::resetSequenceForTests(); // a new run of the main program
    write(type, payload, final);
    QVERIFY(m_host->pollMailbox());
    if (expected.isEmpty()) {
        // Nothing may come for it: the next message's frame is the next one.
        write(RnMessageEnableWebBlock);
        QVERIFY(m_host->pollMailbox());
        QVERIFY(m_host->waitForFrames(before + 1));
        QCOMPARE(object(m_host->frames().at(before)).value("type").toString(), QStringLiteral("EnableChange"));
    } else {
        QVERIFY(m_host->waitForFrames(before + 1));
        const QJsonObject got = object(m_host->frames().at(before));
        const QJsonObject want = object(expected);
        for (auto it = want.begin(); it != want.end(); ++it)
            QCOMPARE(got.value(it.key()), it.value());
    }
    QCOMPARE(m_host->frames().size(), before + 1);
}

void TestHostMailbox::burstGivesWholeFrames()
{
    write(RnMessageStatus);
    HostPipe host;
    QVERIFY(host.start({kOrigin}));
    const int requests = 20;
    for (int i = 0; i < requests; ++i) {
        host.send(kGetAllInfo);
        write(i % 2 ? RnMessageDataChange : RnMessageDisableWebBlock);
        // The poller answers while the requests are answered.
        QVERIFY(host.step("poll"));
    }
    host.send("\"@#quit\"");
    QVERIFY(host.waitForEnd());
    QCOMPARE(host.pending(), QByteArray());
    const QList<QJsonDocument> docs = host.documents();
    QVERIFY(docs.size() >= requests);
    int answers = 0;
    for (const QJsonDocument &doc : docs) {
        QVERIFY(doc.isObject());
        const QString type = doc.object().value("type").toString();
        QVERIFY2(type == "AllInfo" || type == "EnableChange", qPrintable(type));
        answers += type == "AllInfo";
    }
    QVERIFY(answers >= requests);
}

void TestHostMailbox::changesWithinOnePoll_data()
{
    QTest::addColumn<QList<int>>("written"); // in this order, between two looks of the host
    QTest::addColumn<bool>("byPeer");        // each by a run of its own of another program
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("one change") << QList<int>{4} << false << QStringList{"BlockAllChange"};
    QTest::newRow("rules, then block-all") << QList<int>{1, 4} << false << QStringList{"AllInfo", "BlockAllChange"};
    QTest::newRow("rules, then web blocking off")
        << QList<int>{1, 3} << false << QStringList{"AllInfo", "EnableChange"};
    QTest::newRow("rules, then block page") << QList<int>{1, 1, 6} << false << QStringList{"AllInfo", "RedirectChange"};
    QTest::newRow("block-all, then rules") << QList<int>{4, 1} << false << QStringList{"AllInfo"};
    QTest::newRow("rules, then a status") << QList<int>{1, 0} << false << QStringList{"AllInfo"};
    QTest::newRow("two runs of the writer") << QList<int>{1, 5} << true << QStringList{"AllInfo", "BlockAllChange"};
}

void TestHostMailbox::changesWithinOnePoll()
{
    QFETCH(QList<int>, written);
    QFETCH(bool, byPeer);
    QFETCH(QStringList, sent);

    RnPreferences preferences(false);
    HostTestData::fill(preferences);
    QVERIFY(preferences.savePreferencesToFile(RnProductInfo::configFilePath()));
    write(RnMessageStatus);
    HostPipe host;
    QVERIFY(host.start({kOrigin}));
    host.send(kGetAllInfo);
    QVERIFY(host.waitForFrames(1));
    QCOMPARE(urls(object(host.frames().first())), QStringList({"facebook.com", "news.example"}));
    // The poller has looked once and waits.
    QVERIFY(host.waitForWait("poll"));

    const QString added = QStringLiteral("added.example");
    preferences.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr()->addItem(
        new KmMonitorItem(QUrl(added), nullptr));
    QVERIFY(preferences.savePreferencesToFile(RnProductInfo::configFilePath()));
    for (int type : written) {
        if (byPeer)
            QVERIFY(peerWrites(type));
        else
            write(type, type == RnMessageRedirUrlChange ? QByteArray("https://blocked.example/new") : QByteArray());
    }
    QVERIFY(host.pollMailbox());
    QVERIFY(host.waitForFrames(1 + int(sent.size())));
    host.closeInput();
    QVERIFY(host.waitForEnd());

    const QList<QByteArray> frames = host.frames();
    QStringList got;
    for (qsizetype i = 1; i < frames.size(); ++i)
        got << object(frames.at(i)).value("type").toString();
    QCOMPARE(got, sent);
    // The full answer holds the change that no message of its own brought.
    if (sent.first() == QLatin1String("AllInfo"))
        QVERIFY(urls(object(frames.at(1))).contains(added));
}

void TestHostMailbox::answerTooLargeForTheBrowsersIsNotSent()
{
    // Entries with their own schedules, past what one message may hold.
    RnPreferences preferences(false);
    HostTestData::fill(preferences);
    KmMonitorItemsMgr *list = preferences.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr();
    for (int i = 0; i < 9000; ++i) {
        auto *item = new KmMonitorItem(QUrl(QStringLiteral("site%1.example.com").arg(i)), nullptr);
        item->setUseSelfSchedule(true);
        item->schedule().addItem(KmScheduleItem::createWorkDayWorkTimeItem());
        list->addItem(item);
    }
    QVERIFY(allInfoAnswerBytes(&preferences, true).size() > RnBrowserMessageLimit);
    QVERIFY(preferences.savePreferencesToFile(RnProductInfo::configFilePath()));
    write(RnMessageStatus);
    RnUserDataMgr::instance().removeKey(QStringLiteral("brct"));
    HostPipe host;
    QVERIFY(host.start({kOrigin}));
    host.send(kGetAllInfo);
    // Handled after the request, on the same thread: the request is done.
    host.send("\"#@Brave\"");
    QTRY_VERIFY_WITH_TIMEOUT(RnUserDataMgr::instance().boolValue(QStringLiteral("brct")), 10000);
    // The connection stays: the switches still arrive.
    write(RnMessageOpenBlockAll);
    QVERIFY(host.pollMailbox());
    QVERIFY(host.waitForFrames(1));
    QCOMPARE(object(host.frames().first()).value("type").toString(), QStringLiteral("BlockAllChange"));

    // Back under the limit, the full answer goes again.
    list->ClearItems();
    QVERIFY(preferences.savePreferencesToFile(RnProductInfo::configFilePath()));
    write(RnMessageDataChange);
    QVERIFY(host.pollMailbox());
    QVERIFY(host.waitForFrames(2));
    QCOMPARE(object(host.frames().at(1)).value("type").toString(), QStringLiteral("AllInfo"));
    host.closeInput();
    QVERIFY(host.waitForEnd());
    QCOMPARE(host.frames().size(), 2);
    QCOMPARE(host.process().exitCode(), 0);
}

KM_TEST_MAIN_CORE(TestHostMailbox)
#include "tst_hostmailbox.moc"
