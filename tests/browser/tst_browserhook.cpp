#include "KmFakeSystem.h"
#include "KmLockSdkControl.h"
#include "KmLockSdkOption.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmMonitorTask.h"
#include "KmMonitorTaskMgr.h"
#include "KmPlan.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "KmTestEnv.h"
#include "RnAppPreferencesEffects.h"
#include "RnBrowserApp.h"
#include "RnBrowserAppManager.h"
#include "RnBrowserItemMgr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnUserDataMgr.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString home(const QString &relative)
{
    return QDir(QDir::homePath()).filePath(relative);
}

// A desktop entry that makes the browser detected.
void detect(const QString &file, const QString &name)
{
    // A QVERIFY that fails in a helper records the failure but returns from the helper alone, so
    // the calling function goes on.
    QVERIFY(writeFile(home(QStringLiteral(".local/share/applications/") + file),
                      "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=x\n"));
}

// Chromium's own record of the installed extensions.
void installInChromium()
{
    const QJsonObject macs{{QStringLiteral("extensions"),
                            QJsonObject{{QStringLiteral("settings"),
                                         QJsonObject{{RnProductInfo::chromeExtensionId(), QStringLiteral("AB12")}}}}}};
    const QJsonObject prefs{{QStringLiteral("protection"), QJsonObject{{QStringLiteral("macs"), macs}}}};
    // Chromium alone gets a record, which leaves Firefox detected without its extension; states()
    // needs one browser of each kind.
    QVERIFY(writeFile(home(QStringLiteral(".config/chromium/Default/Secure Preferences")),
                      QJsonDocument(prefs).toJson(QJsonDocument::Compact)));
}

} // namespace

// Chrome's extension check for the browser at a path, under the two
// switches, with the extension connected; disconnect() lets it go.
struct ExtensionCheck
{
    ExtensionCheck(const QString &browser, bool webBlock, bool extensionLock)
    {
        prefs.setEnableWebBlock(webBlock);
        prefs.setDisableExtensionLock(extensionLock);
        manager.setPreferences(&prefs);
        chrome = manager.apps().at(0).get();
        chrome->setBrowserPath(browser);
        RnProductInfo::setChromeConnected(true);
        chrome->isConnected();
    }
    void disconnect()
    {
        RnProductInfo::setChromeConnected(false);
        chrome->isConnected(); // emits the change
    }
    RnPreferences prefs{false};
    RnBrowserAppManager manager;
    RnBrowserApp *chrome = nullptr;
};

class TestBrowserHook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        RnPreferences::setEffects(&RnAppPreferencesEffects::instance());
        detect(QStringLiteral("chromium.desktop"), QStringLiteral("Chromium"));
        detect(QStringLiteral("firefox-esr.desktop"), QStringLiteral("Firefox ESR"));
        installInChromium();
        // The shared list is rebuilt after the fixtures exist; a rebuild before them would not
        // count both browsers.
        RnBrowserItemMgr::instance()->resetValue();
        QCOMPARE(RnBrowserItemMgr::instance()->count(), 2);
    }

    void init()
    {
        // Stored marks outlive a case's manager, and states() starts from a Chrome without one.
        RnUserDataMgr::instance().clearAll();
    }

    void oneAppPerDetectedBrowserAndAnInertHook()
    {
        RnBrowserAppManager manager;
        QCOMPARE(manager.apps().size(), 2);
        QCOMPARE(manager.apps().at(0)->type(), int(RnBrowserChrome));
        QCOMPARE(manager.apps().at(1)->type(), int(RnBrowserFirefox));
        // A new manager leaves its timer idle, and the hook calls answer false even when given
        // Chromium's path.
        QVERIFY(!manager.checkTimer().isActive());
        QVERIFY(!manager.reservedHook());
        QVERIFY(!manager.needBlockHook(QStringLiteral("/usr/bin/chromium"), true));
        QVERIFY(!manager.unactiveHook(QStringLiteral("/usr/bin/chromium")));
        QVERIFY(!manager.enumBlockHook(QStringLiteral("/usr/bin/chromium")));
        QCOMPARE(RnBrowserAppManager::instance(), RnBrowserAppManager::instance());
        QCOMPARE(RnBrowserAppManager::fileBaseName(QStringLiteral("/a/b/chrome.exe")), QStringLiteral("chrome"));
        // The .exe suffix is cut in lower case; the upper-case spelling stays part of the name.
        QCOMPARE(RnBrowserAppManager::fileBaseName(QStringLiteral("/a/b/chrome.EXE")), QStringLiteral("chrome.EXE"));
    }

    // Installed, not connected, removed: the states as the items and the
    // host's marks give them.
    void states()
    {
        RnBrowserAppManager manager;
        RnBrowserApp *chrome = manager.apps().at(0).get();
        RnBrowserApp *firefox = manager.apps().at(1).get();
        // The state is -1 until isExtensionInstalled() has been asked once, then holds its answer.
        QCOMPARE(chrome->installedState(), -1);
        QVERIFY(chrome->isExtensionInstalled());
        QCOMPARE(chrome->installedState(), 1);
        QVERIFY(!firefox->isExtensionInstalled());
        QVERIFY(!chrome->isConnected()); // installed, no connected mark
        QVERIFY(!chrome->extensionRemoved());
        QVERIFY(!firefox->extensionRemoved()); // never connected
        // Storing false still leaves a mark, which tells a browser that was connected once from
        // one that never was.
        RnProductInfo::setFirefoxConnected(false);
        QVERIFY(firefox->extensionRemoved()); // a mark without the extension
        RnProductInfo::setChromeConnected(true);
        QVERIFY(chrome->isConnected());
    }

    void stateChangesAreSignalledOncePerChange()
    {
        RnBrowserAppManager manager;
        RnBrowserApp *chrome = manager.apps().at(0).get();
        QSignalSpy changes(chrome, &RnBrowserApp::EnableStateChange);
        RnProductInfo::setChromeConnected(true);
        manager.checkEnableChange(); // the first answer only fills the cache
        QCOMPARE(changes.count(), 0);
        RnProductInfo::setChromeConnected(false);
        manager.checkEnableChange();
        // An unchanged answer adds no signal, so two checks after one flip count once.
        manager.checkEnableChange();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).value<RnBrowserApp *>(), chrome);
        RnProductInfo::setChromeConnected(true);
        manager.checkEnableChange();
        QCOMPARE(changes.count(), 2);
    }

    void pathsFindTheirBrowser()
    {
        const QString folder = home(QStringLiteral("opt/chromium"));
        const QString program = QDir(folder).filePath(QStringLiteral("chrome"));
        QVERIFY(writeFile(program, "#!/bin/sh\n"));
        RnBrowserAppManager manager;
        QCOMPARE(manager.appIndexForPath(QStringLiteral("/elsewhere/other")), -1);
        // A program named as the browser's process becomes its stored path.
        QCOMPARE(manager.appIndexForPath(program), 0);
        QCOMPARE(manager.apps().at(0)->browserPath(), program);
        // The helper matches by its folder, which is known since the lookup of chrome above stored
        // that path; the order of the two lookups matters.
        QCOMPARE(manager.appIndexForPath(QDir(folder).filePath(QStringLiteral("helper"))), 0);
    }

    // Web Block and the extension lock on, the extension not connected: the
    // running browser loses its grant (hidden, and reported when told so).
    void revokesTheGrantOnlyWhenBothSwitchesAreOn_data()
    {
        QTest::addColumn<bool>("webBlock");
        QTest::addColumn<bool>("extensionLock");
        QTest::addColumn<bool>("revoked");
        QTest::newRow("both on") << true << true << true;
        QTest::newRow("web block off") << false << true << false;
        QTest::newRow("extension lock off") << true << false << false;
    }
    void revokesTheGrantOnlyWhenBothSwitchesAreOn()
    {
        QFETCH(bool, webBlock);
        QFETCH(bool, extensionLock);
        QFETCH(bool, revoked);
        const QString browser = QStringLiteral("/usr/lib/chromium/chromium");
        KmFakeSystem system;
        system.addProcess(system.currentPid(), QStringLiteral("/opt/corvanta/Varnel Corvanta"));
        system.addProcess(300, browser);
        system.addWindow(3000, 300);
        KmPlan plan;
        plan.regularSchedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
        KmLockSdkOption option;
        KmLockSdkControl::shareControl().setOption(&option);
        KmMonitorTask *task = KmLockSdkControl::shareControl().newTaskPlan(plan, 0);
        task->start();
        QSignalSpy reported(task, &KmMonitorTask::stopRunningAppMsg);
        QTest::qWait(700); // the scan has seen the browser

        ExtensionCheck check(browser, webBlock, extensionLock);
        system.clearRecords();
        check.disconnect();
        QCOMPARE(reported.count(), revoked ? 1 : 0);
        QCOMPARE(system.hides.contains(3000), revoked);
        if (revoked)
            QCOMPARE(reported.at(0).at(1).toString(), browser);

        system.clearRecords();
        system.clearWindows();
        system.addWindow(3000, 300); // shown again
        check.manager.checkAll(); // installed, not connected: hidden without a report
        QCOMPARE(reported.count(), revoked ? 1 : 0);
        QCOMPARE(system.hides.contains(3000), revoked);

        task->stop();
        KmLockSdkControl::shareControl().taskMgr().removeTask(task);
        KmLockSdkControl::shareControl().setOption(nullptr);
    }

    // A locked browser let through loses that grant when its extension
    // disconnects: the next time it comes to the front it is hidden again.
    void aRevokedBrowserIsBlockedAgainAtTheFront()
    {
        const QString browser = QStringLiteral("/usr/lib/chromium/chromium");
        KmFakeSystem system;
        system.addProcess(system.currentPid(), QStringLiteral("/opt/corvanta/Varnel Corvanta"));
        system.addProcess(300, browser);
        system.addWindow(3000, 300);
        KmPlan plan;
        plan.regularSchedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
        plan.appItemsMgrCfg().blackItemsMgr()->addItem(new KmMonitorItem(QUrl::fromLocalFile(browser), nullptr));
        KmLockSdkOption option;
        KmLockSdkControl::shareControl().setOption(&option);
        KmMonitorTask *task = KmLockSdkControl::shareControl().newTaskPlan(plan, 0);
        task->start();
        QSignalSpy reported(task, &KmMonitorTask::stopRunningAppMsg);
        QTest::qWait(700); // the first scan hides the locked browser
        task->restoreApp(QUrl::fromLocalFile(browser)); // the right password
        system.clearRecords();
        system.setForeground(3000);
        QTest::qWait(700);
        QVERIFY(system.hides.isEmpty()); // granted: stays in front

        ExtensionCheck check(browser, true, true);
        check.disconnect(); // revokes
        QVERIFY(system.hides.contains(3000));
        system.setForeground(0);
        QTest::qWait(400);
        system.clearRecords();
        reported.clear();
        system.clearWindows();
        system.addWindow(3000, 300); // the user brings it back
        system.setForeground(3000);
        QTRY_VERIFY_WITH_TIMEOUT(system.hides.contains(3000), 3000);
        QVERIFY(!reported.isEmpty());

        task->stop();
        KmLockSdkControl::shareControl().taskMgr().removeTask(task);
        KmLockSdkControl::shareControl().setOption(nullptr);
    }
};

KM_TEST_MAIN(TestBrowserHook)
#include "tst_browserhook.moc"
