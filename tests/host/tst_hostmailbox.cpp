/*
 * Plays the main program's side of the shared mailbox and checks what the host makes of each
 * message. Messages go in through write(), requests and answers through a HostPipe. The forwarding
 * table runs against one host that stays alive from row to row, so its rows depend on their order;
 * the other cases start a host of their own. The mailbox is one for the whole class and is made
 * before any host starts.
 */
#include "HostPipe.h"
#include "KmTestEnv.h"

#include "RnShareMessageMgr.h"
#include "RnSharedMessage.h"

#include <QJsonObject>
#include <QThread>

#include <memory>

// Split over two executables that run side by side: 0 the start and burst
// cases, 1 the forwarding table.
#ifndef KM_MAILBOX_PART
#define KM_MAILBOX_PART -1
#endif
// QSKIP returns from the function it stands in, so this has to be used in the test function
// itself, ahead of its work. With the default part -1 the condition is false and the cases of both
// parts run.
#define KM_MAILBOX_ONLY_IN(part)                                   \
    if (KM_MAILBOX_PART != -1 && KM_MAILBOX_PART != (part))        \
        QSKIP("runs in another part")

namespace {

// The quotes belong to the request: its text is a JSON string.
const QByteArray kGetAllInfo = "\"#@getAllInfo\"";
const QString kOrigin = QStringLiteral("chrome-extension://abcdefghijklmnopabcdefghijklmnop/");

QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// Long enough for the host's once-a-second poll to see a message.
void letHostPoll()
{
    // At one poll a second, 2.5 seconds cover at least two polls.
    QThread::msleep(2500);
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
    KM_MAILBOX_ONLY_IN(0);
    // The status goes in before the host starts, so the very first answer must already show
    // blocking as enabled.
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
    // Counted after the host has ended, when no late frame can follow.
    QCOMPARE(host.frames().size(), 1);
}

void TestHostMailbox::nothingBeforeTheFirstRequest()
{
    KM_MAILBOX_ONLY_IN(0);
    write(RnMessageStatus);
    HostPipe host;
    QVERIFY(host.start({kOrigin}));
    host.send("\"#@Chrome\"");
    // The change is written, and given time to be polled, before the first getAllInfo goes out.
    // The greeting sent before it does not count as that request. A host that forwarded the change
    // early would produce a frame ahead of AllInfo, and the count below would be 2.
    write(RnMessageOpenBlockAll);
    letHostPoll();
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
    KM_MAILBOX_ONLY_IN(1);
    QFETCH(int, type);
    QFETCH(QByteArray, payload);
    QFETCH(bool, final);
    QFETCH(QByteArray, expected);

    // The first row that runs starts the host and uses up its first answer; later rows find it
    // running.
    if (!m_host) {
        write(RnMessageStatus);
        m_host = std::make_unique<HostPipe>();
        QVERIFY(m_host->start({kOrigin}));
        m_host->send(kGetAllInfo);
        QVERIFY(m_host->waitForFrames(1));
    }
    // Also the index of the next new frame: with 1 frame so far, the row waits for 2 and looks at
    // index 1.
    const int before = m_host->frames().size();
    write(type, payload, final);
    if (expected.isEmpty()) {
        // Nothing may come for it: the next message's frame is the next one.
        letHostPoll();
        // This message is known to produce a frame. If that frame is the next one, the host passed
        // over the row's own message, which was polled earlier.
        write(RnMessageEnableWebBlock);
        QVERIFY(m_host->waitForFrames(before + 1));
        QCOMPARE(object(m_host->frames().at(before)).value("type").toString(), QStringLiteral("EnableChange"));
    } else {
        QVERIFY(m_host->waitForFrames(before + 1));
        const QJsonObject got = object(m_host->frames().at(before));
        const QJsonObject want = object(expected);
        // Walks the expected members only, so a full AllInfo can be checked by the few that
        // matter.
        for (auto it = want.begin(); it != want.end(); ++it)
            QCOMPARE(got.value(it.key()), it.value());
    }
    QCOMPARE(m_host->frames().size(), before + 1);
}

void TestHostMailbox::burstGivesWholeFrames()
{
    KM_MAILBOX_ONLY_IN(0);
    write(RnMessageStatus);
    HostPipe host;
    QVERIFY(host.start({kOrigin}));
    const int requests = 20;
    // 20 rounds of 150 ms take about 3 seconds, so several mailbox polls fall between the
    // requests. Answers and forwarded changes then compete for the same output; if one cut into
    // another, the length prefixes would no longer fit and the later frames would not parse.
    for (int i = 0; i < requests; ++i) {
        host.send(kGetAllInfo);
        write(i % 2 ? RnMessageDataChange : RnMessageDisableWebBlock);
        QThread::msleep(150);
    }
    host.send("\"@#quit\"");
    QVERIFY(host.waitForEnd());
    // Bytes left here would be a frame that was cut off.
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
    // At least, not exactly: a data change can bring an AllInfo of its own.
    QVERIFY(answers >= requests);
}

KM_TEST_MAIN_CORE(TestHostMailbox)
#include "tst_hostmailbox.moc"
