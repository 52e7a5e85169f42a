/*
 * Checks how RnFireFoxPolicies finds the Firefox folder and reads and changes
 * DisablePrivateBrowsing in its distribution/policies.json, all below the test's own system root.
 * init() empties that root, a test lays out folders and file content, and a newly made object then
 * works on them. Expected changes are compared as parsed JSON, while files that must be left alone
 * are compared byte for byte. The setting is stored inverted: true in the file means that private
 * browsing is not enabled.
 */
#include "IKmLogConfig.h"
#include "KmSystemFolders.h"
#include "KmTestEnv.h"
#include "RnFireFoxPolicies.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString sysRoot()
{
    return KmPlatform::systemRoot();
}

// The default is the folder that wins when several installations exist, as installFolders() shows.
QString installDir(const char *rel = "usr/lib/firefox-esr")
{
    return QDir(sysRoot()).filePath(QString::fromLatin1(rel));
}

QString policyFile(const char *rel = "usr/lib/firefox-esr")
{
    return QDir(installDir(rel)).filePath(QStringLiteral("distribution/policies.json"));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonObject readObject(const QString &path)
{
    // A missing, unreadable or damaged file all come out as an empty object, so a comparison with
    // real content fails cleanly.
    return QJsonDocument::fromJson(readFile(path)).object();
}

} // namespace

class TestFireFoxPolicies : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Installations are recognised by their folders alone, so one left over from an earlier
        // test would change the result.
        QDir(sysRoot()).removeRecursively();
        QDir().mkpath(sysRoot());
        // Some tests install a sink that captures a local list by reference. It must be gone
        // before the next test logs anything, because that list no longer exists.
        IKmLogConfig::SetSink({});
    }

    void installFolders()
    {
        // init() deletes this folder recursively, so it has to lie within the test's own
        // directory.
        QVERIFY(sysRoot().startsWith(KmTest::rootDir()));
        RnFireFoxPolicies none;
        QVERIFY(none.firefoxInstallDir().empty());
        QVERIFY(none.policiesFilePath().empty());

        // Folders are added from lowest to highest precedence, and the earlier ones stay. Each
        // step shows the new one winning: opt/firefox, then usr/lib/firefox, then
        // usr/lib/firefox-esr.
        QDir().mkpath(installDir("opt/firefox"));
        QCOMPARE(QString::fromStdString(RnFireFoxPolicies().firefoxInstallDir()), installDir("opt/firefox"));
        QDir().mkpath(installDir("usr/lib/firefox"));
        QCOMPARE(QString::fromStdString(RnFireFoxPolicies().firefoxInstallDir()), installDir("usr/lib/firefox"));
        QDir().mkpath(installDir("usr/lib/firefox-esr"));
        RnFireFoxPolicies esr;
        QCOMPARE(QString::fromStdString(esr.firefoxInstallDir()), installDir("usr/lib/firefox-esr"));
        QCOMPARE(QString::fromStdString(esr.policiesFilePath()), policyFile());
        // Finding the file creates nothing.
        QVERIFY(!QFileInfo::exists(QFileInfo(policyFile()).absolutePath()));
    }

    void fileTable_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::addColumn<bool>("enabledBefore");
        QTest::addColumn<bool>("setTo");
        QTest::addColumn<QByteArray>("expected"); // null: file as it was (or still none)
        QTest::addColumn<bool>("enabledAfter");

        // Without an installation there is nowhere to write, so switching off has no effect and
        // the state still reads as enabled.
        QTest::newRow("no installation") << false << QByteArray() << true << false << QByteArray() << true;
        QTest::newRow("no file") << true << QByteArray() << true << false
                                 << QByteArray(R"({"policies":{"DisablePrivateBrowsing":true}})") << false;
        QTest::newRow("no policies member")
            << true << QByteArray(R"({"other":{"a":1}})") << true << false
            << QByteArray(R"({"other":{"a":1},"policies":{"DisablePrivateBrowsing":true}})") << false;
        // A null member counts as absent and is replaced by an object. An array in the same place,
        // in the last row, makes the whole file untouchable.
        QTest::newRow("policies null") << true << QByteArray(R"({"policies":null})") << true << false
                                       << QByteArray(R"({"policies":{"DisablePrivateBrowsing":true}})") << false;
        // Enabling writes false into the existing member instead of removing it, and neighbouring
        // policies and unknown top-level members stay.
        QTest::newRow("true, others kept")
            << true << QByteArray(R"({"policies":{"DisablePrivateBrowsing":true,"BlockAboutConfig":true},"x":2})")
            << false << true
            << QByteArray(R"({"policies":{"DisablePrivateBrowsing":false,"BlockAboutConfig":true},"x":2})") << true;
        QTest::newRow("false") << true << QByteArray(R"({"policies":{"DisablePrivateBrowsing":false}})") << true
                               << false << QByteArray(R"({"policies":{"DisablePrivateBrowsing":true}})") << false;
        QTest::newRow("damaged file") << true << QByteArray("{\"policies\": {\"Disable") << true << false
                                      << QByteArray() << true;
        // QByteArray("") is empty but not null, so the test does write a file of zero bytes here.
        // QByteArray() means that there is no file at all.
        QTest::newRow("empty file") << true << QByteArray("") << true << false << QByteArray() << true;
        QTest::newRow("root is an array") << true << QByteArray("[1,2]") << true << false << QByteArray() << true;
        QTest::newRow("policies not an object")
            << true << QByteArray(R"({"policies":[1]})") << true << false << QByteArray() << true;
    }

    void fileTable()
    {
        QFETCH(bool, installed);
        QFETCH(QByteArray, content);
        QFETCH(bool, enabledBefore);
        QFETCH(bool, setTo);
        QFETCH(QByteArray, expected);
        QFETCH(bool, enabledAfter);

        if (installed)
            QDir().mkpath(installDir());
        if (!content.isNull())
            writeFile(policyFile(), content);
        std::vector<std::string> log;
        IKmLogConfig::SetSink([&](const std::string &l) { log.push_back(l); });

        RnFireFoxPolicies policies;
        QCOMPARE(policies.isPrivateBrowsingEnabled(), enabledBefore);
        policies.setPrivateBrowsingEnabled(setTo);
        // The getter has to report what the file holds, not what was asked for: with the damaged
        // file, setting false still leaves it at true.
        QCOMPARE(policies.isPrivateBrowsingEnabled(), enabledAfter);

        if (expected.isNull()) {
            if (content.isNull()) {
                QVERIFY(!QFileInfo::exists(policyFile()));
                // A refused change must not leave an empty "distribution" folder behind in the
                // installation either.
                QVERIFY(!QFileInfo::exists(QFileInfo(policyFile()).absolutePath()));
            } else {
                QCOMPARE(readFile(policyFile()), content);
                QVERIFY(!log.empty()); // a file left alone says so
            }
        } else {
            // Compared as objects, since rewriting may change white space and the order of
            // members.
            QCOMPARE(readObject(policyFile()), QJsonDocument::fromJson(expected).object());
        }
        // A fresh reader sees what the file now says.
        QCOMPARE(RnFireFoxPolicies().isPrivateBrowsingEnabled(), enabledAfter);
    }

    void writeKeepsChangesMadeByOthers()
    {
        writeFile(policyFile(), R"({"policies":{"DisablePrivateBrowsing":true}})");
        RnFireFoxPolicies policies;
        // The file changes after the object was made. The setter has to read it again before
        // writing, or DisableTelemetry and "y" would be lost.
        writeFile(policyFile(), R"({"policies":{"DisablePrivateBrowsing":true,"DisableTelemetry":true},"y":1})");
        policies.setPrivateBrowsingEnabled(true);
        QCOMPARE(readObject(policyFile()),
                 QJsonDocument::fromJson(R"({"policies":{"DisablePrivateBrowsing":false,"DisableTelemetry":true},"y":1})")
                     .object());
        QVERIFY(policies.isPrivateBrowsingEnabled());
    }

    void failedWriteIsNotTakenAsDone()
    {
        // "distribution" is a file: no folder, no policy file can be made.
        QDir().mkpath(installDir());
        // A plain file in the folder's place makes creation fail for root as well, which removing
        // write permission would not do.
        writeFile(QDir(installDir()).filePath(QStringLiteral("distribution")), "x");
        std::vector<std::string> log;
        IKmLogConfig::SetSink([&](const std::string &l) { log.push_back(l); });
        RnFireFoxPolicies policies;
        policies.setPrivateBrowsingEnabled(false);
        // After the failed write the object must still say enabled. Keeping the requested value
        // would claim a restriction that is not in force.
        QVERIFY(policies.isPrivateBrowsingEnabled());
        QVERIFY(!log.empty());
        QCOMPARE(readFile(QDir(installDir()).filePath(QStringLiteral("distribution"))), QByteArray("x"));
    }
};

KM_TEST_MAIN_CORE(TestFireFoxPolicies)
#include "tst_firefoxpolicies.moc"
