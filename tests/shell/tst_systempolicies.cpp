/*
 * Checks that the switches for the task manager and the command prompt are stored as integer
 * registry values, 1 for disabled and 0 for enabled. Each test writes through a manager singleton
 * and reads the raw value back through a freshly opened key. init() removes the hive file of the
 * task key first, so a value left by one test does not reach the next.
 */
#include "KmRegistrySettings.h"
#include "KmScopedService.h"
#include "KmTestEnv.h"
#include "RnSystemCMDMgr1.h"
#include "RnSystemTaskMgr.h"

#include <QFile>

namespace {

const QString kTaskKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System");
const QString kCmdKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Policies\\Microsoft\\Windows\\System");

QVariant readValue(const QString &key, const QString &name)
{
    const auto settings = KmPlatform::openRegistry(key);
    return settings->contains(name) ? settings->value(name) : QVariant();
}

} // namespace

class TestSystemPolicies : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QFile::remove(KmPlatform::registryHiveFile(kTaskKey));
    }

    void taskManagerAsDword()
    {
        RnSystemTaskMgr &mgr = *RnSystemTaskMgr::instance();
        QVERIFY(mgr.isWritable());
        QVERIFY(mgr.isTaskMgrEnabled());

        mgr.setTaskMgrEnabled(false);
        QVERIFY(!mgr.isTaskMgrEnabled());
        // The type is compared apart from the number because toInt() would also turn a stored
        // string "1" into 1.
        QCOMPARE(readValue(kTaskKey, "DisableTaskMgr").metaType(), QMetaType::fromType<int>());
        QCOMPARE(readValue(kTaskKey, "DisableTaskMgr").toInt(), 1);

        mgr.setTaskMgrEnabled(true);
        QVERIFY(mgr.isTaskMgrEnabled());
        QCOMPARE(readValue(kTaskKey, "DisableTaskMgr"), QVariant(int(0))); // kept, not removed

        // Another writer's change is seen at once.
        KmPlatform::openRegistry(kTaskKey)->setValue("DisableTaskMgr", 1);
        QVERIFY(!mgr.isTaskMgrEnabled());

        KmScopedReadOnlyRegistryKeys readOnly({kTaskKey});
        QVERIFY(!mgr.isWritable());
    }

    void commandPromptAsDword()
    {
        RnSystemCMDMgr1 &mgr = *RnSystemCMDMgr1::instance();
        QVERIFY(mgr.isCMDEnabled());
        mgr.setCMDEnabled(false);
        QVERIFY(!mgr.isCMDEnabled());
        QCOMPARE(readValue(kCmdKey, "DisableCMD"), QVariant(int(1)));
        mgr.setCMDEnabled(true);
        QCOMPARE(readValue(kCmdKey, "DisableCMD"), QVariant(int(0)));
        // taskManagerAsDword() leaves this value at 1, so finding none shows both that init()
        // cleared it and that the command prompt switch does not write it.
        QVERIFY(!readValue(kTaskKey, "DisableTaskMgr").isValid());
    }
};

KM_TEST_MAIN_CORE(TestSystemPolicies)
#include "tst_systempolicies.moc"
