#include "KmBrowserSetting.h"
#include "KmBrowserSettingPolicyFile.h"
#include "KmSystemFolders.h"
#include "KmTestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Tells the two processes apart. Each test function skips itself on the wrong side, so running the
// whole program by hand never mounts anything.
const char kInner[] = "KM_CHROMIUM_POLICY_INNER";

// Chromium driven through its DevTools pipe (fd 3 in, fd 4 out; messages
// end with a NUL byte).
class HeadlessChromium
{
public:
    bool start(const QString &profile)
    {
        // O_CLOEXEC keeps this process's pipe ends out of Chromium. Descriptors made by dup2 do
        // not carry the flag, so the copies on 3 and 4 live on after exec.
        if (::pipe2(m_toChrome, O_CLOEXEC) != 0 || ::pipe2(m_fromChrome, O_CLOEXEC) != 0)
            return false;
        const int in = m_toChrome[0];
        const int out = m_fromChrome[1];
        // Runs in the child between fork and exec, where only async-signal-safe calls such as dup2
        // are allowed. The numbers are captured by value because the members are reset below.
        m_process.setChildProcessModifier([in, out] {
            ::dup2(in, 3);
            ::dup2(out, 4);
        });
        m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        m_process.setStandardErrorFile(QProcess::nullDevice());
        // Chromium refuses to run as root with its sandbox on, and this test needs root, hence
        // --no-sandbox.
        m_process.start(QStringLiteral("chromium"),
                        {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                         QStringLiteral("--remote-debugging-pipe"), QStringLiteral("--user-data-dir=") + profile,
                         QStringLiteral("about:blank")});
        ::close(m_toChrome[0]);
        ::close(m_fromChrome[1]);
        // The child's ends must be closed here, or read() would never report end of file after
        // Chromium exits. The -1 keeps the destructor from closing them a second time.
        m_toChrome[0] = m_fromChrome[1] = -1;
        return m_process.waitForStarted();
    }

    ~HeadlessChromium()
    {
        // Also works after a failed or missing start(), since unopened ends are still -1. Waiting
        // after the kill makes sure Chromium is gone before the profile folder is removed.
        for (int fd : {m_toChrome[0], m_toChrome[1], m_fromChrome[0], m_fromChrome[1]})
            if (fd >= 0)
                ::close(fd);
        m_process.kill();
        m_process.waitForFinished();
    }

    // Sends one command and reads until the answer with the same id arrives. A failed write, a
    // closed pipe or a timeout all give an empty object, which callers see as empty strings.
    QJsonObject call(const QString &method, const QJsonObject &params, const QString &session = QString())
    {
        QJsonObject message{{QStringLiteral("id"), ++m_id}, {QStringLiteral("method"), method},
                            {QStringLiteral("params"), params}};
        if (!session.isEmpty())
            message.insert(QStringLiteral("sessionId"), session);
        const QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\0';
        if (::write(m_toChrome[1], bytes.constData(), size_t(bytes.size())) != bytes.size())
            return {};
        // Only polls that bring no data count towards the limit: 30000 / 200 gives 150 of them.
        // Time spent on arriving messages is not counted.
        for (int waited = 0; waited < 30000;) {
            const int end = m_buffer.indexOf('\0');
            if (end >= 0) {
                const QJsonObject answer = QJsonDocument::fromJson(m_buffer.left(end)).object();
                // One read can bring several messages or only part of one, so whatever follows the
                // NUL stays in the buffer for the next round or the next call.
                m_buffer.remove(0, end + 1);
                // Events carry no id and read as 0. Ids start at 1, so an event is never taken for
                // an answer; it is dropped, as are late answers to earlier calls.
                if (answer.value(QStringLiteral("id")).toInt() == m_id)
                    return answer.value(QStringLiteral("result")).toObject();
                continue;
            }
            pollfd p{m_fromChrome[0], POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0) {
                waited += 200;
                continue;
            }
            char chunk[65536];
            const ssize_t n = ::read(m_fromChrome[0], chunk, sizeof chunk);
            if (n <= 0)
                return {};
            m_buffer.append(chunk, int(n));
        }
        return {};
    }

    // The text of the policy page, shadow trees included, once it lists the
    // given policy.
    QString policyPage(const QString &policy)
    {
        const QString target = call(QStringLiteral("Target.createTarget"),
                                    {{QStringLiteral("url"), QStringLiteral("chrome://policy")}})
                                   .value(QStringLiteral("targetId"))
                                   .toString();
        // With "flatten" the page's session shares this pipe, and commands reach the page by
        // naming the session id in the message itself.
        const QString session = call(QStringLiteral("Target.attachToTarget"),
                                     {{QStringLiteral("targetId"), target}, {QStringLiteral("flatten"), true}})
                                    .value(QStringLiteral("sessionId"))
                                    .toString();
        // The policy page is built from nested shadow roots, which ordinary text properties leave
        // out, so the script walks them itself. The blank after each text node keeps neighbouring
        // table cells from running together.
        const QString walk = QStringLiteral(
            "(function t(n){let s='';if(n.shadowRoot)s+=t(n.shadowRoot);"
            "for(const c of n.childNodes){s+=c.nodeType===3?c.textContent+' ':t(c);}return s;})(document.body)");
        QString text;
        // The page fills in after loading, so it is read up to 30 times, half a second apart. If
        // the policy never appears, the last text is still returned and ends up in the failure
        // message.
        for (int i = 0; i < 30 && !text.contains(policy); ++i) {
            QTest::qWait(500);
            // simplified() turns each run of white space into one blank, which is why the expected
            // lines can be written with single blanks.
            text = call(QStringLiteral("Runtime.evaluate"), {{QStringLiteral("expression"), walk}}, session)
                       .value(QStringLiteral("result"))
                       .toObject()
                       .value(QStringLiteral("value"))
                       .toString()
                       .simplified();
        }
        return text;
    }

private:
    QProcess m_process;
    int m_toChrome[2] = {-1, -1};
    int m_fromChrome[2] = {-1, -1};
    QByteArray m_buffer;
    int m_id = 0;
};

} // namespace

// A real Chromium obeys the policies we switch. Needs root, a private mount
// namespace (unshare) and an installed Chromium; skipped otherwise.
class TestChromiumPolicy : public QObject
{
    Q_OBJECT

private slots:
    void policyInForce()
    {
        if (qEnvironmentVariableIsSet(kInner))
            QSKIP("inside the namespace only inNamespace runs");
        if (::geteuid() != 0)
            QSKIP("needs root for a private mount namespace");
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        // /etc/chromium must already exist, as a bind mount needs a folder to cover.
        if (unshare.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty()
            || !QFileInfo(QStringLiteral("/etc/chromium")).isDir())
            QSKIP("needs unshare, chromium and its /etc/chromium folder");

        QProcess inner;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kInner), QStringLiteral("1"));
        inner.setProcessEnvironment(env);
        // The error text of unshare and the inner test log must both land in the output searched
        // below.
        inner.setProcessChannelMode(QProcess::MergedChannels);
        // Private propagation keeps the mount made inside from spreading back to the host. The
        // last argument makes the inner test program run that one function.
        inner.start(unshare, {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                              QCoreApplication::applicationFilePath(), QStringLiteral("inNamespace")});
        QVERIFY(inner.waitForStarted());
        QVERIFY(inner.waitForFinished(100000));
        const QString output = QString::fromUtf8(inner.readAll());
        if (output.contains(QStringLiteral("unshare failed")) || output.contains(QStringLiteral("unshare: ")))
            QSKIP(qPrintable(QStringLiteral("no private mount namespace here: ") + output.left(200)));
        QVERIFY2(inner.exitCode() == 0, qPrintable(output));
        // The exit code is not enough: a skipped inner test also ends with 0. Only the PASS line
        // proves that the checks ran.
        QVERIFY2(output.contains(QStringLiteral("PASS   : TestChromiumPolicy::inNamespace()")), qPrintable(output));
    }

    void inNamespace()
    {
        if (!qEnvironmentVariableIsSet(kInner))
            QSKIP("runs inside its own mount namespace (policyInForce)");
        // Our system root for every browser; Chromium's folder of it is
        // what this namespace sees at /etc/chromium.
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // Has to be set before the policies are written, so that they go below the temporary root
        // and not into the real system folders.
        qputenv("KM_SYSTEM_ROOT", root.path().toUtf8());
        const QString chromiumEtc = QDir(root.path()).filePath(QStringLiteral("etc/chromium"));
        QVERIFY(QDir().mkpath(chromiumEtc));
        QVERIFY2(::mount(QFile::encodeName(chromiumEtc).constData(), "/etc/chromium", nullptr, MS_BIND, nullptr) == 0,
                 "bind mount over /etc/chromium");

        KmBrowserSetting setting(QStringLiteral("aaaabbbbccccddddeeeeffffgggghhhh"),
                                 QStringLiteral("hhhhggggffffeeeeddddccccbbbbaaaa"));
        QVERIFY(setting.isIncognitoPolicyWritable());
        setting.setIncognitoAllowed(false);
        setting.setGuestModeDisabled(true);
        // Looked up under /etc/chromium although it was written below the temporary root, so this
        // also proves that the bind mount is in place.
        QVERIFY(QFileInfo::exists(QStringLiteral("/etc/chromium/policies/managed/varnel-corvanta.json")));

        QTemporaryDir profile;
        qputenv("HOME", profile.path().toUtf8());
        {
            // The inner scope ends this Chromium before the policies change, so the second check
            // cannot be answered by a running browser with old values.
            HeadlessChromium chromium;
            QVERIFY(chromium.start(profile.filePath(QStringLiteral("on"))));
            const QString page = chromium.policyPage(QStringLiteral("IncognitoModeAvailability"));
            // The line reads name, value, source, scope, level, status. Value 1 is Chromium's
            // setting for incognito turned off; the guest policy below is phrased the other way
            // round, so "disabled" shows as false.
            QVERIFY2(page.contains(QRegularExpression(QStringLiteral("IncognitoModeAvailability 1 Platform Machine Mandatory OK"))),
                     qPrintable(page.left(2000)));
            QVERIFY2(page.contains(QRegularExpression(QStringLiteral("BrowserGuestModeEnabled false Platform Machine Mandatory OK"))),
                     qPrintable(page.left(2000)));
        }

        setting.setIncognitoAllowed(true);
        setting.setGuestModeDisabled(false);
        // With both switches back at their permissive state the file is removed, not left behind
        // with default values.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/etc/chromium/policies/managed/varnel-corvanta.json")));
        {
            HeadlessChromium chromium;
            // A separate profile folder, so nothing remembered from the first run can influence
            // this one.
            QVERIFY(chromium.start(profile.filePath(QStringLiteral("off"))));
            const QString page = chromium.policyPage(QStringLiteral("IncognitoModeAvailability"));
            QVERIFY2(page.contains(QStringLiteral("IncognitoModeAvailability Not set.")), qPrintable(page.left(2000)));
        }
        ::umount2("/etc/chromium", MNT_DETACH);
    }
};

KM_TEST_MAIN(TestChromiumPolicy)
#include "tst_chromiumpolicy.moc"
