/*
 * Tests the update client against a small HTTP server on the local machine that returns a prepared
 * body and records the request lines. A check goes from checkUpdate() over the network to a
 * scripted message box, a faked shell that records what would be opened, and the user data store
 * that holds the device id, the start counts and the ignored version. init() clears that store
 * before each test, since it is a singleton. Tests that count requests first seed the start count,
 * because the first start of a version sends a request of its own.
 */
#include "KmDialogScript.h"
#include "KmFakeShell.h"
#include "KmTestEnv.h"
#include "QNetWorkProcess.h"
#include "RnProductInfo.h"
#include "RnUserDataMgr.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// Answers every request with one prepared body (or never, when silent), and
// keeps the request lines it saw.
class AnswerServer : public QTcpServer
{
public:
    QByteArray body;
    bool silent = false;
    QList<QByteArray> requests;

    // Listening without a port lets the system pick a free one, so url() is correct only after
    // this constructor has run.
    AnswerServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, so the queue is
            // emptied each time.
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // The first chunk is taken as the whole request, which suits these short GET
                    // requests without a body. Only the text before the first line break is kept.
                    const QByteArray request = socket->readAll();
                    requests << request.left(request.indexOf("\r\n"));
                    // The request is already recorded, so a silent server still counts it. The
                    // socket stays open without an answer, which leaves the client to run into its
                    // time limit.
                    if (silent)
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n"
                                  "Content-Length: "
                                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    // This closes only after the pending bytes are written, so the answer is not
                    // cut short.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
};

} // namespace

class TestUpdateClient : public QObject
{
    Q_OBJECT

    RnUserDataMgr &store() { return RnUserDataMgr::instance(); }

    // Runs one check and waits for its answer to be handled.
    void check(QNetWorkProcess &client, AnswerServer &server, int manual)
    {
        const int before = server.requests.size();
        // The spy is set up before the request starts, so the end of the reply cannot be missed. A
        // failed check in this helper returns only from the helper, and the calling test goes on.
        QSignalSpy done(client.findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished);
        client.checkUpdate(manual);
        QVERIFY(done.wait(15000));
        // Exactly one request may arrive, so the client must not also send its first start report
        // during the check.
        QCOMPARE(server.requests.size(), before + 1);
    }

private slots:
    void init() { store().clearAll(); }

    void startsAreCountedAndTheDeviceKeepsItsId()
    {
        AnswerServer server;
        server.body = "{}";
        // The version is part of the key, so each version has its own count and a new version
        // starts again from one.
        const QString runTimes = QStringLiteral("run_times(%1)").arg(RnProductInfo::version());
        QString id;
        {
            QNetWorkProcess first(nullptr, server.url());
            id = first.deviceId();
            QVERIFY(!id.isEmpty());
            QCOMPARE(store().stringValue(QStringLiteral("device_id")), id);
            QCOMPARE(store().intValue(runTimes), 1);
            // The first start of a version is reported once.
            QTRY_COMPARE(server.requests.size(), 1);
            QVERIFY(server.requests.at(0).startsWith("GET /API/install_success/?product_id=74&version=3.8.1&device_id="));
        }
        QNetWorkProcess second(nullptr, server.url());
        QCOMPARE(second.deviceId(), id);
        QCOMPARE(store().intValue(runTimes), 2);
        // Gives an unwanted second report time to arrive, as its absence cannot be waited for in
        // any other way.
        QTest::qWait(200);
        QCOMPARE(server.requests.size(), 1);
        // The query is built item by item: odd characters stay inside their item.
        store().setValue(QStringLiteral("a&b=c d"), QStringLiteral("device_id"));
        QNetWorkProcess third(nullptr, server.url());
        QCOMPARE(QUrlQuery(third.updateInformationUrl()).queryItemValue(QStringLiteral("device_id")),
                 QStringLiteral("a&b=c d"));
        QCOMPARE(third.updateInformationUrl().path(), QStringLiteral("/API/update_information/"));
    }

    void noServiceSendsNothing()
    {
        // An empty address means there is no service: even a manual check must send nothing, so no
        // reply may finish within the wait.
        QNetWorkProcess client(nullptr, QString());
        QVERIFY(!client.updateInformationUrl().isValid());
        QSignalSpy done(client.findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished);
        client.checkUpdate(1);
        QVERIFY(!done.wait(200));
    }

    // "press" is the button for the box, with 0 where none is scripted. "boxes" lists the expected
    // texts, "opened" the addresses handed to the shell, and "ignoredAfter" the ignored version
    // stored at the end. Code 400 offers a newer version, and 201 says that the installed one is
    // the newest.
    void answers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("manual");
        QTest::addColumn<QString>("ignored");
        QTest::addColumn<int>("press");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("ignoredAfter");

        const QByteArray newer = "{\"code\":400,\"version\":\"3.10.0\",\"download_url\":\"https://example.org/setup\"}";
        const QString newText = QStringLiteral("A new version of Varnel Corvanta is available!\r\nVarnel Corvanta 3.10.0 "
                                               "is now available---you have 3.8.1. Would you like to download it now?");
        const QStringList none;
        QTest::newRow("newer, yes") << newer << 1 << QString() << int(QMessageBox::Yes) << QStringList{newText}
                                    << QStringList{"https://example.org/setup"} << QString();
        QTest::newRow("newer, no") << newer << 0 << QString() << int(QMessageBox::No) << QStringList{newText} << none
                                   << QString();
        QTest::newRow("newer, ignore") << newer << 0 << QString() << int(QMessageBox::Ignore)
                                       << QStringList{newText} << none << QStringLiteral("3.10.0");
        // Versions compare as versions: 3.10 is newer than an ignored 3.9.
        QTest::newRow("ignored older") << newer << 0 << QStringLiteral("3.9.0") << int(QMessageBox::No)
                                       << QStringList{newText} << none << QStringLiteral("3.9.0");
        // An ignored version silences only the automatic check; the manual row below gets the same
        // answer and must still ask.
        QTest::newRow("ignored same, automatic") << newer << 0 << QStringLiteral("3.10.0") << 0 << none << none
                                                 << QStringLiteral("3.10.0");
        QTest::newRow("ignored same, manual") << newer << 1 << QStringLiteral("3.10.0") << int(QMessageBox::No)
                                              << QStringList{newText} << none << QStringLiteral("3.10.0");
        // The offer is shown and Yes is pressed, yet nothing may be opened because the address is
        // plain http. The "newer, yes" row differs in using https and does open it.
        QTest::newRow("http download refused")
            << QByteArray("{\"code\":400,\"version\":\"4.0\",\"download_url\":\"http://example.org/setup\"}") << 1
            << QString() << int(QMessageBox::Yes)
            << QStringList{QStringLiteral("A new version of Varnel Corvanta is available!\r\nVarnel Corvanta 4.0 is "
                                          "now available---you have 3.8.1. Would you like to download it now?")}
            << none << QString();
        QTest::newRow("newest, manual") << QByteArray("{\"code\":201}") << 1 << QString() << 0
                                        << QStringList{"Varnel Corvanta 3.8.1 is currently the newest version available."}
                                        << none << QString();
        QTest::newRow("newest, automatic") << QByteArray("{\"code\":201}") << 0 << QString() << 0 << none << none
                                           << QString();
        // An unreadable answer or an unknown code shows no box, even for a manual check.
        QTest::newRow("malformed") << QByteArray("<html>no</html>") << 1 << QString() << 0 << none << none
                                   << QString();
        QTest::newRow("other code") << QByteArray("{\"code\":500}") << 1 << QString() << 0 << none << none
                                    << QString();
    }
    void answers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, manual);
        QFETCH(QString, ignored);
        QFETCH(int, press);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, opened);
        QFETCH(QString, ignoredAfter);
        AnswerServer server;
        server.body = body;
        // The value comes first and the key second. With one start already stored, the client
        // sends no first start report, which the request count in check() depends on.
        store().setValue(1, QStringLiteral("run_times(%1)").arg(RnProductInfo::version()));
        if (!ignored.isEmpty())
            store().setValue(ignored, QStringLiteral("Ignore_version"));
        QNetWorkProcess client(nullptr, server.url());
        KmDialogScript script;
        KmFakeShell shell;
        if (press)
            script.pressNext(QMessageBox::StandardButton(press));
        check(client, server, manual);
        QCOMPARE(script.messages(), boxes);
        for (const auto &r : script.requests())
            QCOMPARE(r.title, QStringLiteral("Software Update"));
        // Only the offer has three buttons. The box for code 201 also appears in these rows, so
        // the body decides whether the buttons are compared.
        if (!boxes.isEmpty() && body.contains("400")) {
            QCOMPARE(script.requests().at(0).buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Ignore);
            QCOMPARE(script.requests().at(0).defaultButton, QMessageBox::Yes);
        }
        QStringList started;
        // value(0) gives an empty string for a call without arguments, so such a call shows up as
        // a mismatch instead of a crash.
        for (const auto &call : shell.calls())
            started << call.arguments.value(0);
        QCOMPARE(started, opened);
        QCOMPARE(store().stringValue(QStringLiteral("Ignore_version")), ignoredAfter);
    }

    void failuresShowOnlyForAManualCheck_data()
    {
        QTest::addColumn<int>("manual");
        QTest::newRow("manual") << 1;
        QTest::newRow("automatic") << 0;
    }
    void failuresShowOnlyForAManualCheck()
    {
        QFETCH(int, manual);
        AnswerServer server;
        server.silent = true; // never answers: the time limit ends the wait
        store().setValue(1, QStringLiteral("run_times(%1)").arg(RnProductInfo::version()));
        QNetWorkProcess client(nullptr, server.url());
        // Far below the 15 seconds that check() waits, so the client gives up first. An aborted
        // reply also emits finished(), which lets the same helper serve this test.
        client.setTimeout(300);
        KmDialogScript script;
        check(client, server, manual);
        QCOMPARE(script.messages().size(), manual ? 1 : 0);
        if (manual) {
            QVERIFY(!script.requests().at(0).modal);
            QCOMPARE(script.messages().at(0),
                     QStringLiteral("The network connection failed. Please check your connection and try again."));
        }
    }

    void systemUuidComesFromTheFirmwareFile()
    {
        const QString path = QDir::temp().filePath(QStringLiteral("product_uuid"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file ends in a line break, and the id returned must not contain it.
        f.write("4c4c4544-0042-3510-8052-b4c04f4e4d32\n");
        f.close();
        QNetWorkProcess::setProductUuidFile(path);
        QCOMPARE(QNetWorkProcess::systemUuid(), QStringLiteral("4c4c4544-0042-3510-8052-b4c04f4e4d32"));
        // The path is set through a static call and so outlives this test. A missing file gives an
        // empty id rather than an error.
        QNetWorkProcess::setProductUuidFile(QDir::temp().filePath(QStringLiteral("missing")));
        QVERIFY(QNetWorkProcess::systemUuid().isEmpty());
    }
};

KM_TEST_MAIN(TestUpdateClient)
#include "tst_updateclient.moc"
