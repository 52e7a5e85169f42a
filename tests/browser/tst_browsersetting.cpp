#include "IKmLogConfig.h"
#include "KmBrowserSetting.h"
#include "KmRegistrySettings.h"
#include "KmSystemFolders.h"
#include "KmScopedService.h"
#include "KmTestEnv.h"
#include "RnFireFoxPolicies.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

namespace {

const QString kChrome = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Policies\\Google\\Chrome");
const QString kEdge = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Policies\\Microsoft\\Edge");
const QString kBrave = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Policies\\BraveSoftware\\Brave");
const QString kForce = QStringLiteral("\\ExtensionInstallForcelist");
const QString kExplorer =
    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer");
const QString kChromeId = QStringLiteral("chromeidchromeidchromeidchromeid");
const QString kEdgeId = QStringLiteral("edgeidedgeidedgeidedgeidedgeided");

QVariant readValue(const QString &key, const QString &name)
{
    const auto settings = KmPlatform::openRegistry(key);
    return settings->contains(name) ? settings->value(name) : QVariant();
}

void writeValue(const QString &key, const QString &name, const QVariant &value)
{
    KmPlatform::openRegistry(key)->setValue(name, value);
}

QVariant dword(int v)
{
    return QVariant(v);
}

QString hiveFile()
{
    return KmPlatform::registryHiveFile(kChrome);
}

// Identity of the hive file: a rewrite replaces it.
QByteArray hiveStamp()
{
    struct stat st{};
    if (::stat(QFile::encodeName(hiveFile()).constData(), &st) != 0)
        return QByteArray("none");
    QFile f(hiveFile());
    f.open(QIODevice::ReadOnly);
    return QByteArray::number(qulonglong(st.st_ino)) + ':' + f.readAll();
}

QString firefoxFile()
{
    return QDir(KmPlatform::systemRoot()).filePath(QStringLiteral("usr/lib/firefox/distribution/policies.json"));
}

using Values = QList<QPair<QString, QVariant>>; // key + "|" + name, value (null: absent)

void checkValues(const Values &values)
{
    for (const auto &v : values) {
        const QStringList parts = v.first.split(QLatin1Char('|'));
        const QVariant actual = readValue(parts[0], parts[1]);
        QVERIFY2(actual.isValid() == v.second.isValid(), qPrintable(v.first));
        if (v.second.isValid()) {
            QCOMPARE(actual.metaType(), v.second.metaType());
            QCOMPARE(actual, v.second);
        }
    }
}

} // namespace

class TestBrowserSetting : public QObject
{
    Q_OBJECT
    std::unique_ptr<KmBrowserSetting> m_setting;

private slots:
    void initTestCase()
    {
        // A Firefox installation for the shared policy-file object.
        QDir().mkpath(QDir(KmPlatform::systemRoot()).filePath(QStringLiteral("usr/lib/firefox")));
    }

    void init()
    {
        QFile::remove(hiveFile());
        m_setting = std::make_unique<KmBrowserSetting>(kChromeId, kEdgeId);
    }

    void cleanup()
    {
        IKmLogConfig::SetSink({});
    }

    void nothingSet()
    {
        QVERIFY(!m_setting->isGuestModeDisabled());
        QVERIFY(m_setting->isIncognitoAllowed());
        QVERIFY(!m_setting->isExtensionForced());
        QVERIFY(!m_setting->isSettingsPageHidden());
        QVERIFY(m_setting->isGuestPolicyWritable());
        QVERIFY(m_setting->isIncognitoPolicyWritable());
        QVERIFY(m_setting->isSettingsPolicyWritable());
        QVERIFY(m_setting->isForcelistPolicyWritable());
        QVERIFY(!QFileInfo::exists(hiveFile()));
    }

    void writeAndRead_data()
    {
        QTest::addColumn<QString>("policy");
        QTest::addColumn<bool>("on");
        QTest::addColumn<Values>("values");

        const Values guestOff{{kChrome + "|BrowserGuestModeEnabled", dword(0)},
                              {kEdge + "|BrowserGuestModeEnabled", dword(0)},
                              {kBrave + "|BrowserGuestModeEnabled", dword(0)}};
        QTest::newRow("guest disabled") << "guest" << true << guestOff;
        const Values incognitoOff{{kChrome + "|IncognitoModeAvailability", dword(1)},
                                  {kEdge + "|InPrivateModeAvailability", dword(1)},
                                  {kBrave + "|IncognitoModeAvailability", dword(1)},
                                  {kEdge + "|IncognitoModeAvailability", QVariant()}};
        QTest::newRow("private windows off") << "incognito" << false << incognitoOff;
        const Values forced{{kChrome + kForce + "|101", kChromeId},
                            {kEdge + kForce + "|101", kEdgeId},
                            {kBrave + kForce + "|101", kChromeId}};
        QTest::newRow("extension forced") << "force" << true << forced;
        QTest::newRow("settings hidden") << "settings" << true
                                         << Values{{kExplorer + "|SettingsPageVisibility", dword(0)}};
    }

    // Switches a policy on, then back; a repeated call writes nothing.
    void writeAndRead()
    {
        QFETCH(QString, policy);
        QFETCH(bool, on);
        QFETCH(Values, values);
        KmBrowserSetting &s = *m_setting;
        const std::function<void(bool)> set = [&](bool state) {
            if (policy == "guest") s.setGuestModeDisabled(state);
            if (policy == "incognito") s.setIncognitoAllowed(state);
            if (policy == "force") QVERIFY(s.setExtensionForced(state));
            if (policy == "settings") s.setSettingsPageHidden(state);
        };
        const std::function<bool()> get = [&] {
            if (policy == "guest") return s.isGuestModeDisabled();
            if (policy == "incognito") return s.isIncognitoAllowed();
            if (policy == "force") return s.isExtensionForced();
            return s.isSettingsPageHidden();
        };
        QCOMPARE(get(), !on);

        set(on);
        QCOMPARE(get(), on);
        checkValues(values);
        QCOMPARE(KmBrowserSetting(kChromeId, kEdgeId).isGuestModeDisabled(), s.isGuestModeDisabled());

        const QByteArray stamp = hiveStamp();
        set(on);
        if (policy != "incognito") // Firefox's file is written on every call
            QCOMPARE(hiveStamp(), stamp);

        set(!on);
        QCOMPARE(get(), !on);
        // Switching back: the opposite value, not a removal (except the Settings page).
        Values back = values;
        for (auto &v : back) {
            if (!v.second.isValid())
                continue;
            if (policy == "force")
                v.second = QString();
            else if (policy == "settings")
                v.second = QVariant();
            else
                v.second = dword(1 - v.second.toInt());
        }
        checkValues(back);
        const QByteArray stampBack = hiveStamp();
        set(!on);
        if (policy != "incognito")
            QCOMPARE(hiveStamp(), stampBack);

        // Opera is never touched.
        QFile f(hiveFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains("Opera"));
    }

    void readingsFollowTheTable()
    {
        // A setting of 2 forbids private windows; allowing writes 0.
        writeValue(kChrome, "IncognitoModeAvailability", dword(2));
        QVERIFY(!m_setting->isChromeIncognitoAllowed());
        QVERIFY(!m_setting->isIncognitoAllowed());
        m_setting->setChromeIncognitoAllowed(true);
        QCOMPARE(readValue(kChrome, "IncognitoModeAvailability"), dword(0));

        // A hide list counts as hidden; showing removes it.
        writeValue(kExplorer, "SettingsPageVisibility", QStringLiteral("hide:home"));
        QVERIFY(m_setting->isSettingsPageHidden());
        m_setting->setSettingsPageHidden(true);
        QCOMPARE(readValue(kExplorer, "SettingsPageVisibility"), QVariant(QStringLiteral("hide:home")));
        m_setting->setSettingsPageHidden(false);
        QVERIFY(!readValue(kExplorer, "SettingsPageVisibility").isValid());

        // Guest mode disabled must be present and 0 in every browser.
        writeValue(kChrome, "BrowserGuestModeEnabled", dword(0));
        writeValue(kEdge, "BrowserGuestModeEnabled", QStringLiteral("0"));
        QVERIFY(!m_setting->isGuestModeDisabled());
        writeValue(kBrave, "BrowserGuestModeEnabled", dword(0));
        QVERIFY(m_setting->isGuestModeDisabled());
        m_setting->setGuestModeDisabled(true); // all agree already: the text stays
        QCOMPARE(readValue(kEdge, "BrowserGuestModeEnabled"), QVariant(QStringLiteral("0")));

        // The identifier compares case-sensitively; another extension's entry is kept.
        writeValue(kChrome + kForce, "101", kChromeId.toUpper());
        QVERIFY(!m_setting->isChromeExtensionForced());
        m_setting->setChromeExtensionForced(false);
        QCOMPARE(readValue(kChrome + kForce, "101"), QVariant(kChromeId.toUpper()));
    }

    void emptyIdentifierNeverMatches()
    {
        for (const QString &key : {kChrome, kEdge, kBrave})
            writeValue(key + kForce, "101", QString());
        KmBrowserSetting unset{QString(), QString()};
        QVERIFY(!unset.isExtensionForced());
        QVERIFY(!unset.isChromeExtensionForced());
        std::vector<std::string> log;
        IKmLogConfig::SetSink([&](const std::string &l) { log.push_back(l); });
        const QByteArray stamp = hiveStamp();
        unset.setExtensionForced(true);
        QCOMPARE(hiveStamp(), stamp);
        QCOMPARE(log.size(), size_t(3));
    }

    void readOnlyKeys()
    {
        {
            KmScopedReadOnlyRegistryKeys readOnly({kEdge + kForce});
            QVERIFY(m_setting->isForcelistPolicyWritable());
            QVERIFY(m_setting->setExtensionForced(true));
            QCOMPARE(readValue(kChrome + kForce, "101"), QVariant(kChromeId));
            QCOMPARE(readValue(kBrave + kForce, "101"), QVariant(kChromeId));
            QVERIFY(!readValue(kEdge + kForce, "101").isValid());
            QVERIFY(!m_setting->isExtensionForced());
        }
        {
            KmScopedReadOnlyRegistryKeys readOnly({kChrome});
            QVERIFY(!m_setting->isGuestPolicyWritable());
            QVERIFY(!m_setting->isIncognitoPolicyWritable());
            QVERIFY(!m_setting->isForcelistPolicyWritable()); // below the Chrome key
            QVERIFY(m_setting->isSettingsPolicyWritable());
        }
        KmScopedReadOnlyRegistryKeys readOnly({kExplorer});
        QVERIFY(!m_setting->isSettingsPolicyWritable());
        QVERIFY(m_setting->isGuestPolicyWritable());
    }

    void firefoxTakesPart()
    {
        m_setting->setIncognitoAllowed(false);
        QVERIFY(!m_setting->isFirefoxIncognitoAllowed());
        QFile f(firefoxFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(f.readAll()).object(),
                 QJsonDocument::fromJson(R"({"policies":{"DisablePrivateBrowsing":true}})").object());
        f.close();

        // Chromium browsers allow, Firefox does not: not allowed overall.
        for (const QString &key : {kChrome, kBrave})
            writeValue(key, "IncognitoModeAvailability", dword(0));
        writeValue(kEdge, "InPrivateModeAvailability", dword(0));
        QVERIFY(!m_setting->isIncognitoAllowed());
        m_setting->setIncognitoAllowed(true);
        QVERIFY(m_setting->isIncognitoAllowed());
    }

    void importRegFileWithoutRegedit()
    {
        QTest::ignoreMessage(QtWarningMsg, "Failed to start regedit.");
        m_setting->importRegFile(QDir::temp().filePath(QStringLiteral("x.reg")));
    }
};

KM_TEST_MAIN_CORE(TestBrowserSetting)
#include "tst_browsersetting.moc"
