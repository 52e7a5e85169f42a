/*
 * Starts the real host as a child process, writes framed messages to its input and checks what
 * comes back. The evidence is the answer frames, the browser marks in RnUserDataMgr, the log files
 * and the exit code. Most cases are rows of one table, which protocol() plays through the same
 * steps: clear the marks, start, write, hold the host at a chosen message, read the marks, release
 * it and wait for its end. The other tests cover what that table cannot express, such as repeated
 * runs, a closed output, a damaged settings file and file modes.
 */
#include "HostPipe.h"
#include "KmTestEnv.h"
#include "KmTestRecord.h"

#include "RnProductInfo.h"
#include "RnUserDataMgr.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

// The quotes belong to the message: each payload is a JSON text, here a plain string.
// HostPipe::frame puts the count in front.
const QByteArray kGetAllInfo = "\"#@getAllInfo\"";
const QString kChromeOrigin = QStringLiteral("chrome-extension://abcdefghijklmnopabcdefghijklmnop/");

// clearMarks removes exactly these names. A mark that rows check but that is absent here would
// keep its value from the row before.
const char *const kMarks[] = {"cmct", "edct", "opct", "brct", "ffct"};

// "cmct=1 brct=0 edct=-": true, false, never written.
bool marksMatch(const QString &expected, QString *actual)
{
    const RnUserDataMgr &store = RnUserDataMgr::instance();
    // Rewritten on each call, so after polling it holds the state seen last, ready for the failure
    // message.
    actual->clear();
    bool ok = true;
    // For "cmct=1 brct=0" the parts are two, each cut at the equals sign into name and wanted
    // value. An empty expectation has no parts and matches.
    for (const QString &part : expected.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString name = part.section(QLatin1Char('='), 0, 0);
        const QString want = part.section(QLatin1Char('='), 1, 1);
        // The key is tested before its value, because a mark that was never written and one set to
        // false are different results here.
        const QString have = !store.containsKey(name) ? QStringLiteral("-")
                             : store.boolValue(name)   ? QStringLiteral("1")
                                                       : QStringLiteral("0");
        actual->append(name + QLatin1Char('=') + have + QLatin1Char(' '));
        // There is no early return on a mismatch, so the text in actual covers every mark asked
        // for.
        ok = ok && have == want;
    }
    return ok;
}

QString readRunLog(const QString &logDir, const QString &prefix)
{
    const QStringList files = QDir(logDir).entryList({prefix + QLatin1Char('*')}, QDir::Files);
    // Anything but exactly one matching file yields a short text in place of the log. The caller's
    // search for its lines then fails and prints that text as the reason.
    if (files.size() != 1)
        return QStringLiteral("<%1 run logs named %2*>").arg(files.size()).arg(prefix);
    QFile file(QDir(logDir).filePath(files.first()));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestHostPipe : public QObject
{
    Q_OBJECT

private:
    // Raised before use, so the first home is run1 and no two calls share one. A test that needs
    // two runs in the same home calls runEnvironment once and reuses the result.
    int m_run = 0;

    // Each run gets its own home, so its logs and settings stand apart; the
    // registry and the mailbox are this process's.
    QProcessEnvironment runEnvironment(QString *dataDir)
    {
        const QString home = KmTest::rootDir() + QStringLiteral("/run%1").arg(++m_run);
        *dataDir = home + QStringLiteral("/.local/share");
        QDir().mkpath(*dataDir);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both variables are set because, by the XDG rules, an inherited XDG_DATA_HOME would take
        // precedence over HOME and lead the host to the real user's data.
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), *dataDir);
        return env;
    }

    // Marks outlive the run that wrote them: at its end a host leaves them at 0 and does not
    // remove them. Without this, a row that expects "-" would see the 0 of an earlier row.
    void clearMarks()
    {
        for (const char *name : kMarks)
            RnUserDataMgr::instance().removeKey(QString::fromLatin1(name));
    }

private slots:
    void protocol_data();
    void protocol();
    void startStampAppends();
    void closedOutputDoesNotEndTheHost();
    void damagedSettingsGiveTheDefaults();
    void logsAreTheUsersAlone();
};

// Each row gives its values in the order of the columns below. types lists the type of every
// answer in order, runLog is the start of the run log's name, empty when none may exist, and
// logLines are lines the log must contain in whatever order.
void TestHostPipe::protocol_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("closeInput");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QString>("marksWhileRunning");
    QTest::addColumn<QString>("marksAtEnd");
    QTest::addColumn<QString>("runLog");
    QTest::addColumn<QStringList>("logLines");
    // The marks while running are read while the host pauses after this
    // message (1 the first); 0: not read.
    QTest::addColumn<int>("heldAt");

    const QString untouched = QStringLiteral("cmct=- edct=- opct=- brct=- ffct=-");
    const QString firefoxManifest = KmTest::binaryPath(QStringLiteral("RnChromeHost_Firefox.json"));

    QTest::newRow("input closed at once")
        << QStringList() << QByteArray() << true << QStringList() << QString() << untouched << "test"
        << QStringList{"info: start listeing", "info: plug close", "info: will close...", "info: 3", "info: -1"} << 0;

    // The second request stands behind the zero count and must stay unanswered, hence a single
    // AllInfo.
    QTest::newRow("count 0 ends the input")
        << QStringList{kChromeOrigin} << HostPipe::frame(kGetAllInfo) + HostPipe::frameOfCount(0) + HostPipe::frame(kGetAllInfo)
        << false << QStringList{"AllInfo"} << "cmct=1" << "cmct=0 brct=-" << "chrome"
        << QStringList{"info: browser Chrome", "info: plug close", "info: -1"} << 1;

    // The request after the quit message must get no answer either, and the mark has to be cleared
    // on this way out as well.
    QTest::newRow("quit, countdown, mark cleared")
        << QStringList{kChromeOrigin} << HostPipe::frame(kGetAllInfo) + HostPipe::frame("\"@#quit\"") + HostPipe::frame(kGetAllInfo)
        << false << QStringList{"AllInfo"} << "cmct=1" << "cmct=0" << "chrome"
        << QStringList{"Message: \"@#quit\"", "info: plug command exit", "info: will close...", "info: -1"} << 1;

    // Brave comes on top of Chrome: both marks are 1 while running and both are cleared at the
    // end. The run log keeps the name it was opened with.
    QTest::newRow("Brave after the first request")
        << QStringList{kChromeOrigin} << HostPipe::frame(kGetAllInfo) + HostPipe::frame("\"#@Brave\"")
        << true << QStringList{"AllInfo"} << "cmct=1 brct=1" << "cmct=0 brct=0 edct=-" << "chrome"
        << QStringList{"info: browser Chrome", "info: browser Brave"} << 2;

    // With the order reversed, the later Chrome request is logged as a message but writes no mark,
    // and the run log is named after Brave.
    QTest::newRow("Chrome request ignored while Brave")
        << QStringList{kChromeOrigin} << HostPipe::frame("\"#@Brave\"") + HostPipe::frame("\"#@Chrome\"")
        << true << QStringList() << "brct=1" << "brct=0 cmct=-" << "brave"
        << QStringList{"info: browser Brave", "Message: \"#@Chrome\""} << 2;

    // Naming the browser brings no answer of its own: two messages, one AllInfo.
    QTest::newRow("Chrome request identifies")
        << QStringList{kChromeOrigin} << HostPipe::frame("\"#@Chrome\"") + HostPipe::frame(kGetAllInfo)
        << true << QStringList{"AllInfo"} << "cmct=1" << "cmct=0 brct=-" << "chrome"
        << QStringList{"info: browser Chrome"} << 2;

    QTest::newRow("Firefox manifest path")
        << QStringList{firefoxManifest, "corvanta@addon"} << HostPipe::frame("\"hello\"") + HostPipe::frame(kGetAllInfo)
        << true << QStringList{"AllInfo"} << "ffct=1 cmct=-" << "ffct=0 cmct=-" << "firefox"
        << QStringList{"info: browser FireFox", "Message: \"hello\""} << 2;

    const QString linkDir = KmTest::rootDir() + QStringLiteral("/links");
    // The folder has to exist first, as QFile::link does not create it. The link's own name says
    // nothing of Firefox, only its target does, so the host has to look behind the link.
    QDir().mkpath(linkDir);
    const QString link = linkDir + QStringLiteral("/com.varnel.corvantahost.json");
    QFile::link(firefoxManifest, link);
    QTest::newRow("Firefox through a link named after the host")
        << QStringList{link, "corvanta@addon"} << HostPipe::frame(kGetAllInfo) << true << QStringList{"AllInfo"}
        << "ffct=1 cmct=-" << "ffct=0" << "firefox" << QStringList{"info: browser FireFox"} << 1;

    // Unlike under Chrome, the Brave message must leave its mark unwritten when the start argument
    // has already named Firefox.
    QTest::newRow("Brave ignored by a host Firefox started")
        << QStringList{firefoxManifest, "corvanta@addon"} << HostPipe::frame(kGetAllInfo) + HostPipe::frame("\"#@Brave\"")
        << true << QStringList{"AllInfo"} << "ffct=1 brct=- cmct=-" << "ffct=0 brct=-" << "firefox"
        << QStringList{"info: browser FireFox"} << 2;

    // The large frame holds 1048576 + 1 bytes. The host has to read past all of them, or the x
    // bytes would be taken for the next count. heldAt is 2 for three frames because the skipped
    // one brings no pause: the answer to the third must be out while the host is held.
    QTest::newRow("oversized frame skipped")
        << QStringList{kChromeOrigin}
        << HostPipe::frame("\"#@Chrome\"") + HostPipe::frame(QByteArray((1 << 20) + 1, 'x')) + HostPipe::frame(kGetAllInfo)
        << true << QStringList{"AllInfo"} << "cmct=1" << "cmct=0" << "chrome"
        << QStringList{"info: message of 1048577 bytes skipped"} << 2;

    // The Chrome origin alone does not settle the browser: after a message that is no command, all
    // marks are unwritten and no run log exists.
    QTest::newRow("unknown message only logged")
        << QStringList{kChromeOrigin} << HostPipe::frame("\"what\"") << true << QStringList() << QString()
        << untouched << "" << QStringList() << 0;

    // The window's warnings of the offscreen platform stay off the stream.
    QTest::newRow("debug window shown, output stays frames")
        << QStringList{kChromeOrigin} << HostPipe::frame("\"#@Chrome\"") + HostPipe::frame("\"@#show\"") + HostPipe::frame(kGetAllInfo)
        << true << QStringList{"AllInfo"} << "cmct=1" << "cmct=0" << "chrome" << QStringList{"Message: \"@#show\""} << 3;

    // The count promises 40 bytes and only 3 follow. The host must take this as the end of input,
    // drop the fragment and still clear its mark.
    QTest::newRow("input ends inside a message")
        << QStringList{kChromeOrigin} << HostPipe::frame(kGetAllInfo) + HostPipe::frameOfCount(40) + "\"#@"
        << true << QStringList{"AllInfo"} << "cmct=1" << "cmct=0" << "chrome" << QStringList{"info: plug close"} << 1;

    const QString edgeId = RnProductInfo::edgeExtensionId();
    // These rows depend on a configured id. In both, the start argument names Edge, so cmct stays
    // unwritten in the first and the Brave message has no effect in the second.
    if (!edgeId.isEmpty()) {
        QTest::newRow("Edge marks on the first message")
            << QStringList{QStringLiteral("chrome-extension://%1/").arg(edgeId)}
            << HostPipe::frame("\"x\"") + HostPipe::frame(kGetAllInfo) << true << QStringList{"AllInfo"}
            << "edct=1 cmct=-" << "edct=0 cmct=-" << "edge" << QStringList{"info: browser Edge"} << 2;
        QTest::newRow("Brave ignored by a host Edge started")
            << QStringList{QStringLiteral("chrome-extension://%1/").arg(edgeId)}
            << HostPipe::frame(kGetAllInfo) + HostPipe::frame("\"#@Brave\"") << true << QStringList{"AllInfo"}
            << "edct=1 brct=-" << "edct=0 brct=-" << "edge" << QStringList{"info: browser Edge"} << 2;
    }
}

void TestHostPipe::protocol()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(bool, closeInput);
    QFETCH(QStringList, types);
    QFETCH(QString, marksWhileRunning);
    QFETCH(QString, marksAtEnd);
    QFETCH(QString, runLog);
    QFETCH(QStringList, logLines);
    QFETCH(int, heldAt);

    clearMarks();
    QString dataDir;
    HostPipe host;
    // The last argument turns the pauses on, and only for rows that look at the marks while the
    // host runs.
    QVERIFY(host.start(arguments, runEnvironment(&dataDir), heldAt > 0));
    host.write(input);
    if (closeInput)
        host.closeInput();

    // Releases the host from the pauses before the wanted one. With heldAt 3 it steps twice and
    // then waits in the third without letting go.
    for (int message = 1; message < heldAt; ++message)
        QVERIFY(host.step("pause"));
    if (heldAt > 0)
        QVERIFY(host.waitForWait("pause"));
    // The answers are awaited while the host is still held, so each row's heldAt must lie at or
    // after the message that brings its last answer.
    QVERIFY2(host.waitForFrames(types.size()), host.standardError().constData());
    QString actual;
    if (heldAt > 0) {
        // The host stays in this pause until told: the marks cannot move on.
        QTRY_VERIFY2_WITH_TIMEOUT(marksMatch(marksWhileRunning, &actual), qPrintable(actual), 10000);
        // Nothing steps the host after this, so run has to let it go on to its end.
        host.run("pause");
    }
    // For rows with closeInput set this is a second call. For the others the input stays open
    // until the host has been held and released.
    host.closeInput();
    QVERIFY(host.waitForEnd());
    QCOMPARE(host.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.process().exitCode(), 0);

    QStringList got;
    for (const QJsonDocument &doc : host.documents())
        got << doc.object().value(QStringLiteral("type")).toString();
    QCOMPARE(got, types);
    // Bytes left over here would be output that does not form a whole frame, such as a stray line
    // of text on the stream.
    QCOMPARE(host.pending(), QByteArray());
    QVERIFY2(marksMatch(marksAtEnd, &actual), qPrintable(actual));

    const QString logDir = dataDir + QStringLiteral("/Varnel Corvanta Log");
    QVERIFY(QFile::exists(logDir + QStringLiteral("/hr.log")));
    if (runLog.isEmpty()) {
        // Chrome that never named itself: nothing opened a run log.
        QCOMPARE(QDir(logDir).entryList(QDir::Files), QStringList{"hr.log"});
        return;
    }
    const QString log = readRunLog(logDir, runLog);
    // The newline is part of the search, so "info: 3" cannot be satisfied by a longer number that
    // begins with 3.
    for (const QString &line : logLines)
        QVERIFY2(log.contains(line + QLatin1Char('\n')), qPrintable(line + QStringLiteral(" not in:\n") + log));
}

// Both runs share one environment and so one log folder. Without appending, the second start would
// leave a single stamp.
void TestHostPipe::startStampAppends()
{
    QString dataDir;
    const QProcessEnvironment env = runEnvironment(&dataDir);
    for (int i = 0; i < 2; ++i) {
        HostPipe host;
        QVERIFY(host.start({kChromeOrigin}, env));
        host.closeInput();
        QVERIFY(host.waitForEnd());
    }
    QFile stamp(dataDir + QStringLiteral("/Varnel Corvanta Log/hr.log"));
    QVERIFY(stamp.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = stamp.readAll().split('\n');
    // In the pattern below the day may begin with a space, because ctime pads a one-digit day that
    // way.
    QCOMPARE(lines.size(), 3); // two stamps and the empty rest
    // The C ctime form: "Thu Dec 17 11:30:00 2026".
    QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}$"))
                 .match(QString::fromLatin1(lines.first()))
                 .hasMatch(),
             lines.first().constData());
}

// In the shell line $0 is the host's path and $@ its argument. true exits without reading, which
// closes the reading end of the pipe. PIPESTATUS is a bash feature, hence /bin/bash; a plain exit
// status would be that of true and hide how the host ended.
void TestHostPipe::closedOutputDoesNotEndTheHost()
{
    QString dataDir;
    HostPipe host;
    // The host's output goes to a reader that has already gone.
    QVERIFY(host.start({QStringLiteral("-c"), QStringLiteral("\"$0\" \"$@\" | true; exit \"${PIPESTATUS[0]}\""),
                        KmTest::binaryPath(QStringLiteral("RnChromeHostApp")), kChromeOrigin},
                       runEnvironment(&dataDir), false, QStringLiteral("/bin/bash")));
    // One request might not be enough: its answer can still land in the pipe's buffer before true
    // has exited.
    for (int i = 0; i < 3; ++i)
        host.send(kGetAllInfo);
    host.send("\"#@Brave\"");
    // The requests after the failed write are still handled.
    QTRY_VERIFY_WITH_TIMEOUT(RnUserDataMgr::instance().boolValue(QStringLiteral("brct")), 10000);
    // The input is closed only after the mark was seen, since the host clears its marks when it
    // ends.
    host.closeInput();
    QVERIFY(host.waitForEnd());
    // A host ended by SIGPIPE would show here as 128 + 13 = 141.
    QCOMPARE(host.process().exitCode(), 0);
}

void TestHostPipe::damagedSettingsGiveTheDefaults()
{
    QString dataDir;
    const QProcessEnvironment env = runEnvironment(&dataDir);
    // Plans sharing their bytes: read as it stands, 20^4 objects.
    const QByteArray damaged = kmAmplifiedSettingsRecord(20);
    const QString settings = dataDir + QStringLiteral("/dcev/ap.cfg");
    QVERIFY(QDir().mkpath(dataDir + QStringLiteral("/dcev")));
    QFile file(settings);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    // Closing puts the bytes on disk before the host starts and lets the same QFile be opened
    // again for reading at the end.
    file.close();

    HostPipe host;
    QVERIFY(host.start({kChromeOrigin}, env));
    host.send(kGetAllInfo);
    QVERIFY2(host.waitForFrames(1), host.standardError().constData());
    host.closeInput();
    QVERIFY(host.waitForEnd());
    // value(0) gives an empty document if no answer was parsed, so the comparison below fails with
    // a message and does not read past the list.
    const QJsonObject answer = host.documents().value(0).object();
    QCOMPARE(answer.value("type").toString(), QStringLiteral("AllInfo"));
    // The defaults: one whole-day schedule, no lists.
    const QJsonArray regular = answer.value("scheduleGroup").toArray();
    QCOMPARE(regular.size(), 1);
    QCOMPARE(regular.first().toObject().value("dayMask").toInt(), 127);
    QCOMPARE(answer.value("wList").toArray(), QJsonArray());
    // The host writes nothing beside or over the file.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), damaged);
    QCOMPARE(QDir(dataDir + QStringLiteral("/dcev")).entryList(QDir::Files), QStringList{"ap.cfg"});
}

// The start stamps and run logs name every blocked site: the user's alone,
// also where an older run left the folder and its files open to others.
void TestHostPipe::logsAreTheUsersAlone()
{
    QString dataDir;
    const QProcessEnvironment env = runEnvironment(&dataDir);
    const QString logDir = dataDir + QStringLiteral("/Varnel Corvanta Log");
    QVERIFY(QDir().mkpath(logDir));
    // The host appends to hr.log, but the older run log has a name this run does not use. Its mode
    // changes only if the host goes over the folder's files and not just over those it opens.
    for (const QString &name : {QStringLiteral("hr.log"), QStringLiteral("firefox2026-01-01__10_00_00")}) {
        QFile old(logDir + QLatin1Char('/') + name);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older run\n");
    }
    // The mask keeps the nine permission bits and drops the file type. A failed stat gives -1,
    // which equals no expected mode.
    const auto mode = [](const QString &path) {
        struct stat st = {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };
    // Set explicitly because the mode a new file gets depends on the umask, and under a strict one
    // the test would pass without the host doing anything.
    for (const QString &path : QDir(logDir).entryList(QDir::Files))
        ::chmod(QFile::encodeName(logDir + QLatin1Char('/') + path).constData(), 0644);
    ::chmod(QFile::encodeName(logDir).constData(), 0755);

    HostPipe host;
    // The manifest name alone is enough to open a Firefox run log: no message is sent, yet a third
    // file is expected below.
    QVERIFY(host.start({QStringLiteral("RnChromeHost_Firefox.json")}, env));
    host.closeInput();
    QVERIFY(host.waitForEnd());
    QCOMPARE(mode(logDir), 0700);
    const QStringList files = QDir(logDir).entryList(QDir::Files);
    QCOMPARE(files.size(), 3); // the stamp, the older run log and this one
    // 0600 is read and write for the owner only, while the folder's 0700 adds the execute bit that
    // entering it needs.
    for (const QString &name : files)
        QVERIFY2(mode(logDir + QLatin1Char('/') + name) == 0600, qPrintable(name));
}

// This process only drives a child and creates no widgets itself; the debug window is shown in the
// host's process.
KM_TEST_MAIN_CORE(TestHostPipe)
#include "tst_hostpipe.moc"
