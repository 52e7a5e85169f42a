/*
 * Checks how addresses, folders, programs and elevated copies of the application are started,
 * mostly through a fake shell that records each request and returns a set answer. init() puts a
 * new fake in place before each test or data row. Tests that drop it reach the system launcher,
 * which really runs programs and looks them up in PATH. The rest covers the elevated side: who
 * asked for the elevation, read from PKEXEC_UID, and the switch to that user's folders.
 * Environment changes are process-wide, so the tests put PATH and the folder variables back before
 * they check results.
 */
#include "IKmLogConfig.h"
#include "KmFakeShell.h"
#include "KmShell.h"
#include "KmTestEnv.h"

#include <QDir>
#include <QFile>

#include <unistd.h>


class TestShell : public QObject
{
    Q_OBJECT
    std::unique_ptr<KmFakeShell> m_fake;

private slots:
    // A new fake per row means calls() starts empty and an answer set to false does not carry
    // over.
    void init() { m_fake = std::make_unique<KmFakeShell>(); }
    void cleanup()
    {
        m_fake.reset();
        // Sinks here capture local variables by reference. cleanup() also runs after a failed
        // check, so none outlives its test.
        IKmLogConfig::SetSink({});
    }

    void openAddress_data()
    {
        QTest::addColumn<QUrl>("address");
        QTest::addColumn<QString>("passed"); // empty: refused
        // The blank must arrive as %20: what is handed over is the encoded form.
        QTest::newRow("web") << QUrl("https://example.org/a b?q=1") << "https://example.org/a%20b?q=1";
        QTest::newRow("mail") << QUrl("mailto:help@example.org?subject=Hi") << "mailto:help@example.org?subject=Hi";
        // Without a scheme "-x" is no address, and on a command line it would look like an option.
        QTest::newRow("relative") << QUrl("-x") << QString();
        QTest::newRow("empty") << QUrl() << QString();
    }
    void openAddress()
    {
        QFETCH(QUrl, address);
        QFETCH(QString, passed);
        const bool ok = KmPlatform::openAddress(address);
        QCOMPARE(ok, !passed.isEmpty());
        if (passed.isEmpty()) {
            // A refusal has to come before the launcher, so the fake must not have seen a request.
            QVERIFY(m_fake->calls().isEmpty());
            return;
        }
        QCOMPARE(m_fake->calls().size(), 1);
        QCOMPARE(m_fake->calls()[0].program, QStringLiteral("xdg-open"));
        QCOMPARE(m_fake->calls()[0].arguments, QStringList{passed});
    }

    void showFileAndStartProgram()
    {
        // No session bus in tests: the folder is opened.
        const QString file = QDir::temp().filePath(QStringLiteral("log dir/hr.log"));
        // Nothing creates this file, so the call works from the path alone. The blank in "log dir"
        // tests the encoding of the folder's address.
        QVERIFY(KmPlatform::showFileInFolder(file));
        QVERIFY(KmPlatform::startProgram(QStringLiteral("/usr/bin/browser"), QStringLiteral("https://e.org/x y")));
        m_fake->setAnswer(false);
        QVERIFY(!KmPlatform::startProgram(QStringLiteral("/usr/bin/browser"), QString()));
        // The refused start is recorded as well: one folder and two programs make three.
        QCOMPARE(m_fake->calls().size(), 3);
        QCOMPARE(m_fake->calls()[0].program, QStringLiteral("xdg-open"));
        QCOMPARE(m_fake->calls()[0].arguments,
                 QStringList{QUrl::fromLocalFile(QFileInfo(file).absolutePath()).toString(QUrl::FullyEncoded)});
        QCOMPARE(m_fake->calls()[1].arguments, QStringList{QStringLiteral("https://e.org/x y")});
        // An empty argument is passed as one empty string and not dropped.
        QCOMPARE(m_fake->calls()[2].arguments, QStringList{QString()});
        QVERIFY(!m_fake->calls()[1].elevated);
    }

    void startSelfElevated()
    {
        const QStringList args{QStringLiteral("RnAdminMsg"), QStringLiteral("1005"), QStringLiteral("0")};
        QVERIFY(KmPlatform::startSelfElevated(args));
        m_fake->setAnswer(false);
        QVERIFY(!KmPlatform::startSelfElevated(args));
        QCOMPARE(m_fake->calls().size(), 2);
        QVERIFY(m_fake->calls()[0].elevated);
        // The elevated program is this same executable, told what to do by its arguments.
        QCOMPARE(m_fake->calls()[0].program, QCoreApplication::applicationFilePath());
        QCOMPARE(m_fake->calls()[0].arguments, args);
    }

    void systemLauncher()
    {
        // With the fake gone, the calls below start real processes.
        m_fake.reset();
        std::vector<std::string> log;
        IKmLogConfig::SetSink([&](const std::string &l) { log.push_back(l); });
        QVERIFY(KmPlatform::startProgram(QStringLiteral("/bin/true"), QStringLiteral("--x")));
        QVERIFY(!KmPlatform::startProgram(QDir::temp().filePath(QStringLiteral("missing")), QStringLiteral("a")));
        // One line after two starts: the successful one is silent and the missing program is
        // logged.
        QCOMPARE(log.size(), size_t(1));

        // No elevation tool to be found: a clean failure that the log names.
        const QByteArray path = qgetenv("PATH");
        const QString emptyDir = QDir::temp().filePath(QStringLiteral("nobin"));
        QDir().mkpath(emptyDir);
        // PATH holds nothing but an empty folder, so a lookup by name finds no tool even where one
        // is installed.
        qputenv("PATH", emptyDir.toLocal8Bit());
        const bool started = KmPlatform::startSelfElevated({QStringLiteral("RnAdminMsg")});
        // PATH is put back before the checks, since a failing QVERIFY leaves the function at once
        // and later tests would inherit the empty folder.
        qputenv("PATH", path);
        QVERIFY(!started);
        QCOMPARE(log.size(), size_t(2));
        QVERIFY(QString::fromStdString(log.back()).contains(QStringLiteral("pkexec")));
    }

    // The system launcher with a stand-in elevation tool: arguments arrive
    // one by one, and the tool's refusal codes count as failure.
    void elevationToolCodes_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("granted");
        QTest::newRow("granted") << 0 << true;
        QTest::newRow("dismissed") << 126 << false;
        QTest::newRow("no agent") << 127 << false;
        QTest::newRow("helper failed") << 3 << false;
    }
    void elevationToolCodes()
    {
        QFETCH(int, code);
        QFETCH(bool, granted);
        m_fake.reset();
        const QString bin = QDir::temp().filePath(QStringLiteral("fakebin"));
        const QString out = QDir::temp().filePath(QStringLiteral("pkexec-args"));
        QDir().mkpath(bin);
        // Output of an earlier row would otherwise pass for this one's.
        QFile::remove(out);
        QFile tool(QDir(bin).filePath(QStringLiteral("pkexec")));
        QVERIFY(tool.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The script writes each argument it gets on a line of its own and exits with the row's
        // code. arg() fills %1 with the output path and %2 with the code, while %s is left for the
        // shell's printf.
        tool.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n").arg(out).arg(code).toUtf8());
        // Closing flushes the script, and Linux does not execute a file that is still open for
        // writing.
        tool.close();
        // A newly written file has no execute permission.
        tool.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.toLocal8Bit() + ':' + path);
        const bool started = KmPlatform::startSelfElevated(
            {QStringLiteral("RnAdminMsg"), QStringLiteral("1005"), QStringLiteral("a b;c")});
        qputenv("PATH", path);
        // Just exit code 0 counts as granted: 126, 127 and 3 all have to come back as false.
        QCOMPARE(started, granted);
        QFile args(out);
        QVERIFY(args.open(QIODevice::ReadOnly));
        // Four lines are expected, the program path and three arguments. "a b;c" stays on one
        // line, which shows that no shell split it at the blank or the semicolon.
        QCOMPARE(QString::fromUtf8(args.readAll()),
                 QCoreApplication::applicationFilePath() + QStringLiteral("\nRnAdminMsg\n1005\na b;c\n"));
    }

    void invokingUser_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<long>("id");
        QTest::newRow("user") << QByteArray("1000") << 1000L;
        QTest::newRow("root") << QByteArray("0") << 0L;
        QTest::newRow("empty") << QByteArray() << -1L;
        // Signs, blanks and trailing text are refused although common number parsers take some of
        // them. -1 stands for no usable id, as 0 is root.
        QTest::newRow("sign") << QByteArray("+1000") << -1L;
        QTest::newRow("trailing") << QByteArray("1000x") << -1L;
        QTest::newRow("blank") << QByteArray(" 1000") << -1L;
        // 4294967295 is 2^32 - 1, which as a 32-bit user id equals -1, the value Unix system calls
        // keep for "no id".
        QTest::newRow("no user") << QByteArray("4294967295") << -1L;
        QTest::newRow("too long") << QByteArray("99999999999") << -1L;
    }
    void invokingUser()
    {
        QFETCH(QByteArray, text);
        QFETCH(long, id);
        QCOMPARE(KmPlatform::parseUserId(text), id);
        qputenv("PKEXEC_UID", text);
        // The variable counts just for a process running as root. Any other user gets -1 even for
        // a well-formed id, so this line holds under both.
        QCOMPARE(KmPlatform::invokingUserId(), ::geteuid() == 0 ? id : -1L);
        qunsetenv("PKEXEC_UID");
        QCOMPARE(KmPlatform::invokingUserId(), -1L);
    }

    void adoptInvokingUserFolders()
    {
        if (::geteuid() != 0)
            QSKIP("needs root, as an elevated copy has");
        const char *names[] = {"HOME", "USER", "LOGNAME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                               "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "KM_REGISTRY_ROOT"};
        QHash<QByteArray, QByteArray> saved;
        // Set and unset are kept apart: a variable that was missing must be removed again later,
        // not left as an empty one.
        for (const char *n : names)
            if (qEnvironmentVariableIsSet(n))
                saved.insert(n, qgetenv(n));
        const auto restore = [&] {
            qunsetenv("PKEXEC_UID");
            for (const char *n : names)
                saved.contains(n) ? qputenv(n, saved.value(n)) : qunsetenv(n);
        };

        QVERIFY(!KmPlatform::adoptInvokingUserFolders()); // no PKEXEC_UID
        // A refused adoption leaves HOME as it was.
        QCOMPARE(qgetenv("HOME"), saved.value("HOME"));

        qputenv("PKEXEC_UID", "65534"); // the conventional unprivileged user
        const bool adopted = KmPlatform::adoptInvokingUserFolders();
        // Results are copied out first, because restore() overwrites the very variables under
        // test.
        const QByteArray adoptedHome = qgetenv("HOME");
        const bool cleared = qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME")
                             && qEnvironmentVariableIsEmpty("KM_REGISTRY_ROOT");
        restore();
        // The skip comes after restore(), so leaving here does not keep a changed environment.
        if (!adopted)
            QSKIP("no user 65534 on this machine");
        QVERIFY(adoptedHome != saved.value("HOME"));
        QVERIFY(cleared);
    }
};

KM_TEST_MAIN_CORE(TestShell)
#include "tst_shell.moc"
