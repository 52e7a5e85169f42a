#include "KmTestEnv.h"

#include "KmBrowserSetting.h"
#include "KmHelperCopy.h"
#include "KmLockSdkControl.h"
#include "KmPlatform.h"
#include "RnAppMgr.h"
#include "RnAppPreferencesEffects.h"
#include "RnPolicyTools.h"
#include "RnPreferences.h"
#include "RnSystemTaskMgr.h"

#include <QProcess>

namespace {

const QString kExplorer =
    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer");

KmLockSdkControl::PolicyTools toolsOff()
{
    return KmLockSdkControl::shareControl().disabledPolicyTools();
}

const KmLockSdkControl::PolicyTools kBoth = KmLockSdkControl::SystemMonitors | KmLockSdkControl::SystemSettings;

// Writes one value from a second process, as the elevated helper does.
void writeElsewhere(const QString &key, const QString &name, const QString &type, const QString &data)
{
    QProcess p;
    p.start(KmTest::binaryPath(QStringLiteral("km_registry_tool")), {QStringLiteral("set"), key, name, type, data});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
}

} // namespace

// The main program's side of the two tool policies: the stored values, as
// they are written by the program, the settings model, another process and
// Quit, decide which desktop tools the lock engine ends.
class TestToolPolicies : public QObject
{
    Q_OBJECT
    QString m_monitor;
    QString m_settings;

    // Starts a copy of the sleeping helper: true when it still runs after a
    // few scans, false when the engine ended it.
    static bool survives(const QString &exe)
    {
        QProcess p;
        p.start(exe, {QStringLiteral("60")});
        if (!p.waitForStarted())
            return false;
        for (int i = 0; i < 15 && p.state() == QProcess::Running; ++i)
            QTest::qWait(100);
        const bool running = p.state() == QProcess::Running;
        p.kill();
        p.waitForFinished();
        // Its entry goes with the next scan; the next start counts as new.
        QTest::qWait(700);
        return running;
    }

private slots:
    void initTestCase()
    {
        RnAppMgr::instance(); // the main program's effects
        m_monitor = KmTest::systemHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("usr/bin"),
                                                QStringLiteral("xfce4-taskmanager"));
        m_settings = KmTest::systemHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("usr/bin"),
                                                 QStringLiteral("lxqt-config"));
        QVERIFY(!m_monitor.isEmpty() && !m_settings.isEmpty());
    }

    void cleanupTestCase() { RnPolicyTools::instance().stop(); }

    void notStartedChangesNothing()
    {
        RnSystemTaskMgr::instance()->setTaskMgrEnabled(false);
        QCOMPARE(toolsOff(), KmLockSdkControl::NoPolicyTool);
    }

    void valuesWrittenByTheProgram()
    {
        RnPolicyTools::instance().start();
        QCOMPARE(toolsOff(), KmLockSdkControl::SystemMonitors);
        RnAppPreferencesEffects::instance().setSettingsPageHidden(true);
        QCOMPARE(toolsOff(), kBoth);
        QVERIFY(!survives(m_monitor));
        QVERIFY(!survives(m_settings));

        RnSystemTaskMgr::instance()->setTaskMgrEnabled(true);
        RnAppPreferencesEffects::instance().setSettingsPageHidden(false);
        QCOMPARE(toolsOff(), KmLockSdkControl::NoPolicyTool);
        QVERIFY(survives(m_monitor));
        QVERIFY(survives(m_settings));
    }

    void settingsModelApplies()
    {
        // A new model turns both off by default ("enableTaskMgr" 0,
        // "disableSettings" 1) and its switches follow.
        RnPreferences model(true);
        QCOMPARE(toolsOff(), kBoth);
        model.setEnableTaskMgr(true);
        QCOMPARE(toolsOff(), KmLockSdkControl::SystemSettings);
        model.setDisableSettings(false);
        QCOMPARE(toolsOff(), KmLockSdkControl::NoPolicyTool);
    }

    void valuesWrittenByAnotherProcess()
    {
        QCOMPARE(toolsOff(), KmLockSdkControl::NoPolicyTool);
        writeElsewhere(RnSystemTaskMgr::keyPath(), QStringLiteral("DisableTaskMgr"), QStringLiteral("int"),
                       QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(toolsOff(), KmLockSdkControl::SystemMonitors, 10000);
        // A hide list reads as hidden, as for the Settings page itself.
        writeElsewhere(kExplorer, QStringLiteral("SettingsPageVisibility"), QStringLiteral("string"),
                       QStringLiteral("hide:display"));
        QTRY_COMPARE_WITH_TIMEOUT(toolsOff(), kBoth, 10000);
        QVERIFY(!survives(m_settings));
        writeElsewhere(RnSystemTaskMgr::keyPath(), QStringLiteral("DisableTaskMgr"), QStringLiteral("int"),
                       QStringLiteral("0"));
        QTRY_COMPARE_WITH_TIMEOUT(toolsOff(), KmLockSdkControl::SystemSettings, 10000);
        QVERIFY(survives(m_monitor));
    }

    void quitRestores()
    {
        RnSystemTaskMgr::instance()->setTaskMgrEnabled(false);
        RnAppPreferencesEffects::instance().setSettingsPageHidden(true);
        QCOMPARE(toolsOff(), kBoth);
        RnAppMgr::instance().restoreSystemAndSave();
        QCOMPARE(toolsOff(), KmLockSdkControl::NoPolicyTool);
        QVERIFY(survives(m_monitor));
        QVERIFY(survives(m_settings));
    }

    void stopAllowsThem()
    {
        RnSystemTaskMgr::instance()->setTaskMgrEnabled(false);
        QCOMPARE(toolsOff(), KmLockSdkControl::SystemMonitors);
        RnPolicyTools::instance().stop();
        QCOMPARE(toolsOff(), KmLockSdkControl::NoPolicyTool);
        QVERIFY(survives(m_monitor));
        RnSystemTaskMgr::instance()->setTaskMgrEnabled(true);
    }
};

KM_TEST_MAIN(TestToolPolicies)
#include "tst_toolpolicies.moc"
