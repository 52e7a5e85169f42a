#include "KmScopedService.h"
#include "KmTestEnv.h"
#include "KmTestRecord.h"

#include "KmBrowserSetting.h"
#include "KmLockSdkControl.h"
#include "KmMonitorTask.h"
#include "KmMonitorTaskMgr.h"
#include "KmOddFile.h"
#include "KmPlan.h"
#include "KmPlatformPaths.h"
#include "KmRegistrySettings.h"
#include "KmMonitorItem.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "KmSystemFolders.h"
#include "RnAppMgr.h"
#include "RnAppPreferencesEffects.h"
#include "RnErrorLogMgr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnSystemTaskMgr.h"
#include "RnUserDataMgr.h"

#include "IKmLogConfig.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>

#include <sodium.h>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QFile>

#include <memory>
#include <sstream>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

const char kChromePolicy[] = "HKEY_LOCAL_MACHINE\\Software\\Policies\\Google\\Chrome";
const char kExplorerPolicy[] = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
const char kTaskMgrPolicy[] = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";

QByteArray encoded(const KmCodeObject &object)
{
    std::ostringstream out(std::ios::out | std::ios::binary);
    out << object;
    const std::string s = out.str();
    return QByteArray(s.data(), qsizetype(s.size()));
}

QString filePath(const QString &name) { return QDir(KmTest::rootDir()).filePath(name); }

QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every registry and policy file of this test process, with its contents.
QMap<QString, QByteArray> systemState()
{
    QMap<QString, QByteArray> state;
    for (const QString &root : {KmPlatform::registryRoot(), KmPlatform::machineRegistryRoot(),
                                KmPlatform::systemRoot()}) {
        if (root.isEmpty())
            continue;
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            state.insert(p, readFile(p));
        }
    }
    return state;
}

QByteArray defaultPlanMgrRecord()
{
    // The plan manager's own layout belongs to the plan classes.
    RnPreferences reference(false);
    return encoded(*reference.planManager());
}

// A full record with every field away from its default, in the stored key order.
KmTestRecord goldenRecord()
{
    return KmTestRecord()
        .i32("blockPornType", 2)
        .i32("disableExtensionLock", 0)
        .i32("noCheckExtension", 1)
        .i32("enableIncognito", 0)
        .i32("disableGuest", 1)
        .i32("disableSettings", 0)
        .object("planMgr", defaultPlanMgrRecord())
        .object("lockSdkoption", KmTestRecord()
                                     .i32("unactiveHideTime", 7)
                                     .i32("unactiveNeedHide", 1)
                                     .i32("leavePCHide", 0)
                                     .i32("leavePCHideTime", 9))
        .i32("useCustomBackground", 1)
        .i32("enableAppLock", 0)
        .i32("enableWebBlock", 0)
        .i32("enableCMD", 1)
        .i32("enableTaskMgr", 1)
        .i32("_enableBlockPorn", 1)
        .qstring("customBackgroundPath", QStringLiteral("/home/u/Bilder/hintergrund ü.png"))
        .qstring("redirectUrl", QStringLiteral("https://blocked.example/page?x=1"))
        .i32("useRedirectUrl", 1);
}

// A settings record whose one plan record is damaged: its count claims more
// entries than its entry table holds.
QByteArray damagedPlanRecord()
{
    QByteArray plan = KmTestRecord().i32("defaultRuleType", 0).object("regularSchedule", KmTestRecord()).bytes();
    plan[4] = char(9);
    return KmTestRecord()
        .i32("enableWebBlock", 0)
        .i32("enableAppLock", 0)
        .object("planMgr", KmTestRecord().object("planArray_0", plan))
        .bytes();
}

// An error log as the program writes it, under another name.
QByteArray errorLogRecord()
{
    RnErrorLogMgr log;
    log.insertItem(new RnErrorLogItem(QStringLiteral("Firefox"), QDateTime::currentDateTime()));
    log.save();
    return readFile(RnProductInfo::errorLogFilePath());
}

// The copies kept beside a file.
QStringList keptAside(const QString &path)
{
    const QFileInfo info(path);
    QStringList copies;
    for (const QString &name : info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")}, QDir::Files))
        copies << info.dir().filePath(name);
    return copies;
}

struct LogCapture {
    QStringList lines;
    LogCapture()
    {
        IKmLogConfig::SetSink([this](const std::string &l) { lines << QString::fromStdString(l); });
    }
    ~LogCapture() { IKmLogConfig::SetSink({}); }
};

} // namespace

// A main window stand-in with the lock task's slot.
class LockReceiver : public QObject
{
    Q_OBJECT
public:
    QStringList paths;
public slots:
    void stopRunningAppMsg(const KmMonitorItem *, const QString &path) { paths << path; }
};

class TestPreferences : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The main program's effects, as the application manager installs them.
        RnAppMgr::instance();
        QCOMPARE(RnPreferences::effects(), &RnAppPreferencesEffects::instance());
    }
    void init()
    {
        RnPreferences::setEffects(&RnAppPreferencesEffects::instance());
        RnUserDataMgr::instance().removeKey(QStringLiteral("axcvpd"));
    }
    // A task points at the plan of a model that a test function destroys.
    void cleanup() { KmLockSdkControl::shareControl().taskMgr().clearTask(); }

    void defaults()
    {
        RnPreferences p(false);
        QVERIFY(p.enableIncognito());
        QVERIFY(!p.disableGuest());
        QVERIFY(!p.redirectUrl().isValid());
        QVERIFY(!p.useRedirectUrl());
        QVERIFY(!p.useCustomBackground());
        QVERIFY(p.customBackgroundPath().isEmpty());
        QVERIFY(p.enableAppLock());
        QVERIFY(p.enableWebBlock());
        QVERIFY(!p.enableCMD());
        QVERIFY(!p.enableTaskMgr());
        QVERIFY(p.disableSettings());
        QVERIFY(p.disableExtensionLock());
        QVERIFY(!p.noCheckExtension());
        QVERIFY(!p.enableBlockPorn());
        QCOMPARE(p.blockPornType(), 0);
        QVERIFY(!p.hasPassword());
        QCOMPARE(p.planManager()->countOfPlanArray(), 1);
        QCOMPARE(p.planManager()->planAtIndex(0)->regularSchedule().countOfItems(), 1);
        QCOMPARE(p.lockSdkOption()->unactiveHideTime(), 3u);
    }

    void goldenFileDecodesAndReencodesToTheSameBytes()
    {
        const QByteArray golden = goldenRecord().bytes();
        const QString path = writeFile(QStringLiteral("golden.cfg"), golden);
        RnPreferences p(false);
        QVERIFY(p.loadPreferencesFromFile(path));
        QCOMPARE(p.blockPornType(), 2);
        QVERIFY(!p.disableExtensionLock());
        QVERIFY(p.noCheckExtension());
        QVERIFY(!p.enableIncognito());
        QVERIFY(p.disableGuest());
        QVERIFY(!p.disableSettings());
        QCOMPARE(p.planManager()->countOfPlanArray(), 1);
        QCOMPARE(p.lockSdkOption()->unactiveHideTime(), 7u);
        QVERIFY(p.lockSdkOption()->unactiveNeedHide());
        QVERIFY(!p.lockSdkOption()->leavePCHide());
        QCOMPARE(p.lockSdkOption()->leavePCHideTime(), 9u);
        QVERIFY(p.useCustomBackground());
        QVERIFY(!p.enableAppLock());
        QVERIFY(!p.enableWebBlock());
        QVERIFY(p.enableCMD());
        QVERIFY(p.lockSdkOption()->enableCmd());
        QVERIFY(p.enableTaskMgr());
        QVERIFY(p.enableBlockPorn());
        QCOMPARE(p.customBackgroundPath(), QStringLiteral("/home/u/Bilder/hintergrund ü.png"));
        QCOMPARE(p.redirectUrl(), QUrl(QStringLiteral("https://blocked.example/page?x=1")));
        QVERIFY(p.useRedirectUrl());
        QCOMPARE(p.effectiveRedirectUrl(), p.redirectUrl());

        const QString out = filePath(QStringLiteral("out.cfg"));
        QVERIFY(p.savePreferencesToFile(out));
        QCOMPARE(readFile(out).toHex(' '), golden.toHex(' '));
    }

    void optionalKeysAreLeftOut()
    {
        RnPreferences p(false);
        p.setUninstallExtensionLock(true);
        QVERIFY(!p.uninstallExtensionLock());
        p.setUseRedirectUrl(true);
        p.setRedirectUrl(QUrl(QStringLiteral("http://[::1")));
        const QByteArray bytes = encoded(p);
        QVERIFY(!bytes.contains("customBackgroundPath"));
        QVERIFY(!bytes.contains("redirectUrl"));
        QVERIFY(!bytes.contains("uninstallExtensionLock"));
        QVERIFY(bytes.contains("_enableBlockPorn "));
    }

    void decodeTable_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("check");
        const QByteArray twoPlans =
            KmTestRecord().object("planArray_0", KmTestRecord().i32("defaultRuleType", 0))
                .object("planArray_1", KmTestRecord().i32("defaultRuleType", 0))
                .bytes();
        QTest::newRow("no planMgr gives one default plan")
            << KmTestRecord().i32("enableWebBlock", 0).bytes() << "one default plan";
        QTest::newRow("empty planMgr gives one default plan")
            << KmTestRecord().object("planMgr", KmTestRecord()).bytes() << "one default plan";
        QTest::newRow("stored plans replace plan 0")
            << KmTestRecord().object("planMgr", twoPlans).bytes() << "two stored plans";
        QTest::newRow("invalid redirectUrl keeps the flag")
            << KmTestRecord().qstring("redirectUrl", "http://[::1").i32("useRedirectUrl", 0).bytes()
            << "redirect flag kept";
        QTest::newRow("valid redirectUrl without flag clears it")
            << KmTestRecord().qstring("redirectUrl", "https://ok.example/").bytes() << "redirect flag cleared";
        QTest::newRow("missing keys keep values")
            << KmTestRecord().i32("blockPornType", 1).bytes() << "values kept";
    }
    void decodeTable()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, check);
        RnPreferences p(false);
        p.setUseRedirectUrl(true);
        p.setRedirectUrl(QUrl(QStringLiteral("https://before.example/")));
        p.setUseCustomBackground(true);
        p.setCustomBackgroundPath(QStringLiteral("/before.png"));
        p.setEnableAppLock(false);
        p.setEnableWebBlock(false);
        p.setNoCheckExtension(true);
        p.planManager()->planAtIndex(0)->setName(QStringLiteral("before"));
        QVERIFY(p.loadPreferencesFromFile(writeFile(QStringLiteral("table.cfg"), record)));
        // Always read, also when missing.
        QVERIFY(!p.useCustomBackground());
        QVERIFY(p.customBackgroundPath().isEmpty());
        KmPlanMgr *plans = p.planManager();
        if (check == QLatin1String("one default plan")) {
            QCOMPARE(plans->countOfPlanArray(), 1);
            QVERIFY(plans->planAtIndex(0)->name().isEmpty());
            QCOMPARE(plans->planAtIndex(0)->regularSchedule().countOfItems(), 1);
        } else if (check == QLatin1String("two stored plans")) {
            QCOMPARE(plans->countOfPlanArray(), 2);
            QVERIFY(plans->planAtIndex(0)->name().isEmpty());
            QCOMPARE(plans->planAtIndex(0)->regularSchedule().countOfItems(), 0);
        } else if (check == QLatin1String("redirect flag kept")) {
            QVERIFY(!p.redirectUrl().isValid());
            QVERIFY(p.useRedirectUrl());
        } else if (check == QLatin1String("redirect flag cleared")) {
            QCOMPARE(p.redirectUrl(), QUrl(QStringLiteral("https://ok.example/")));
            QVERIFY(!p.useRedirectUrl());
        } else {
            QCOMPARE(p.blockPornType(), 1);
            QVERIFY(!p.enableAppLock());
            QVERIFY(!p.enableWebBlock());
            QVERIFY(p.noCheckExtension());
            QVERIFY(p.useRedirectUrl());
            QCOMPARE(p.redirectUrl(), QUrl(QStringLiteral("https://before.example/")));
        }
    }

    void unwritablePolicyKeysShowSystemState()
    {
        // The system: private windows off, guest mode off, Settings page shown,
        // Task Manager enabled.
        auto browser = KmBrowserSetting::instance();
        browser->setIncognitoAllowed(false);
        browser->setGuestModeDisabled(true);
        browser->setSettingsPageHidden(false);
        RnSystemTaskMgr::instance()->setTaskMgrEnabled(true);
        KmScopedReadOnlyRegistryKeys readOnly({QString::fromLatin1(kChromePolicy), QString::fromLatin1(kExplorerPolicy),
                                               QString::fromLatin1(kTaskMgrPolicy)});
        const QByteArray record = KmTestRecord()
                                      .i32("enableIncognito", 1)
                                      .i32("disableGuest", 0)
                                      .i32("disableSettings", 1)
                                      .i32("enableTaskMgr", 0)
                                      .bytes();
        RnPreferences p(false);
        QVERIFY(p.loadPreferencesFromFile(writeFile(QStringLiteral("ro.cfg"), record)));
        QVERIFY(!p.enableIncognito());
        QVERIFY(p.disableGuest());
        QVERIFY(!p.disableSettings());
        QVERIFY(p.enableTaskMgr());
    }

    // The first start (no file) and a file that cannot be read show the
    // policies in force, as a later start with a file does.
    void unwritablePolicyKeysShowSystemStateWithoutAFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("exists");
        QTest::newRow("no file") << QByteArray() << false;
        QTest::newRow("no record") << QByteArray("just text") << true;
    }
    void unwritablePolicyKeysShowSystemStateWithoutAFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, exists);
        auto browser = KmBrowserSetting::instance();
        browser->setIncognitoAllowed(false);
        browser->setGuestModeDisabled(true);
        const QString path = filePath(QStringLiteral("first-start.cfg"));
        QFile::remove(path);
        if (exists)
            writeFile(QStringLiteral("first-start.cfg"), bytes);
        {
            KmScopedReadOnlyRegistryKeys readOnly({QString::fromLatin1(kChromePolicy)});
            RnPreferences p(false);
            QVERIFY(!p.loadPreferencesFromFile(path));
            QVERIFY(!p.enableIncognito());
            QVERIFY(p.disableGuest());
        }
        // Where they can be written, the defaults stay and nothing is written.
        RnPreferences p(false);
        QVERIFY(!p.loadPreferencesFromFile(path));
        QVERIFY(p.enableIncognito());
        QVERIFY(!p.disableGuest());
        QVERIFY(!browser->isIncognitoAllowed());
        QVERIFY(browser->isGuestModeDisabled());
        browser->setIncognitoAllowed(true);
        browser->setGuestModeDisabled(false);
    }

    void writablePolicyKeysTakeTheFile()
    {
        const QByteArray record = KmTestRecord()
                                      .i32("enableIncognito", 0)
                                      .i32("disableGuest", 1)
                                      .i32("disableSettings", 1)
                                      .i32("enableTaskMgr", 0)
                                      .bytes();
        RnPreferences p(false);
        QVERIFY(p.loadPreferencesFromFile(writeFile(QStringLiteral("rw.cfg"), record)));
        auto browser = KmBrowserSetting::instance();
        QVERIFY(!browser->isIncognitoAllowed());
        QVERIFY(browser->isGuestModeDisabled());
        QVERIFY(browser->isSettingsPageHidden());
        QVERIFY(!RnSystemTaskMgr::instance()->isTaskMgrEnabled());
        // Setters write only on a change.
        p.setEnableIncognito(true);
        QVERIFY(browser->isIncognitoAllowed());
        p.setDisableGuest(false);
        QVERIFY(!browser->isGuestModeDisabled());
        p.setDisableSettings(false);
        QVERIFY(!browser->isSettingsPageHidden());
        p.setEnableTaskMgr(true);
        QVERIFY(RnSystemTaskMgr::instance()->isTaskMgrEnabled());
    }

    void unreadableFilesLeaveEverythingUntouched_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("logLine");
        const QByteArray good = goldenRecord().bytes();
        QTest::newRow("missing") << QByteArray() << false << "loadPreferencesFromFile open file error";
        QTest::newRow("empty") << QByteArray() << true << "loadPreferencesFromFile load data error";
        QTest::newRow("foreign") << QByteArray("\x89PNG\r\n\x1a\n not settings at all") << true
                                 << "loadPreferencesFromFile load data error";
        QTest::newRow("truncated") << good.left(good.size() - 30) << true
                                   << "loadPreferencesFromFile load data error";
        QTest::newRow("header only of a longer record") << good.left(24) << true
                                                        << "loadPreferencesFromFile load data error";
        QTest::newRow("damaged plan record") << damagedPlanRecord() << true
                                             << "loadPreferencesFromFile load data error";
        // Read as it stands, it decodes into 20^4 objects.
        QTest::newRow("plans sharing bytes") << kmAmplifiedSettingsRecord(20) << true
                                             << "loadPreferencesFromFile load data error";
    }
    void unreadableFilesLeaveEverythingUntouched()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, exists);
        QFETCH(QString, logLine);
        RnPreferences p(true);
        p.setBlockPornType(1);
        const QByteArray before = encoded(p);
        const auto systemBefore = systemState();
        KmMonitorTaskMgr &tasks = KmLockSdkControl::shareControl().taskMgr();
        const int taskCount = tasks.countOfTaskArray();
        KmMonitorTask *task = tasks.taskAtIndex(0);
        QString path = filePath(QStringLiteral("unreadable.cfg"));
        QFile::remove(path);
        for (const QString &copy : keptAside(path))
            QFile::remove(copy);
        if (exists)
            writeFile(QStringLiteral("unreadable.cfg"), bytes);
        LogCapture log;
        QVERIFY(!p.loadPreferencesFromFile(path));
        QCOMPARE(encoded(p), before);
        QCOMPARE(systemState(), systemBefore);
        QCOMPARE(tasks.countOfTaskArray(), taskCount);
        QCOMPARE(tasks.taskAtIndex(0), task);

        // What could not be read is kept beside the file before a save replaces it.
        const QStringList copies = keptAside(path);
        if (bytes.isEmpty()) {
            QCOMPARE(log.lines, QStringList{logLine});
            QVERIFY(copies.isEmpty());
        } else {
            QCOMPARE(copies.size(), 1);
            QCOMPARE(readFile(copies[0]), bytes);
            const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
            QVERIFY(!(QFileInfo(copies[0]).permissions() & others));
            QCOMPARE(log.lines, (QStringList{logLine, QStringLiteral("loadPreferencesFromFile: %1 is damaged, copy kept as %2")
                                                          .arg(path, copies[0])}));
            QVERIFY(copies[0].contains(QRegularExpression(QStringLiteral("\\.damaged-\\d{17}$"))));
        }
        if (exists)
            QCOMPARE(readFile(path), bytes);

        // The host refuses it the same way and writes nothing.
        RnPreferences::setEffects(nullptr);
        RnPreferences host(false);
        log.lines.clear();
        QVERIFY(!host.loadPreferencesFromFile(path));
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(host.planManager()->countOfPlanArray(), 1);
        QVERIFY(host.enableWebBlock());
        QCOMPARE(keptAside(path), copies);
        if (exists)
            QCOMPARE(readFile(path), bytes);
    }

    // A path that is no file, or a file too large for settings, is refused
    // at once: the program's own is moved aside whole (a later save writes
    // a new file and loses nothing), an import and the host leave it.
    void filesThatAreNoSettingsFilesAreRefusedAtOnce_data() { KmTest::addOddFileRows(); }
    void filesThatAreNoSettingsFilesAreRefusedAtOnce()
    {
        QFETCH(int, kind);
        const QString path = filePath(QStringLiteral("odd/ap.cfg"));
        QDir(QFileInfo(path).absolutePath()).removeRecursively();
        QVERIFY(KmTest::makeOddFile(path, KmTest::OddFile(kind)));

        for (bool host : {true, false}) {
            RnPreferences::setEffects(host ? nullptr : &RnAppPreferencesEffects::instance());
            RnPreferences imported(false);
            bool ok = true;
            QVERIFY(KmTest::returnsPromptly([&] { ok = imported.importPreferencesFromFile(path); }, path));
            QVERIFY(!ok);
            QCOMPARE(KmTest::oddFileKind(path), kind);
        }
        RnPreferences::setEffects(&RnAppPreferencesEffects::instance());

        RnPreferences p(true);
        p.setBlockPornType(1);
        const QByteArray before = encoded(p);
        LogCapture log;
        bool ok = true;
        QVERIFY(KmTest::returnsPromptly([&] { ok = p.loadPreferencesFromFile(path); }, path));
        QVERIFY(!ok);
        QCOMPARE(encoded(p), before);
        const QFileInfo info(path);
        QStringList aside;
        for (const QString &name : info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")},
                                                        QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            aside << info.dir().filePath(name);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(KmTest::oddFileKind(aside[0]), kind);
        QCOMPARE(log.lines.value(0), QStringLiteral("loadPreferencesFromFile load data error"));
        QVERIFY2(log.lines.value(1).contains(QStringLiteral("moved aside as ") + aside[0]),
                 qPrintable(log.lines.join('\n')));

        QVERIFY(p.savePreferencesToFile(path));
        QCOMPARE(readFile(path), encoded(p));
        QCOMPARE(KmTest::oddFileKind(aside[0]), kind);
    }

    // A save leaves a path that is no regular file as it is.
    void saveLeavesWhatIsNoFile_data() { KmTest::addOddFileRows(false); }
    void saveLeavesWhatIsNoFile()
    {
        QFETCH(int, kind);
        const QString path = filePath(QStringLiteral("odd/save.cfg"));
        QVERIFY(KmTest::makeOddFile(path, KmTest::OddFile(kind)));
        RnPreferences p(false);
        bool ok = true;
        QVERIFY(KmTest::returnsPromptly([&] { ok = p.savePreferencesToFile(path); }, path));
        QVERIFY(!ok);
        QCOMPARE(KmTest::oddFileKind(path), kind);
    }

    // The settings are the user's alone, also where an older run left them open.
    void savedSettingsAreTheUsersAlone()
    {
        const QString path = writeFile(QStringLiteral("open.cfg"), "old");
        QVERIFY(
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        RnPreferences p(false);
        QVERIFY(p.savePreferencesToFile(path));
        const QString fresh = filePath(QStringLiteral("fresh.cfg"));
        QFile::remove(fresh);
        QVERIFY(p.savePreferencesToFile(fresh));
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(fresh).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
    }

    // A file read ahead is taken only while it is the one read; else the
    // load reads it again. The worker's timing does not change the outcome:
    // the load ends as a load of the same file without reading ahead, and
    // the plans read on the worker live on this thread.
    void readAheadGivesTheFileAsItIsAtLoad_data()
    {
        QTest::addColumn<QByteArray>("ahead"); // the file when read ahead; empty: none
        QTest::addColumn<QByteArray>("atLoad");
        QTest::addColumn<bool>("otherPathFirst");
        const QByteArray golden = goldenRecord().bytes();
        RnPreferences other(false);
        other.setBlockPornType(1);
        const QByteArray otherBytes = encoded(other);
        RnPreferences listed(false);
        KmPlan *plan = listed.planManager()->planAtIndex(0);
        plan->appItemsMgrCfg().blackItemsMgr()->addItem(new KmMonitorItem(QUrl::fromLocalFile("/opt/a/a"), nullptr));
        plan->webItemsMgrCfg().blackItemsMgr()->addItem(new KmMonitorItem(QUrl("http://a.example/"), nullptr));
        plan->regularSchedule().addItem(new KmScheduleItem);
        const QByteArray listedBytes = encoded(listed);
        KmTestRecord plans;
        for (int i = 0; i < 20000; ++i)
            plans.object(QByteArray("planArray_" + QByteArray::number(i)).constData(), KmTestRecord());
        const QByteArray overBudget = KmTestRecord().i32("enableWebBlock", 0).object("planMgr", plans).bytes();
        QTest::newRow("unchanged") << golden << golden << false;
        QTest::newRow("with entries") << listedBytes << listedBytes << false;
        QTest::newRow("replaced after the read") << golden << otherBytes << false;
        QTest::newRow("damaged, then mended") << damagedPlanRecord() << golden << false;
        QTest::newRow("missing, then written") << QByteArray() << golden << false;
        QTest::newRow("another file loaded first") << otherBytes << otherBytes << true;
        QTest::newRow("over its budget") << overBudget << overBudget << false;
    }
    void readAheadGivesTheFileAsItIsAtLoad()
    {
        QFETCH(QByteArray, ahead);
        QFETCH(QByteArray, atLoad);
        QFETCH(bool, otherPathFirst);
        const QString path = filePath(QStringLiteral("ahead.cfg"));
        QFile::remove(path);
        if (!ahead.isEmpty())
            writeFile(QStringLiteral("ahead.cfg"), ahead);
        RnPreferences::readAhead(path);
        if (ahead != atLoad) {
            // A save replaces the file.
            const QString fresh = writeFile(QStringLiteral("ahead.cfg.new"), atLoad);
            QVERIFY(QFile::remove(path) || ahead.isEmpty());
            QVERIFY(QFile::rename(fresh, path));
        }
        if (otherPathFirst) {
            RnPreferences first(false);
            QVERIFY(first.loadPreferencesFromFile(writeFile(QStringLiteral("first.cfg"), goldenRecord().bytes())));
            QCOMPARE(encoded(first), goldenRecord().bytes());
        }
        RnPreferences expected(false);
        const bool loads = expected.loadPreferencesFromFile(writeFile(QStringLiteral("direct.cfg"), atLoad));
        RnPreferences p(false);
        QCOMPARE(p.loadPreferencesFromFile(path), loads);
        QCOMPARE(encoded(p), encoded(expected));
        for (int i = 0; i < p.planManager()->countOfPlanArray(); ++i) {
            KmPlan *plan = p.planManager()->planAtIndex(i);
            QCOMPARE(plan->thread(), thread());
            for (KmMonitorItemsMgr *list : {plan->appItemsMgrCfg().blackItemsMgr(), plan->webItemsMgrCfg().blackItemsMgr()}) {
                QCOMPARE(list->thread(), thread());
                for (KmMonitorItem *item : list->items())
                    QCOMPARE(item->thread(), thread());
            }
            for (int w = 0; w < plan->regularSchedule().countOfItems(); ++w)
                QCOMPARE(plan->regularSchedule().itemAtIndex(w)->thread(), thread());
        }
    }

    // While a read ahead runs, the wait for it handles timers and posted
    // events (windows get drawn); it ends with the read.
    void waitForReadAheadHandlesEvents()
    {
        RnPreferences large(false);
        KmMonitorItemsMgr *web = large.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr();
        for (int i = 0; i < 100000; ++i)
            web->addItem(new KmMonitorItem(QUrl(QStringLiteral("site%1.example.org").arg(i)), nullptr));
        const QString path = writeFile(QStringLiteral("large.cfg"), encoded(large));
        bool timerRan = false;
        QTimer::singleShot(0, this, [&] { timerRan = true; });

        RnPreferences::readAhead(path);
        RnPreferences::handleEventsUntilReadAhead();
        QVERIFY(timerRan);
        RnPreferences p(false);
        QVERIFY(p.loadPreferencesFromFile(path));
        QCOMPARE(p.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr()->countOfItems(), 100000);
        // Without a read ahead it returns at once.
        RnPreferences::handleEventsUntilReadAhead();
    }

    // Small plan records that would each become a whole new plan: the read
    // stops within the file's budget and the file counts as damaged, in the
    // tray (a copy kept aside) and in the host.
    void manySmallPlanRecordsAreRefused()
    {
        KmTestRecord plans;
        for (int i = 0; i < 20000; ++i)
            plans.object(QByteArray("planArray_" + QByteArray::number(i)).constData(), KmTestRecord());
        const QByteArray bytes = KmTestRecord().i32("enableWebBlock", 0).object("planMgr", plans).bytes();
        const QString path = writeFile(QStringLiteral("many-plans.cfg"), bytes);
        for (const QString &copy : keptAside(path))
            QFile::remove(copy);

        LogCapture log;
        RnPreferences p(true);
        QVERIFY(!p.loadPreferencesFromFile(path));
        QVERIFY(p.planManager()->countOfPlanArray() * qint64(3000) < 16 * qint64(bytes.size()));
        QVERIFY(log.lines.contains(QStringLiteral("loadPreferencesFromFile load data error")));
        const QStringList copies = keptAside(path);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(readFile(copies[0]), bytes);
        QCOMPARE(readFile(path), bytes);

        RnPreferences::setEffects(nullptr);
        RnPreferences host(false);
        QVERIFY(!host.loadPreferencesFromFile(path));
        QVERIFY(host.planManager()->countOfPlanArray() * qint64(3000) < 16 * qint64(bytes.size()));
    }

    void importTakesOnlyWholeSettingsRecords_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("logLine"); // empty: imported
        QTest::newRow("settings") << goldenRecord().bytes() << QString();
        QTest::newRow("empty plan manager") << KmTestRecord().object("planMgr", KmTestRecord()).bytes() << QString();
        QTest::newRow("renamed error log") << errorLogRecord() << "loadPreferencesFromFile no settings record";
        QTest::newRow("plan manager of raw bytes") << KmTestRecord().qstring("planMgr", "x").bytes()
                                                   << "loadPreferencesFromFile no settings record";
        QTest::newRow("damaged plan record") << damagedPlanRecord() << "loadPreferencesFromFile load data error";
        QTest::newRow("plans sharing bytes") << kmAmplifiedSettingsRecord(20) << "loadPreferencesFromFile load data error";
        QTest::newRow("text") << QByteArray("just text") << "loadPreferencesFromFile load data error";
    }
    void importTakesOnlyWholeSettingsRecords()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, logLine);
        RnPreferences current(true);
        KmMonitorTaskMgr &tasks = KmLockSdkControl::shareControl().taskMgr();
        KmMonitorTask *task = tasks.taskAtIndex(0);
        // The imported record's defaults would hide it again.
        KmBrowserSetting::instance()->setSettingsPageHidden(false);
        const auto systemBefore = systemState();
        const QString path = writeFile(QStringLiteral("import.rncfg"), bytes);
        for (const QString &copy : keptAside(path))
            QFile::remove(copy);
        LogCapture log;
        RnPreferences imported(false);
        const bool ok = imported.importPreferencesFromFile(path);
        QCOMPARE(ok, logLine.isEmpty());
        if (ok) {
            QVERIFY(!log.lines.join(QLatin1Char('\n')).contains(QLatin1String("loadPreferencesFromFile")));
            QCOMPARE(&tasks.taskAtIndex(0)->plan(), static_cast<const KmPlan *>(imported.planManager()->planAtIndex(0)));
            return;
        }
        QCOMPARE(log.lines, QStringList{logLine});
        QCOMPARE(systemState(), systemBefore);
        QCOMPARE(tasks.countOfTaskArray(), 1);
        QCOMPARE(tasks.taskAtIndex(0), task);
        QVERIFY(keptAside(path).isEmpty());
        QCOMPARE(readFile(path), bytes);
    }

    void firstStartAppliesDefaults()
    {
        RnSystemTaskMgr::instance()->setTaskMgrEnabled(true);
        KmBrowserSetting::instance()->setSettingsPageHidden(false);
        LockReceiver window;
        RnAppMgr::instance().setMainWindow(&window);
        RnPreferences p(true);
        RnAppMgr::instance().setMainWindow(nullptr);
        QVERIFY(!p.loadPreferencesFromFile(filePath(QStringLiteral("no-ap.cfg"))));
        QVERIFY(!RnSystemTaskMgr::instance()->isTaskMgrEnabled());
        QVERIFY(KmBrowserSetting::instance()->isSettingsPageHidden());
        QVERIFY(!p.lockSdkOption()->enableCmd());
        KmMonitorTaskMgr &tasks = KmLockSdkControl::shareControl().taskMgr();
        QCOMPARE(tasks.countOfTaskArray(), 1);
        KmMonitorTask *task = tasks.taskAtIndex(0);
        QVERIFY(task->isStart());
        QCOMPARE(&task->plan(), static_cast<const KmPlan *>(p.planManager()->planAtIndex(0)));
        // The task reports to the main window.
        emit task->stopRunningAppMsg(nullptr, QStringLiteral("/usr/bin/game"));
        QCOMPARE(window.paths, QStringList{QStringLiteral("/usr/bin/game")});
    }

    void lockTaskFollowsAppLock()
    {
        RnPreferences p(true);
        KmMonitorTaskMgr &tasks = KmLockSdkControl::shareControl().taskMgr();
        QCOMPARE(tasks.countOfTaskArray(), 1);
        QVERIFY(tasks.taskAtIndex(0)->isStart());
        // The golden file has App Lock off; the task is rebuilt on the new plan 0.
        QVERIFY(p.loadPreferencesFromFile(writeFile(QStringLiteral("task.cfg"), goldenRecord().bytes())));
        QCOMPARE(tasks.countOfTaskArray(), 1);
        QCOMPARE(&tasks.taskAtIndex(0)->plan(), static_cast<const KmPlan *>(p.planManager()->planAtIndex(0)));
        QVERIFY(!tasks.taskAtIndex(0)->isStart());
        p.setEnableAppLock(true);
        QVERIFY(tasks.taskAtIndex(0)->isStart());
        p.setEnableAppLock(false);
        QVERIFY(!tasks.taskAtIndex(0)->isStart());
    }

    void destroyedModelTakesItsTaskAlong()
    {
        KmMonitorTaskMgr &tasks = KmLockSdkControl::shareControl().taskMgr();
        auto current = std::make_unique<RnPreferences>(true);
        QCOMPARE(tasks.countOfTaskArray(), 1);
        // An import that reads nothing is dropped; the current task stays.
        auto failed = std::make_unique<RnPreferences>(false);
        QVERIFY(!failed->loadPreferencesFromFile(filePath(QStringLiteral("absent.rncfg"))));
        failed.reset();
        QCOMPARE(tasks.countOfTaskArray(), 1);
        QCOMPARE(&tasks.taskAtIndex(0)->plan(), static_cast<const KmPlan *>(current->planManager()->planAtIndex(0)));
        // A successful import takes the task over; the old model goes without it.
        auto imported = std::make_unique<RnPreferences>(false);
        QVERIFY(imported->loadPreferencesFromFile(writeFile(QStringLiteral("import.rncfg"), goldenRecord().bytes())));
        current.reset();
        QCOMPARE(tasks.countOfTaskArray(), 1);
        QCOMPARE(&tasks.taskAtIndex(0)->plan(), static_cast<const KmPlan *>(imported->planManager()->planAtIndex(0)));
        imported.reset();
        QCOMPARE(tasks.countOfTaskArray(), 0);
    }

    void failedSaveKeepsTheOldFile()
    {
        RnPreferences p(false);
        const QString path = writeFile(QStringLiteral("keep.cfg"), "old");
        // A folder in place of the file: the save cannot replace it.
        QDir().mkpath(filePath(QStringLiteral("dir.cfg")));
        QVERIFY(!p.savePreferencesToFile(filePath(QStringLiteral("dir.cfg"))));
        // A path below a plain file fails even for root.
        QVERIFY(!p.savePreferencesToFile(path + QStringLiteral("/ap.cfg")));
        QCOMPARE(readFile(path), QByteArray("old"));
        QVERIFY(p.savePreferencesToFile(path));
        QCOMPARE(readFile(path), encoded(p));
    }

    // The bytes are written, but the file cannot be completed (no room: here
    // a file size limit of 0): false, a log line, and the old file stays.
    void failedCommitKeepsTheOldFileAndSaysSo()
    {
        RnPreferences p(false);
        const QString path = writeFile(QStringLiteral("commit.cfg"), "old");
        QStringList lines;
        IKmLogConfig::SetSink([&lines](const std::string &line) { lines << QString::fromStdString(line); });
        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
        const rlimit none{0, before.rlim_max};
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &none), 0);
        const bool saved = p.savePreferencesToFile(path);
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
        IKmLogConfig::SetSink({});
        QVERIFY(!saved);
        QCOMPARE(readFile(path), QByteArray("old"));
        QVERIFY2(!lines.filter(QStringLiteral("savePreferencesToFile failed: ") + path).isEmpty(),
                 qPrintable(lines.join(QLatin1Char('|'))));
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).filter(QStringLiteral("commit.cfg")),
                 QStringList{QStringLiteral("commit.cfg")});
    }

    void password_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("upgraded");
        const QString md5 = QString::fromLatin1(QCryptographicHash::hash("geheim ü", QCryptographicHash::Md5).toHex());
        // The salted PBKDF2 form of the previous version.
        const QByteArray salt = QByteArrayLiteral("0123456789abcdef");
        const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                                                 QStringLiteral("geheim ü").toUtf8(), salt, 8000, 32);
        const QString pbkdf2 = QStringLiteral("pbkdf2-sha256$8000$%1$%2")
                                   .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
        // Argon2id at other limits than today's: right, but stored anew.
        char weak[crypto_pwhash_STRBYTES] = {};
        QVERIFY(crypto_pwhash_str(weak, "geheim ü", qstrlen("geheim ü"), crypto_pwhash_OPSLIMIT_MIN,
                                  crypto_pwhash_MEMLIMIT_MIN) == 0);
        const QString current = RnPreferences::passwordHash(QStringLiteral("geheim ü"));
        QTest::newRow("no password, empty text") << QString() << QString() << true << false;
        QTest::newRow("no password, some text") << QString() << "x" << false << false;
        QTest::newRow("old form, right") << md5 << "geheim ü" << true << true;
        QTest::newRow("old form, wrong") << md5 << "geheim" << false << false;
        QTest::newRow("old form, empty text") << md5 << QString() << false << false;
        QTest::newRow("upper-case old form never matches") << md5.toUpper() << "geheim ü" << false << false;
        QTest::newRow("garbage digest") << "pbkdf2-sha256$0$$" << "geheim ü" << false << false;
        QTest::newRow("PBKDF2 form, right") << pbkdf2 << "geheim ü" << true << true;
        QTest::newRow("PBKDF2 form, wrong") << pbkdf2 << "geheim u" << false << false;
        // Digests that differ from the right one in their first byte only.
        QString md5First = md5;
        md5First[0] = md5First.at(0) == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
        QByteArray keyFirst = key;
        keyFirst[0] = char(keyFirst.at(0) ^ 0x01);
        const QString pbkdf2First = QStringLiteral("pbkdf2-sha256$8000$%1$%2")
                                        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(keyFirst.toBase64()));
        QTest::newRow("old form, first digit differs") << md5First << "geheim ü" << false << false;
        QTest::newRow("PBKDF2 form, first key byte differs") << pbkdf2First << "geheim ü" << false << false;
        QTest::newRow("PBKDF2 form, bad key length") << pbkdf2.left(pbkdf2.size() - 8) << "geheim ü" << false << false;
        QTest::newRow("Argon2id, right") << current << "geheim ü" << true << false;
        QTest::newRow("Argon2id, wrong") << current << "Geheim ü" << false << false;
        QTest::newRow("Argon2id, empty text") << current << QString() << false << false;
        QTest::newRow("Argon2id, cut short") << current.left(current.size() - 4) << "geheim ü" << false << false;
        QTest::newRow("Argon2id, weaker limits") << QString::fromLatin1(weak) << "geheim ü" << true << true;
    }
    void password()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(bool, upgraded);
        if (!stored.isEmpty())
            RnUserDataMgr::instance().setValue(stored, QStringLiteral("axcvpd"));
        RnPreferences p(false);
        QCOMPARE(p.hasPassword(), !stored.isEmpty());
        QCOMPARE(p.checkPassword(typed), accepted);
        const QString now = RnUserDataMgr::instance().stringValue(QStringLiteral("axcvpd"));
        if (upgraded) {
            QVERIFY(now != stored);
            QVERIFY(now.startsWith(QLatin1String("$argon2id$v=19$m=65536,t=2,p=1$")));
            QVERIFY(p.checkPassword(typed));
            QVERIFY(!p.checkPassword(typed + QLatin1Char('x')));
            QVERIFY(RnPreferences(false).checkPassword(typed));
        } else {
            QCOMPARE(now, stored);
        }
    }

    void setPasswordStoresSaltedDigest()
    {
        RnPreferences p(false);
        p.setPassword(QStringLiteral("pässwort"));
        QVERIFY(p.hasPassword());
        const QString first = RnUserDataMgr::instance().stringValue(QStringLiteral("axcvpd"));
        QVERIFY(first.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(!first.contains(QLatin1String("pässwort")));
        QVERIFY(p.checkPassword(QStringLiteral("pässwort")));
        QVERIFY(!p.checkPassword(QStringLiteral("Pässwort")));
        QVERIFY(!p.checkPassword(QString()));
        // A fresh salt every time.
        p.setPassword(QStringLiteral("pässwort"));
        QVERIFY(RnUserDataMgr::instance().stringValue(QStringLiteral("axcvpd")) != first);
        // Never in the settings file.
        QVERIFY(!encoded(p).contains("argon2"));
        RnPreferences reread(false);
        QVERIFY(reread.checkPassword(QStringLiteral("pässwort")));

        p.setPassword(QString());
        QVERIFY(!p.hasPassword());
        QVERIFY(p.checkPassword(QString()));
        QVERIFY(!RnUserDataMgr::instance().containsKey(QStringLiteral("axcvpd")));
        QVERIFY(!RnPreferences(false).hasPassword());
    }

    void hostVariantTouchesNothing()
    {
        RnUserDataMgr::instance().setValue(QString::fromLatin1(QCryptographicHash::hash("pw", QCryptographicHash::Md5).toHex()),
                                           QStringLiteral("axcvpd"));
        KmMonitorTaskMgr &tasks = KmLockSdkControl::shareControl().taskMgr();
        RnPreferences main(true);
        const int taskCount = tasks.countOfTaskArray();
        KmMonitorTask *task = tasks.taskAtIndex(0);
        const auto systemBefore = systemState();

        RnPreferences::setEffects(nullptr);
        RnPreferences host(true);
        QVERIFY(!host.hasPassword());
        LogCapture log;
        QVERIFY(!host.loadPreferencesFromFile(filePath(QStringLiteral("none.cfg"))));
        QVERIFY(host.loadPreferencesFromFile(writeFile(QStringLiteral("host.cfg"), goldenRecord().bytes())));
        QVERIFY(!host.enableIncognito());
        QVERIFY(host.disableGuest());
        QVERIFY(!host.disableSettings());
        QVERIFY(host.enableTaskMgr());
        QCOMPARE(host.planManager()->countOfPlanArray(), 1);
        host.setEnableIncognito(true);
        host.setDisableSettings(true);
        host.setEnableAppLock(true);
        host.setEnableTaskMgr(false);
        host.applySystemOptions();
        host.applyAppLockTask();
        host.setPassword(QStringLiteral("x"));
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(systemState(), systemBefore);
        QCOMPARE(tasks.countOfTaskArray(), taskCount);
        QCOMPARE(tasks.taskAtIndex(0), task);
    }
};

KM_TEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
