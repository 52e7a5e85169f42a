#include "IKmLogConfig.h"
#include "KmLockSdkControl.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmMonitorTask.h"
#include "KmPlan.h"
#include "KmPlatform.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "KmScopedService.h"
#include "KmTestEnv.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <dlfcn.h>
#include <unistd.h>

// The program (this test) links the shared engine, the shared platform layer
// and the shared foundation library, as the two programs do; nothing of the
// engine is built into it. A service that the program puts in must be the one
// the engine calls.

namespace {

const QString kLocked = QStringLiteral("/usr/libexec/varnel-test/locked");
const qint32 kLockedPid = 4242;
const quint64 kLockedStart = 777;

// The own process, and from the second listing on a locked program that
// exists nowhere but here.
class FakeProcesses final : public KmPlatform::KmProcessService
{
public:
    int listCalls = 0;
    QList<qint32> kills;

    bool listProcesses(QList<KmPlatform::ProcessEntry> &out) override
    {
        ++listCalls;
        out = {KmPlatform::ProcessEntry{currentPid(), QCoreApplication::applicationFilePath()}};
        if (listCalls > 1 && !kills.contains(kLockedPid))
            out.append(KmPlatform::ProcessEntry{kLockedPid, kLocked});
        return true;
    }
    qint32 currentPid() override { return qint32(::getpid()); }
    QString executablePath(qint32 pid) override
    {
        if (pid == kLockedPid)
            return kLocked;
        return pid == currentPid() ? QCoreApplication::applicationFilePath() : QString();
    }
    quint64 processStartTime(qint32 pid) override { return pid == kLockedPid ? kLockedStart : 1; }
    bool terminateProcess(qint32 pid, quint64 startTime) override
    {
        if (pid != kLockedPid || startTime != kLockedStart)
            return false;
        kills.append(pid);
        return true;
    }
    bool startProgram(const QString &) override { return false; }
};

// The file name of the loaded object that holds the code at address.
QString objectOf(const void *address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
}

} // namespace

class TestSdkServices : public QObject
{
    Q_OBJECT

private slots:
    void servicesLiveInTheirSharedLibraries_data()
    {
        QTest::addColumn<quintptr>("address");
        QTest::addColumn<QString>("library");
        const QString platform = QStringLiteral(KM_PLATFORM_LIBRARY_NAME);
        QTest::newRow("process service setter")
            << quintptr(reinterpret_cast<void *>(&KmPlatform::setProcesses)) << platform;
        QTest::newRow("process service") << quintptr(reinterpret_cast<void *>(&KmPlatform::processes)) << platform;
        QTest::newRow("log") << quintptr(reinterpret_cast<void *>(&IKmLogConfig::Printf))
                             << QStringLiteral(KM_FOUNDATION_LIBRARY_NAME);
    }
    void servicesLiveInTheirSharedLibraries()
    {
        QFETCH(quintptr, address);
        QFETCH(QString, library);
        // Not a copy inside the program: the one in the shared library.
        QCOMPARE(objectOf(reinterpret_cast<const void *>(address)), library);
    }

    void engineCallsTheProgramsProcessService()
    {
        KmScheduleItem::setClock([] { return QDateTime(QDate(2026, 3, 4), QTime(12, 0)); });
        KmPlan plan;
        plan.regularSchedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
        auto *locked = new KmMonitorItem(QUrl::fromLocalFile(kLocked), nullptr);
        locked->setUseSelfSchedule(true);
        locked->schedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
        plan.appItemsMgrCfg().blackItemsMgr()->addItem(locked);

        FakeProcesses fake;
        KmScopedProcesses scoped(fake);
        KmLockSdkControl &control = KmLockSdkControl::shareControl();
        KmMonitorTask *task = control.newTaskPlan(plan, 0);
        QSignalSpy spy(task, &KmMonitorTask::stopRunningAppMsg);
        task->start();

        // The engine's scans list the fake's processes, end the locked one
        // through it and report it.
        const bool reported = spy.wait(30000);
        control.taskMgr().clearTask();
        KmScheduleItem::setClock({});
        QVERIFY(reported);
        QCOMPARE(spy.at(0).at(1).toString(), kLocked);
        QVERIFY(fake.listCalls >= 2);
        QCOMPARE(fake.kills, QList<qint32>{kLockedPid});
    }
};

KM_TEST_MAIN(TestSdkServices)
#include "tst_sdkservices.moc"
