/*
 * Checks the host manifests of the build, then runs a real headless Chromium that starts the host
 * through a probe extension. The second test writes settings and a mailbox message, registers the
 * host with a copied registrar, and starts the browser with a pair of pipes for its debugging
 * protocol. Through that protocol it attaches to the extension's service worker and reads what the
 * worker received from the host. The order matters: settings, manifests and registration have to
 * be in place before the browser starts.
 */
#include "KmTestEnv.h"

#include "RnProductInfo.h"
#include "RnShareMessageMgr.h"
#include "RnSharedMessage.h"
#include "HostTestData.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

const QString kChromium = QStringLiteral("/usr/lib/chromium/chromium");
const QString kHostName = QStringLiteral("com.varnel.corvantahost");

// The browser's debugging protocol on the pipe pair it reads on descriptor 3
// and writes on descriptor 4: JSON messages ended by a NUL byte.
class DebugPipe
{
public:
    // Closes whichever ends are still open; -1 marks an end that was never opened or was already
    // closed by closeChildEnds().
    ~DebugPipe()
    {
        for (int fd : {m_toBrowser[0], m_toBrowser[1], m_fromBrowser[0], m_fromBrowser[1]})
            if (fd >= 0)
                ::close(fd);
    }

    // O_CLOEXEC keeps these descriptors from leaking into the browser; it gets only the copies
    // that placeInChild() makes, which do not carry the flag.
    bool open() { return ::pipe2(m_toBrowser, O_CLOEXEC) == 0 && ::pipe2(m_fromBrowser, O_CLOEXEC) == 0; }

    // In the child: its ends become descriptors 3 and 4.
    void placeInChild() const
    {
        // Copies at 10 or above come first, since a pipe end may itself be number 3 or 4. If the
        // write end were 3, the first dup2 would overwrite it before it was used; and dup2 of a
        // descriptor onto itself would leave close-on-exec set. This runs between fork and exec,
        // so it keeps to plain system calls.
        const int in = ::fcntl(m_toBrowser[0], F_DUPFD, 10);
        const int out = ::fcntl(m_fromBrowser[1], F_DUPFD, 10);
        ::dup2(in, 3);
        ::dup2(out, 4);
        ::close(in);
        ::close(out);
    }

    // The parent keeps only its own ends.
    void closeChildEnds()
    {
        ::close(m_toBrowser[0]);
        ::close(m_fromBrowser[1]);
        // Without this the destructor would close these numbers a second time, when they may
        // already belong to something else.
        m_toBrowser[0] = m_fromBrowser[1] = -1;
    }

    // Returns the id under which the reply will come, counting up from 1, or -1 when the pipe
    // cannot be written. A session id addresses one attached target; without it the command goes
    // to the browser itself.
    int send(const QString &method, const QJsonObject &params = {}, const QString &session = {})
    {
        QJsonObject message{{"id", ++m_id}, {"method", method}, {"params", params}};
        if (!session.isEmpty())
            message.insert("sessionId", session);
        // The NUL ends the message, so it has to be part of the bytes that are written.
        const QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
        qsizetype done = 0;
        // A pipe may take only part of a long message, so the loop goes on from the first
        // unwritten byte; a signal that interrupts the write is no failure.
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_toBrowser[1], bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return -1;
            done += n;
        }
        return m_id;
    }

    // The next message, or an empty object when none came in time.
    QJsonObject next(QDeadlineTimer deadline)
    {
        // Messages already in the buffer are handed out before the pipe is touched. One read may
        // bring several messages or a part of one, so the loop reads on until a NUL is found and
        // leaves what follows it for the next call.
        for (;;) {
            const int end = m_buffer.indexOf('\0');
            if (end >= 0) {
                const QByteArray one = m_buffer.left(end);
                m_buffer.remove(0, end + 1);
                return QJsonDocument::fromJson(one).object();
            }
            pollfd p{m_fromBrowser[0], POLLIN, 0};
            // An expired deadline gives a wait of 0, which still picks up data that is already
            // there.
            const int wait = int(qMax<qint64>(0, deadline.remainingTime()));
            if (::poll(&p, 1, wait) <= 0)
                return {};
            char chunk[65536];
            const ssize_t n = ::read(m_fromBrowser[0], chunk, sizeof(chunk));
            // 0 means the browser has closed its end; the caller sees the same empty object as on
            // a timeout.
            if (n <= 0)
                return {};
            m_buffer.append(chunk, int(n));
        }
    }

    // Sends a command and reads until the message with its id arrives, for at most 20 seconds; an
    // empty object means no reply. Other messages read on the way are kept in m_events, so that an
    // event sent before the reply is not lost.
    QJsonObject call(const QString &method, const QJsonObject &params = {}, const QString &session = {})
    {
        const int id = send(method, params, session);
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            const QJsonObject m = next(deadline);
            if (m.isEmpty())
                break;
            // Events carry no id and give 0 here, which no command uses because ids start at 1.
            if (m.value("id").toInt() == id)
                return m;
            m_events.append(m);
        }
        return {};
    }

    // Hands over the kept messages and empties the store, so each is seen once.
    QList<QJsonObject> takeEvents()
    {
        QList<QJsonObject> out;
        out.swap(m_events);
        return out;
    }

private:
    int m_toBrowser[2] = {-1, -1};
    int m_fromBrowser[2] = {-1, -1};
    int m_id = 0;
    // Bytes read from the browser that next() has not yet handed out.
    QByteArray m_buffer;
    QList<QJsonObject> m_events;
};

// Chromium's extension id: the first 16 bytes of the key's SHA-256, as
// letters a to p.
QString extensionId(const QByteArray &publicKeyBase64)
{
    // 32 hex digits are 16 bytes. Each digit becomes the letter that many places after a: the byte
    // 3c gives 3 and 12, so "dm".
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromBase64(publicKeyBase64),
                                                     QCryptographicHash::Sha256).toHex().left(32);
    QString id;
    for (char c : hash)
        id.append(QChar('a' + QByteArray(1, c).toInt(nullptr, 16)));
    return id;
}

// A short write counts as failure too, not only a file that cannot be opened.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

class TestHostBrowser : public QObject
{
    Q_OBJECT

private slots:
    void buildManifests();
    void chromiumTalksToTheHost();
};

// Reads both manifests from the build folder and checks that they name the host and point to the
// built, executable program. Chromium browsers list their extensions under allowed_origins and
// Firefox under allowed_extensions, so each file must have its own key and must not have the
// other.
void TestHostBrowser::buildManifests()
{
    const QString host = KmTest::binaryPath(QStringLiteral("RnChromeHostApp"));
    for (const char *name : {"RnChromeHost.json", "RnChromeHost_Firefox.json"}) {
        QFile file(KmTest::binaryPath(QString::fromLatin1(name)));
        QVERIFY2(file.open(QIODevice::ReadOnly), name);
        QJsonParseError error;
        const QJsonObject manifest = QJsonDocument::fromJson(file.readAll(), &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(manifest.value("name").toString(), kHostName);
        QVERIFY(!manifest.value("description").toString().isEmpty());
        QCOMPARE(manifest.value("type").toString(), QStringLiteral("stdio"));
        QCOMPARE(manifest.value("path").toString(), QFileInfo(host).absoluteFilePath());
        QVERIFY(QFileInfo(manifest.value("path").toString()).isExecutable());
        const bool firefox = QByteArray(name).contains("Firefox");
        const QJsonValue ids = manifest.value(firefox ? "allowed_extensions" : "allowed_origins");
        QVERIFY(ids.isArray());
        QVERIFY(!manifest.contains(firefox ? "allowed_origins" : "allowed_extensions"));
        const QString chromeId = RnProductInfo::chromeExtensionId();
        // A build without a Chrome extension id has no origin to look for, so this check is left
        // out then.
        if (!firefox && !chromeId.isEmpty())
            QVERIFY(ids.toArray().contains(QStringLiteral("chrome-extension://%1/").arg(chromeId)));
    }
}

void TestHostBrowser::chromiumTalksToTheHost()
{
    // A missing browser fails the test instead of skipping it.
    QVERIFY2(QFileInfo(kChromium).isExecutable(), "chromium is not installed (scripts/setup installs it)");
    const QString root = KmTest::rootDir();

    // What the host will read: the settings and a running main program.
    QVERIFY(HostTestData::writeSettings(RnProductInfo::configFilePath()));
    // Written before the browser starts, so the host finds the message at its first look; the
    // expected answer is the one for a running main program.
    RnShareMessageMgr mailbox(QStringLiteral("RnChromeHostApp"), 4096);
    QVERIFY(mailbox.writeMessage(RnSharedMessage(RnMessageStatus), false));

    // The probe extension and its fixed id.
    const QString extensionDir = QStringLiteral(KM_PROBE_EXTENSION_DIR);
    QFile extensionManifest(extensionDir + QStringLiteral("/manifest.json"));
    QVERIFY(extensionManifest.open(QIODevice::ReadOnly));
    // Chromium derives the id from the manifest's key, so the same key gives the same id wherever
    // the folder lies. The id is needed for the allowed origin, the worker's address and the
    // preferences check at the end.
    const QString id = extensionId(QJsonDocument::fromJson(extensionManifest.readAll())
                                       .object().value("key").toString().toLatin1());
    QCOMPARE(id.size(), 32);

    // The program as installed: the main program's detection and
    // registration, and beside it the build's manifests; the one for the
    // Chromium browsers also admits the probe.
    const QString install = root + QStringLiteral("/install");
    QVERIFY(QDir().mkpath(install));
    const QString registrar = install + QStringLiteral("/km_browser_register");
    QVERIFY(QFile::copy(KmTest::binaryPath(QStringLiteral("km_browser_register")), registrar));
    QFile::setPermissions(registrar, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile built(KmTest::binaryPath(QStringLiteral("RnChromeHost.json")));
    QVERIFY(built.open(QIODevice::ReadOnly));
    QJsonObject hostManifest = QJsonDocument::fromJson(built.readAll()).object();
    QJsonArray origins = hostManifest.value("allowed_origins").toArray();
    // Chromium refuses to start a host for an extension whose origin is not listed; the origins of
    // the build stay in the list.
    origins.append(QStringLiteral("chrome-extension://%1/").arg(id));
    hostManifest.insert("allowed_origins", origins);
    const QString manifestPath = install + QStringLiteral("/RnChromeHost.json");
    QVERIFY(writeFile(manifestPath, QJsonDocument(hostManifest).toJson()));
    QVERIFY(QFile::copy(KmTest::binaryPath(QStringLiteral("RnChromeHost_Firefox.json")),
                        install + QStringLiteral("/RnChromeHost_Firefox.json")));

    // It finds the system's Chromium by its desktop entry and registers the
    // host where Chromium looks for it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment registrarEnv = env;
    // Limits the search for desktop entries to the system's folder, so entries elsewhere on the
    // machine do not change the result.
    registrarEnv.insert("XDG_DATA_DIRS", "/usr/share");
    registrarEnv.insert("LD_LIBRARY_PATH", QStringLiteral(KM_LIBRARY_DIR));
    QProcess registration;
    registration.setProcessEnvironment(registrarEnv);
    registration.start(registrar, {});
    QVERIFY(registration.waitForFinished(30000));
    // Each output line is a browser type and 1 or 0 for the extension, so "0 0" below is type 0
    // without it.
    QCOMPARE(registration.exitCode(), 0);
    const QStringList detected = QString::fromUtf8(registration.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QVERIFY2(detected.contains(QStringLiteral("0 0")), qPrintable(detected.join(" | "))); // Chrome type, no extension yet
    // Both child environments are copies of this process's, so the registrar and Chromium see the
    // same configuration folder.
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString entry = config + QStringLiteral("/chromium/NativeMessagingHosts/") + kHostName + QStringLiteral(".json");
    // The entry has to be a link to the manifest beside the registrar, the very file to which the
    // probe's origin was added.
    QVERIFY(QFileInfo(entry).isSymLink());
    QCOMPARE(QFileInfo(entry).symLinkTarget(), manifestPath);

    // Chromium runs as this user with the profile folder it uses outside
    // headless mode (headless mode picks a folder of its own); the host it
    // starts shares this test's home, registry and mailbox.
    env.remove("DISPLAY");
    const QString profile = config + QStringLiteral("/chromium");

    // The resolver rule and the proxy keep the browser off the network, and the basic password
    // store keeps it from asking for a desktop keyring. With the debugging pipe switch Chromium
    // talks on descriptors 3 and 4, which placeInChild() sets up.
    QStringList arguments{"--headless",
                          "--user-data-dir=" + profile,
                          "--load-extension=" + extensionDir,
                          "--disable-gpu",
                          "--no-first-run",
                          "--no-default-browser-check",
                          "--disable-background-networking",
                          "--disable-component-update",
                          "--disable-sync",
                          "--password-store=basic",
                          "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE localhost",
                          "--proxy-server=127.0.0.1:9",
                          "--remote-debugging-pipe",
                          "about:blank"};
    // Chromium does not run as root with its sandbox on.
    if (::geteuid() == 0)
        arguments.prepend("--no-sandbox");

    DebugPipe pipe;
    QVERIFY(pipe.open());
    QProcess browser;
    browser.setProcessEnvironment(env);
    browser.setProgram(kChromium);
    browser.setArguments(arguments);
    browser.setStandardOutputFile(root + QStringLiteral("/chromium-out.log"));
    browser.setStandardErrorFile(root + QStringLiteral("/chromium-err.log"));
    browser.setChildProcessModifier([&pipe]() { pipe.placeInChild(); });
    browser.start();
    QVERIFY(browser.waitForStarted(20000));
    // Comes after the start because the child needs those ends. If this process kept the browser's
    // write end open, next() would not see the end of the stream when the browser exits.
    pipe.closeChildEnds();
    // A failed check leaves the function early, and this then ends the browser, by force after 10
    // seconds. The guard is declared after the pipe and the process, so it runs while both still
    // exist.
    auto stopBrowser = qScopeGuard([&]() {
        pipe.send("Browser.close");
        if (!browser.waitForFinished(10000)) {
            browser.kill();
            browser.waitForFinished(5000);
        }
    });

    // Find the probe's service worker and attach to it.
    QVERIFY(!pipe.call("Target.setDiscoverTargets", {{"discover", true}}).isEmpty());
    const QString workerUrl = QStringLiteral("chrome-extension://%1/worker.js").arg(id);
    QString targetId;
    QDeadlineTimer deadline(30000);
    while (targetId.isEmpty() && !deadline.hasExpired()) {
        QList<QJsonObject> events = pipe.takeEvents();
        // Half a second at a time, so the 30-second deadline is checked again even when no event
        // comes.
        const QJsonObject more = pipe.next(QDeadlineTimer(500));
        if (!more.isEmpty())
            events.append(more);
        for (const QJsonObject &e : events) {
            const QJsonObject info = e.value("params").toObject().value("targetInfo").toObject();
            if (info.value("type").toString() == "service_worker" && info.value("url").toString() == workerUrl)
                targetId = info.value("targetId").toString();
        }
    }
    QVERIFY2(!targetId.isEmpty(), "the probe's service worker did not start");
    // With flatten, commands to the worker travel on this same pipe and are told apart by the
    // session id in the message.
    const QJsonObject attached = pipe.call("Target.attachToTarget", {{"targetId", targetId}, {"flatten", true}});
    const QString session = attached.value("result").toObject().value("sessionId").toString();
    QVERIFY(!session.isEmpty());

    // Asks the worker for its state and the messages it has received. The worker returns them as a
    // JSON string, found under result.result.value of the reply, which is parsed once more here;
    // without a reply the object is empty.
    auto received = [&]() {
        const QJsonObject r = pipe.call("Runtime.evaluate",
                                        {{"expression", "JSON.stringify({state: self.state, received: self.received})"},
                                         {"returnByValue", true}},
                                        session);
        return QJsonDocument::fromJson(
                   r.value("result").toObject().value("result").toObject().value("value").toString().toUtf8())
            .object();
    };
    // Asks again every 200 ms until count messages are there or 30 seconds have passed. It returns
    // the last look in both cases, so callers have to check the number themselves.
    auto waitForMessages = [&](int count) {
        QJsonObject seen;
        QDeadlineTimer until(30000);
        while (!until.hasExpired()) {
            seen = received();
            if (seen.value("received").toArray().size() >= count)
                break;
            QThread::msleep(200);
        }
        return seen;
    };

    QJsonObject seen = waitForMessages(1);
    QJsonArray messages = seen.value("received").toArray();
    // On failure the worker's own state text is printed, which tells how far the connection came.
    QVERIFY2(!messages.isEmpty(), qPrintable(seen.value("state").toString()));
    const QJsonObject allInfo = messages.first().toObject();
    QCOMPARE(allInfo, HostTestData::expectedAllInfo());
    QVERIFY(RnProductInfo::chromeConnected());

    // A change announced by the main program reaches the extension.
    QVERIFY(mailbox.writeMessage(RnSharedMessage(RnMessageDisableWebBlock), false));
    seen = waitForMessages(2);
    messages = seen.value("received").toArray();
    // Exactly two: a repeated or additional message fails here.
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(1).toObject(),
             QJsonObject({{"type", "EnableChange"}, {"enable", false}}));
    QCOMPARE(seen.value("state").toString(), QStringLiteral("connected"));

    // Where Chromium records an installed extension, which the program's
    // extension test reads: a MAC named by the id under
    // protection.macs.extensions.settings of the profile's preferences.
    stopBrowser.dismiss();
    // The files are read only after the process has ended, so what Chromium writes on shutdown is
    // in them. The guard is dismissed first so that it does not send the command again.
    pipe.send("Browser.close");
    QVERIFY(browser.waitForFinished(20000));
    bool recorded = false;
    // Either file may hold the record and either may be absent; one hit is enough.
    for (const char *name : {"Secure Preferences", "Preferences"}) {
        QFile file(profile + QStringLiteral("/Default/") + QString::fromLatin1(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject macs = QJsonDocument::fromJson(file.readAll())
                                     .object().value("protection").toObject().value("macs").toObject();
        recorded = recorded || macs.value("extensions").toObject().value("settings").toObject().contains(id);
    }
    QVERIFY(recorded);
}

KM_TEST_MAIN_CORE(TestHostBrowser)
#include "tst_hostbrowser.moc"
