/*
 * Tests product data, crash reporting and the update check against a small HTTP server on the
 * local machine. Log lines and presented messages are caught in lists that the tests compare, and
 * a real crash is made in a child process. The updates service is one shared object that keeps its
 * endpoint and product data from test to test, so each test sets what it depends on. Network
 * results arrive through the event loop, which is why they are awaited with the QTRY macros.
 */
#include "IKmLogConfig.h"
#include "IKmProductMeta.h"
#include "IKmSentryService.h"
#include "IKmUpdatesService.h"
#include "KmTestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

#include <mutex>

namespace {

// Answers every request with one fixed body and keeps what it received.
class TinyHttpServer : public QObject
{
public:
    explicit TinyHttpServer(QByteArray body) : m_body(std::move(body))
    {
        // Port 0 lets the system pick a free port, which url() then reads back.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // A request may arrive in several pieces, so the bytes are gathered per socket
                    // until it is complete.
                    m_buffer[s] += s->readAll();
                    const QByteArray &in = m_buffer[s];
                    const int headerEnd = in.indexOf("\r\n\r\n");
                    if (headerEnd < 0)
                        return;
                    int length = 0;
                    // Splitting at the line feed leaves a carriage return at the end, which
                    // trimmed() removes. The header name with its colon is 15 characters long.
                    // Without such a header the length stays 0, as for a GET.
                    for (const QByteArray &line : in.left(headerEnd).split('\n'))
                        if (line.toLower().startsWith("content-length:"))
                            length = line.mid(15).trimmed().toInt();
                    // The 4 is the blank line that ends the header. With headerEnd at 100 and a
                    // body of 25 bytes, the request is complete at 129 bytes.
                    if (in.size() < headerEnd + 4 + length)
                        return;
                    // Stored only when complete, so a test that sees an entry can compare its end
                    // as well as its start.
                    requests << in;
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                             + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/check").arg(m_server.serverPort()); }
    QList<QByteArray> requests;

private:
    QTcpServer m_server;
    QByteArray m_body;
    QHash<QTcpSocket *, QByteArray> m_buffer;
};

} // namespace

// Holds what the services report during a test: m_log from the log sink and m_shown from the
// update presenter. Both hooks are installed once, before the first test, and stay in place for
// all of them.
class TestBaseService : public QObject
{
    Q_OBJECT
private:
    QStringList m_log;
    // Guards m_log where the sink appends to it.
    std::mutex m_logMutex;
    QStringList m_shown;

    QString logDir() const { return QDir::home().filePath("logs"); }

private slots:
    void initTestCase()
    {
        IKmLogConfig::InitializeLogConfig(logDir().toStdString(), false);
        IKmLogConfig::SetSink([this](const std::string &l) {
            std::lock_guard<std::mutex> lock(m_logMutex);
            m_log << QString::fromStdString(l);
        });
        IKmUpdatesService::Shared()->SetPresenter([this](const QString &, const QString &text) { m_shown << text; });
    }
    // Runs before each test and each data row, so the lists hold only what the current one caused.
    void init()
    {
        m_log.clear();
        m_shown.clear();
    }

    void productMeta()
    {
        auto meta = IKmProductMeta::MallocProductMeta("74");
        meta->SetVersion("3.8.1");
        meta->SetCompany("Varnel");
        QCOMPARE(QString::fromStdString(meta->ProductId()), QStringLiteral("74"));
        QCOMPARE(QString::fromStdString(meta->Version()), QStringLiteral("3.8.1"));
        QCOMPARE(QString::fromStdString(meta->Company()), QStringLiteral("Varnel"));
    }

    // Without an endpoint the start returns false, yet the service counts as started and has a
    // path for a crash report inside the log folder.
    void sentryWithoutEndpointSendsNothing()
    {
        QVERIFY(!IKmSentryService::StartSentryWith(""));
        QVERIFY(IKmSentryService::IsStarted());
        QVERIFY(m_log.join('\n').contains("no endpoint"));
        QVERIFY(QString::fromStdString(IKmSentryService::CrashReportPath()).startsWith(logDir()));
        IKmSentryService::EndSentry();
        // The second call checks that ending twice does no harm.
        IKmSentryService::EndSentry();
        QVERIFY(!IKmSentryService::IsStarted());
    }

    // The crash has to happen in another process, as abort() would end the test run too. The child
    // prints the path of its report before it crashes, and the test reads the file from there.
    void crashWritesReport()
    {
        QProcess child;
        const QString crashDir = QDir::home().filePath("crashlogs");
        child.start(KmTest::binaryPath("km_crasher"), {crashDir});
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QString report = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
        QVERIFY(report.startsWith(crashDir));
        QFile f(report);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        // Signal 6 is SIGABRT, raised by the child's abort().
        QVERIFY(text.startsWith("crash report\nsignal: 6\n"));
        QVERIFY(text.contains("stack:"));
    }

    // Plants a report as if left by an earlier run, then starts the service with an endpoint. The
    // report must be posted as it is and renamed with the suffix .sent, so that it no longer
    // counts as pending.
    void pendingReportsGoToEndpointWhichIsNeverLogged()
    {
        QDir().mkpath(logDir());
        const QString old = QDir(logDir()).filePath("crash-20260101-000000-1.txt");
        QFile f(old);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("crash report\nsignal: 11\n");
        f.close();
        TinyHttpServer server("{}");
        // Puts a key in the user part of the address, so the last check can search the log for it.
        const QString endpoint = server.url().replace("http://", "http://secretkey@");
        QVERIFY(!IKmSentryService::StartSentryWith(endpoint.toStdString()));
        QTRY_COMPARE(server.requests.size(), 1);
        QVERIFY(server.requests[0].startsWith("POST /check"));
        QVERIFY(server.requests[0].endsWith("crash report\nsignal: 11\n"));
        // The rename may come after the server has seen the request, so it is awaited too.
        QTRY_VERIFY(QFile::exists(old + ".sent"));
        QVERIFY(!QFile::exists(old));
        IKmSentryService::EndSentry();
        std::lock_guard<std::mutex> lock(m_logMutex);
        QVERIFY(!m_log.join('\n').contains("secretkey"));
    }

    void updateCheck_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("version");
        // Versions must be compared number by number: as text, 3.10.0 would sort before 3.8.1. In
        // the other rows, where no newer version is found, the reported version is the program's
        // own.
        QTest::newRow("newer") << QByteArray("{\"version\":\"3.10.0\"}") << int(IKmUpdatesService::NewerAvailable)
                               << "3.10.0";
        QTest::newRow("same") << QByteArray("{\"version\":\"3.8.1\"}") << int(IKmUpdatesService::UpToDate) << "3.8.1";
        QTest::newRow("older") << QByteArray("{\"version\":\"3.2\"}") << int(IKmUpdatesService::UpToDate) << "3.8.1";
        QTest::newRow("garbage") << QByteArray("<html>") << int(IKmUpdatesService::Failed) << "3.8.1";
    }
    void updateCheck()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, result);
        QFETCH(QString, version);
        TinyHttpServer server(answer);
        auto *service = IKmUpdatesService::Shared();
        service->SetEndpoint(server.url().toStdString());
        auto meta = IKmProductMeta::MallocProductMeta("74");
        meta->SetVersion("3.8.1");
        meta->SetCompany("Varnel");
        service->SetProductMeta(meta, false);
        // The spy is made before the check starts, so it cannot miss the signal.
        QSignalSpy spy(service, &IKmUpdatesService::checkFinished);
        service->CheckForUpdatesManually(nullptr);
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].toInt(), result);
        QCOMPARE(spy[0][1].toString(), version);
        QCOMPARE(server.requests.size(), 1);
        // The space at the end closes the request target, so a further parameter after the company
        // would fail the test.
        QVERIFY(server.requests[0].startsWith("GET /check?product=74&version=3.8.1&company=Varnel "));
        // A manual check presents its result in every case, even when up to date or failed, and
        // exactly once.
        QCOMPARE(m_shown, QStringList{IKmUpdatesService::resultText(IKmUpdatesService::Result(result), version)});
    }

    void quietStartUpCheckSpeaksOnlyOfNewerVersions()
    {
        TinyHttpServer server("{\"version\":\"3.8.1\"}");
        auto *service = IKmUpdatesService::Shared();
        service->SetEndpoint(server.url().toStdString());
        auto meta = IKmProductMeta::MallocProductMeta("74");
        meta->SetVersion("3.8.1");
        QSignalSpy spy(service, &IKmUpdatesService::checkFinished);
        // True asks for the start-up check. It finds the same version and so must finish without
        // presenting anything.
        service->SetProductMeta(meta, true);
        QCOMPARE(spy.size(), 0); // nothing happens before the event loop runs
        QTRY_COMPARE(spy.size(), 1);
        QVERIFY(m_shown.isEmpty());
        service->SetProductMeta(meta, false);
        // Gives a check that was wrongly started time to finish; the count must stay at 1.
        QTest::qWait(50);
        QCOMPARE(spy.size(), 1);
    }

    void noEndpointMakesNoRequest()
    {
        auto *service = IKmUpdatesService::Shared();
        // Clears the address that earlier tests left in the shared service.
        service->SetEndpoint("");
        QSignalSpy spy(service, &IKmUpdatesService::checkFinished);
        service->CheckForUpdatesManually(nullptr);
        // Compared without waiting: with no endpoint the signal comes during the call itself.
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy[0][0].toInt(), int(IKmUpdatesService::NotConfigured));
        QCOMPARE(m_shown.size(), 1);
    }
};

KM_TEST_MAIN(TestBaseService)
#include "tst_baseservice.moc"
