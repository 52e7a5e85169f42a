#include "KmBrowserSetting.h"
#include "KmBrowserSettingPolicyFile.h"
#include "KmRegistrySettings.h"
#include "KmScopedService.h"
#include "KmSystemFolders.h"
#include "KmTestEnv.h"
#include "RnAppPreferencesEffects.h"
#include "RnPreferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

using KmPlatform::KmPolicyBrowser;
namespace PolicyFile = KmBrowserSettingPolicyFile;

namespace {

const QString kChromeId = QStringLiteral("chromeidchromeidchromeidchromeid");
const QString kEdgeId = QStringLiteral("edgeidedgeidedgeidedgeidedgeided");
const QString kChromeKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Policies\\Google\\Chrome");
const QString kEdgeKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Policies\\Microsoft\\Edge");
const QString kBraveKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Policies\\BraveSoftware\\Brave");

const QList<KmPolicyBrowser> kBrowsers{KmPolicyBrowser::Chrome, KmPolicyBrowser::Chromium, KmPolicyBrowser::Edge,
                                       KmPolicyBrowser::Brave};

QString folderUnderRoot(KmPolicyBrowser b)
{
    return QDir(KmPlatform::systemRoot()).relativeFilePath(KmPlatform::managedPolicyFolder(b));
}

QJsonObject fileContents(KmPolicyBrowser b)
{
    QFile f(PolicyFile::filePath(b));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

ino_t inodeOf(const QString &path)
{
    struct stat st{};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

mode_t modeOf(const QString &path)
{
    struct stat st{};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// A policy file of someone else's in the same folder.
QString neighbour(KmPolicyBrowser b)
{
    return QDir(KmPlatform::managedPolicyFolder(b)).filePath(QStringLiteral("site.json"));
}
const QByteArray kNeighbour = "{\"HomepageLocation\": \"https://intranet.example/\"}\n";

} // namespace

class TestBrowserPolicyFiles : public QObject
{
    Q_OBJECT
    std::unique_ptr<KmBrowserSetting> m_setting;

private slots:
    void init()
    {
        QDir(KmPlatform::systemRoot()).removeRecursively();
        QDir().mkpath(KmPlatform::systemRoot());
        QFile::remove(KmPlatform::registryHiveFile(kChromeKey));
        m_setting = std::make_unique<KmBrowserSetting>(kChromeId, kEdgeId);
    }

    void folders()
    {
        QCOMPARE(folderUnderRoot(KmPolicyBrowser::Chrome), QStringLiteral("etc/opt/chrome/policies/managed"));
        QCOMPARE(folderUnderRoot(KmPolicyBrowser::Chromium), QStringLiteral("etc/chromium/policies/managed"));
        QCOMPARE(folderUnderRoot(KmPolicyBrowser::Edge), QStringLiteral("etc/opt/edge/policies/managed"));
        QCOMPARE(folderUnderRoot(KmPolicyBrowser::Brave), QStringLiteral("etc/brave/policies/managed"));
        QCOMPARE(PolicyFile::fileName(), QStringLiteral("varnel-corvanta.json"));
    }

    void onePolicy_data()
    {
        QTest::addColumn<QString>("policy");
        QTest::newRow("guest mode") << "guest";
        QTest::newRow("private windows") << "incognito";
        QTest::newRow("forced extension") << "force";
    }

    // Written into every browser's folder, exactly ours, and gone again.
    void onePolicy()
    {
        QFETCH(QString, policy);
        for (KmPolicyBrowser b : kBrowsers) {
            QDir().mkpath(KmPlatform::managedPolicyFolder(b));
            QFile f(neighbour(b));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kNeighbour);
        }
        const auto turn = [&](bool on) {
            if (policy == QLatin1String("guest"))
                m_setting->setGuestModeDisabled(on);
            else if (policy == QLatin1String("incognito"))
                m_setting->setIncognitoAllowed(!on);
            else
                m_setting->setExtensionForced(on);
        };
        const auto reading = [&] {
            if (policy == QLatin1String("guest"))
                return m_setting->isGuestModeDisabled();
            if (policy == QLatin1String("incognito"))
                return !m_setting->isIncognitoAllowed();
            return m_setting->isExtensionForced();
        };

        turn(true);
        QVERIFY(reading());
        for (KmPolicyBrowser b : kBrowsers) {
            QJsonObject expected;
            if (policy == QLatin1String("guest"))
                expected.insert(QStringLiteral("BrowserGuestModeEnabled"), false);
            else if (policy == QLatin1String("incognito"))
                expected.insert(b == KmPolicyBrowser::Edge ? QStringLiteral("InPrivateModeAvailability")
                                                           : QStringLiteral("IncognitoModeAvailability"),
                                1);
            else
                expected.insert(QStringLiteral("ExtensionInstallForcelist"),
                                QJsonArray{(b == KmPolicyBrowser::Edge ? kEdgeId : kChromeId) + QLatin1Char(';')
                                           + (b == KmPolicyBrowser::Edge
                                                  ? QStringLiteral("https://edge.microsoft.com/extensionwebstorebase/v1/crx")
                                                  : QStringLiteral("https://clients2.google.com/service/update2/crx"))});
            QCOMPARE(fileContents(b), expected);
            QCOMPARE(modeOf(PolicyFile::filePath(b)), mode_t(0644));
        }

        // The same call again leaves the files as they are.
        const ino_t before = inodeOf(PolicyFile::filePath(KmPolicyBrowser::Chrome));
        turn(true);
        QCOMPARE(inodeOf(PolicyFile::filePath(KmPolicyBrowser::Chrome)), before);

        // The registry alone no longer holds it, the files still do.
        for (const QString &key : {kChromeKey, kEdgeKey, kBraveKey})
            QFile::remove(KmPlatform::registryHiveFile(key));
        QVERIFY(reading());

        turn(false);
        QVERIFY(!reading());
        for (KmPolicyBrowser b : kBrowsers) {
            QVERIFY(!QFileInfo::exists(PolicyFile::filePath(b)));
            QFile f(neighbour(b));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), kNeighbour);
        }
    }

    void policiesMerge()
    {
        m_setting->setGuestModeDisabled(true);
        m_setting->setIncognitoAllowed(false);
        m_setting->setExtensionForced(true);
        QCOMPARE(fileContents(KmPolicyBrowser::Brave).keys(),
                 (QStringList{QStringLiteral("BrowserGuestModeEnabled"), QStringLiteral("ExtensionInstallForcelist"),
                              QStringLiteral("IncognitoModeAvailability")}));
        m_setting->setIncognitoAllowed(true);
        QCOMPARE(fileContents(KmPolicyBrowser::Chromium).keys(),
                 (QStringList{QStringLiteral("BrowserGuestModeEnabled"), QStringLiteral("ExtensionInstallForcelist")}));
        m_setting->setGuestModeDisabled(false);
        m_setting->setExtensionForced(false);
        for (KmPolicyBrowser b : kBrowsers)
            QVERIFY(!QFileInfo::exists(PolicyFile::filePath(b)));
    }

    // Only our own policy names live in our file; a damaged file reads as none.
    void foreignAndDamagedContents()
    {
        const QString path = PolicyFile::filePath(KmPolicyBrowser::Chrome);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\"IncognitoModeAvailability\": 1, \"HomepageLocation\": \"https://x.example/\"}");
        f.close();
        QVERIFY(!m_setting->isChromeIncognitoAllowed());
        m_setting->setGuestModeDisabled(true);
        QCOMPARE(fileContents(KmPolicyBrowser::Chrome),
                 (QJsonObject{{QStringLiteral("IncognitoModeAvailability"), 1},
                              {QStringLiteral("BrowserGuestModeEnabled"), false}}));

        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("{\"IncognitoModeAvailability\": 1,");
        f.close();
        QFile::remove(KmPlatform::registryHiveFile(kChromeKey));
        QVERIFY(m_setting->isChromeIncognitoAllowed());
        m_setting->setIncognitoAllowed(false);
        QCOMPARE(fileContents(KmPolicyBrowser::Chrome), (QJsonObject{{QStringLiteral("IncognitoModeAvailability"), 1}}));
    }

    void readableUnderAnyUmask()
    {
        const mode_t old = ::umask(077);
        m_setting->setIncognitoAllowed(false);
        ::umask(old);
        for (KmPolicyBrowser b : kBrowsers) {
            QCOMPARE(modeOf(PolicyFile::filePath(b)), mode_t(0644));
            for (QString dir = KmPlatform::managedPolicyFolder(b); dir != KmPlatform::systemRoot();
                 dir = QFileInfo(dir).absolutePath())
                QVERIFY2((modeOf(dir) & 0555) == 0555, qPrintable(dir));
        }
    }

    // A folder that cannot be made is not writable: the helper is needed.
    void probesAnswerForTheFolders()
    {
        QVERIFY(m_setting->isIncognitoPolicyWritable());
        QDir().mkpath(QDir(KmPlatform::systemRoot()).filePath(QStringLiteral("etc")));
        QFile blocker(QDir(KmPlatform::systemRoot()).filePath(QStringLiteral("etc/opt")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!m_setting->isIncognitoPolicyWritable());
        QVERIFY(!m_setting->isGuestPolicyWritable());
        QVERIFY(!m_setting->isForcelistPolicyWritable());
        QVERIFY(m_setting->isSettingsPolicyWritable());
        // The folders that can be written still get the file.
        m_setting->setGuestModeDisabled(true);
        QVERIFY(QFileInfo::exists(PolicyFile::filePath(KmPolicyBrowser::Brave)));
        QVERIFY(!QFileInfo::exists(PolicyFile::filePath(KmPolicyBrowser::Chrome)));
    }

    // A normal user needs the search right on the folder as well as the
    // write right.
    void folderWithoutSearchRightIsNotWritable()
    {
        if (::geteuid() != 0)
            QSKIP("acting as another user needs root");
        const QString dir = KmPlatform::managedPolicyFolder(KmPolicyBrowser::Chrome);
        QVERIFY(QDir().mkpath(dir));
        QList<QPair<QString, mode_t>> modes;
        for (QString d = dir; d != QLatin1String("/"); d = QFileInfo(d).absolutePath())
            modes.append({d, modeOf(d)});
        auto restore = qScopeGuard([&] {
            for (const auto &m : modes)
                ::chmod(QFile::encodeName(m.first).constData(), m.second);
        });
        for (const auto &m : modes)
            QCOMPARE(::chmod(QFile::encodeName(m.first).constData(), m.second | 0111), 0);
        // The probe in a child that has become nobody: 1 writable, 0 not.
        const auto probeAsNobody = [] {
            const pid_t child = ::fork();
            if (child == 0) {
                if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
                    ::_exit(2);
                ::_exit(PolicyFile::isWritable(KmPolicyBrowser::Chrome) ? 1 : 0);
            }
            int status = 0;
            if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
                return -1;
            return WEXITSTATUS(status);
        };
        QCOMPARE(::chmod(QFile::encodeName(dir).constData(), 0777), 0);
        QCOMPARE(probeAsNobody(), 1);
        QCOMPARE(::chmod(QFile::encodeName(dir).constData(), 0776), 0);
        QCOMPARE(probeAsNobody(), 0);
    }

    // At start, policies that cannot be written are read back from the files.
    void readBackAtStart()
    {
        RnPreferences::setEffects(&RnAppPreferencesEffects::instance());
        const QString record = QDir::temp().filePath(QStringLiteral("ap.cfg"));
        {
            RnPreferences stored(false);
            QVERIFY(stored.enableIncognito());
            QVERIFY(!stored.disableGuest());
            QVERIFY(stored.savePreferencesToFile(record));
        }
        for (KmPolicyBrowser b : kBrowsers) {
            QDir().mkpath(KmPlatform::managedPolicyFolder(b));
            QFile f(PolicyFile::filePath(b));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(b == KmPolicyBrowser::Edge ? "{\"InPrivateModeAvailability\": 1, \"BrowserGuestModeEnabled\": false}"
                                               : "{\"IncognitoModeAvailability\": 1, \"BrowserGuestModeEnabled\": false}");
        }
        const KmScopedReadOnlyRegistryKeys frozen({kChromeKey, kEdgeKey, kBraveKey});
        RnPreferences loaded(false);
        QVERIFY(loaded.loadPreferencesFromFile(record));
        QVERIFY(!loaded.enableIncognito());
        QVERIFY(loaded.disableGuest());
        // Nothing was written back over them.
        QCOMPARE(fileContents(KmPolicyBrowser::Chrome).size(), 2);
        RnPreferences::setEffects(nullptr);
    }
};

KM_TEST_MAIN(TestBrowserPolicyFiles)
#include "tst_browserpolicyfiles.moc"
