/*
 * Follows an admin command from its text form to the registry. adminCommandLine() builds the line,
 * startAdminProcess() checks its parts and starts an elevated copy with them, and in that copy
 * RnAdminMsgHandle parses argv and writes the setting. The stages are tested apart: the launcher
 * is a fake that records requests, and the handle gets a made-up argv. Both ends have to reject
 * bad numbers on their own, since the elevated copy can be started with other arguments too.
 */
#include "IKmLogConfig.h"
#include "KmFakeShell.h"
#include "KmRegistrySettings.h"
#include "KmSystemFolders.h"
#include "KmTestEnv.h"
#include "RnAdminMsgHandle.h"
#include "RnProductInfo.h"

#include <QDir>
#include <QFile>

#include <vector>

namespace {

const QString kMachine = QStringLiteral("HKEY_LOCAL_MACHINE\\Software");
const QString kUser = QStringLiteral("HKEY_CURRENT_USER\\Software");

// argv for the handle; the strings live as long as the object.
struct Args
{
    // The pointers are taken in a second pass, once the list of strings is complete and no longer
    // moves.
    explicit Args(const QStringList &list)
    {
        for (const QString &a : list)
            bytes.push_back(a.toUtf8());
        // By reference, so that data() belongs to the stored array and not to a copy that dies
        // with the loop step.
        for (QByteArray &b : bytes)
            ptrs.push_back(b.data());
        // By C convention argv ends with a null pointer, which argc() leaves out: four strings
        // give five pointers and argc 4.
        ptrs.push_back(nullptr);
    }
    int argc() const { return int(ptrs.size()) - 1; }
    char **argv() { return ptrs.data(); }
    std::vector<QByteArray> bytes;
    std::vector<char *> ptrs;
};

// A missing value comes back as an invalid QVariant, so it cannot be mistaken for a stored 0.
QVariant readValue(const QString &key, const QString &name)
{
    const auto settings = KmPlatform::openRegistry(key);
    return settings->contains(name) ? settings->value(name) : QVariant();
}

} // namespace

class TestAdminMsg : public QObject
{
    Q_OBJECT
private slots:
    // Runs after failed checks as well, so the sink that fills a local log is gone before the next
    // test.
    void cleanup() { IKmLogConfig::SetSink({}); }

    void parse_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("malformed");

        // 1001 and 0 are what the handle reports when nothing usable was passed.
        QTest::newRow("no arguments") << QStringList{} << false << 1001 << 0 << false;
        QTest::newRow("task manager off") << QStringList{"RnAdminMsg", "1005", "0"} << true << 1005 << 0 << false;
        // 1001 sent openly is no command either, though its value is still read.
        QTest::newRow("no command") << QStringList{"RnAdminMsg", "1001", "1"} << false << 1001 << 1 << false;
        // Parsing does not judge the number: 2000 is well formed and still an admin message.
        // Dispatch is where it comes to nothing.
        QTest::newRow("unknown number") << QStringList{"RnAdminMsg", "2000", "1"} << true << 2000 << 1 << false;
        QTest::newRow("marker in lower case") << QStringList{"rnadminmsg", "1005", "0"} << false << 1001 << 0 << false;
        // Marker, number and value must all be there, or the start counts as an ordinary one.
        QTest::newRow("value missing") << QStringList{"RnAdminMsg", "1005"} << false << 1001 << 0 << false;
        QTest::newRow("more arguments ignored")
            << QStringList{"RnAdminMsg", "1003", "1", "x"} << true << 1003 << 1 << false;
        // One leading blank and a sign are accepted, so " +1004" reads as 1004.
        QTest::newRow("blanks and signs") << QStringList{"RnAdminMsg", " +1004", "-1"} << true << 1004 << -1 << false;
        QTest::newRow("letters") << QStringList{"RnAdminMsg", "abc", "0"} << true << 1001 << 0 << true;
        // One bad part spoils both: the valid 1005 is dropped too, and type and value return to
        // 1001 and 0.
        QTest::newRow("trailing text") << QStringList{"RnAdminMsg", "1005", "1x"} << true << 1001 << 0 << true;
        QTest::newRow("empty") << QStringList{"RnAdminMsg", "", "0"} << true << 1001 << 0 << true;
        // 2147483648 is 2^31, one more than a 32-bit int can hold, and is reported as malformed
        // instead of wrapping round.
        QTest::newRow("out of range") << QStringList{"RnAdminMsg", "1005", "2147483648"} << true << 1001 << 0 << true;
        QTest::newRow("far out of range")
            << QStringList{"RnAdminMsg", "-99999999999999999999", "0"} << true << 1001 << 0 << true;
    }
    void parse()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, admin);
        QFETCH(int, type);
        QFETCH(int, value);
        QFETCH(bool, malformed);
        // The program path comes first as in a real argv, so the marker is looked for at index 1.
        Args a(QStringList{"/opt/Varnel Corvanta"} + args);
        RnAdminMsgHandle handle(a.argc(), a.argv());
        QCOMPARE(handle.isAdminMessage(), admin);
        QCOMPARE(handle.type(), type);
        QCOMPARE(handle.value(), value);
        QCOMPARE(handle.isMalformed(), malformed);
    }

    void dispatch_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("key"); // empty: nothing may be written
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("expected");

        const QString chrome = "HKEY_LOCAL_MACHINE\\Software\\Policies\\Google\\Chrome";
        // Value and policy run in opposite directions: 0, not allowed, is stored as 1, which is
        // how Chrome turns private windows off.
        QTest::newRow("1002 private windows off")
            << QStringList{"RnAdminMsg", "1002", "0"} << chrome << "IncognitoModeAvailability" << QVariant(1);
        QTest::newRow("1003 force extension")
            << QStringList{"RnAdminMsg", "1003", "1"} << chrome + "\\ExtensionInstallForcelist" << "101"
            << QVariant(RnProductInfo::chromeExtensionId());
        // Here 1 means that guest mode is disabled, so the policy that enables it is stored as 0.
        QTest::newRow("1004 guest mode off")
            << QStringList{"RnAdminMsg", "1004", "1"} << "HKEY_LOCAL_MACHINE\\Software\\Policies\\Microsoft\\Edge"
            << "BrowserGuestModeEnabled" << QVariant(0);
        QTest::newRow("1005 task manager off")
            << QStringList{"RnAdminMsg", "1005", "0"}
            << "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System"
            << "DisableTaskMgr" << QVariant(1);
        // The 7 that was sent is not what gets stored: the entry becomes 0.
        QTest::newRow("1006 settings page hidden")
            << QStringList{"RnAdminMsg", "1006", "7"}
            << "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer"
            << "SettingsPageVisibility" << QVariant(0);
        QTest::newRow("unknown number") << QStringList{"RnAdminMsg", "2000", "1"} << QString() << QString() << QVariant();
        QTest::newRow("not a number") << QStringList{"RnAdminMsg", "1005x", "0"} << QString() << QString()
                                      << QVariant();
        QTest::newRow("value not a number")
            << QStringList{"RnAdminMsg", "1004", "yes"} << QString() << QString() << QVariant();
    }
    void dispatch()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QVariant, expected);
        // Removing both hives keeps an earlier row's value from passing for this one's, and lets a
        // refused command be recognised by files that do not exist.
        QFile::remove(KmPlatform::registryHiveFile(kMachine));
        QFile::remove(KmPlatform::registryHiveFile(kUser));

        Args a(QStringList{"/opt/Varnel Corvanta"} + args);
        RnAdminMsgHandle handle(a.argc(), a.argv());
        // This holds for the refused rows too, so it is handleAdminMessage() that has to hold
        // back, not the marker check.
        QVERIFY(handle.isAdminMessage());
        handle.handleAdminMessage();
        if (key.isEmpty()) {
            QVERIFY(!QFileInfo::exists(KmPlatform::registryHiveFile(kMachine)));
            QVERIFY(!QFileInfo::exists(KmPlatform::registryHiveFile(kUser)));
        } else {
            QCOMPARE(readValue(key, name), expected);
        }
    }

    void commandLine()
    {
        QCOMPARE(adminCommandLine(1005, 0), std::string("RnAdminMsg 1005 0"));
        // Negative numbers keep their sign, and the builder does not check whether the command
        // exists.
        QCOMPARE(adminCommandLine(-3, -1), std::string("RnAdminMsg -3 -1"));
    }

    void startAdminProcess_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QStringList>("passed"); // empty: the launcher is not asked

        QTest::newRow("granted") << "RnAdminMsg 1005 0" << true << QStringList{"RnAdminMsg", "1005", "0"};
        QTest::newRow("refused") << "RnAdminMsg 1002 1" << false << QStringList{"RnAdminMsg", "1002", "1"};
        // The arguments are rebuilt from the parsed numbers, not copied from the text: "+1004"
        // becomes "1004" and "-0" becomes "0".
        QTest::newRow("numbers passed as read") << "RnAdminMsg +1004 -0" << true
                                                << QStringList{"RnAdminMsg", "1004", "0"};
        // "0;" is not a number, and there are more than three parts. The launcher would say yes in
        // this row, so the failure has to come from the check of the line.
        QTest::newRow("shell text") << "RnAdminMsg 1005 0; rm -rf /" << true << QStringList{};
        QTest::newRow("letters") << "RnAdminMsg 10x5 0" << true << QStringList{};
        QTest::newRow("other marker") << "--help 1005 0" << true << QStringList{};
        QTest::newRow("too many parts") << "RnAdminMsg 1005 0 /etc/passwd" << true << QStringList{};
        QTest::newRow("empty") << "" << true << QStringList{};
    }
    void startAdminProcess()
    {
        QFETCH(QString, line);
        QFETCH(bool, granted);
        QFETCH(QStringList, passed);
        KmFakeShell shell;
        shell.setAnswer(granted);
        std::vector<std::string> log;
        IKmLogConfig::SetSink([&](const std::string &l) { log.push_back(l); });

        // The leading :: is needed because the test method of the same name hides the free
        // function.
        const bool started = ::startAdminProcess(line.toStdString());
        QCOMPARE(started, granted && !passed.isEmpty());
        // Just the last line is compared, which leaves room for others before it. A refused line
        // and a refused elevation end with the same text.
        QCOMPARE(QString::fromStdString(log.back()),
                 started ? QStringLiteral("RnAdminMsgHandle:start admin success")
                         : QStringLiteral("RnAdminMsgHandle:start admin fail"));
        if (passed.isEmpty()) {
            QVERIFY(shell.calls().isEmpty());
            return;
        }
        QCOMPARE(shell.calls().size(), 1);
        QVERIFY(shell.calls()[0].elevated);
        // The program is this executable, while the line supplies nothing but the arguments.
        QCOMPARE(shell.calls()[0].program, QCoreApplication::applicationFilePath());
        QCOMPARE(shell.calls()[0].arguments, passed);
    }
};

KM_TEST_MAIN_CORE(TestAdminMsg)
#include "tst_adminmsg.moc"
