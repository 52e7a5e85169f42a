#include "KmTestEnv.h"

#include "IKmLogConfig.h"
#include "RnBaseFunction.h"
#include "RnRunnable.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <QThreadPool>

#include <atomic>

namespace {

void makeFiles(const QDir &dir, int count)
{
    for (int i = 0; i < count; ++i) {
        QFile f(dir.filePath(QStringLiteral("f%1.log").arg(i)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
}

} // namespace

class TestRelay : public QObject
{
    Q_OBJECT

private slots:
    void instanceBelongsToMainThread()
    {
        QCOMPARE(RnBaseFunction::instance()->thread(), QCoreApplication::instance()->thread());
    }

    void postFromGuiThreadRunsAtOnce()
    {
        bool ran = false;
        RnBaseFunction::instance()->runInMainThread([&ran] { ran = true; });
        QVERIFY(ran);
        RnBaseFunction::instance()->runInMainThread(std::function<void()>()); // ignored
    }

    void postsFromWorkerRunOnGuiThreadInOrder()
    {
        QList<int> order;
        QList<QThread *> threads;
        std::atomic<bool> posterDone{false};
        std::atomic<bool> ranBeforePosterDone{false};
        QThread *worker = QThread::create([&] {
            for (int i = 0; i < 50; ++i)
                RnBaseFunction::instance()->runInMainThread([&order, &threads, &posterDone,
                                                             &ranBeforePosterDone, i] {
                    if (!posterDone)
                        ranBeforePosterDone = true;
                    order << i;
                    threads << QThread::currentThread();
                });
            posterDone = true;
        });
        worker->start();
        // The GUI thread is blocked here, so nothing posted can have run yet.
        QVERIFY(worker->wait(30000));
        QVERIFY(order.isEmpty());
        QTRY_COMPARE(order.size(), 50);
        QVERIFY(!ranBeforePosterDone);
        for (int i = 0; i < 50; ++i) {
            QCOMPARE(order.at(i), i);
            QCOMPARE(threads.at(i), QCoreApplication::instance()->thread());
        }
        delete worker;
    }

    void runnableRunsOnPool()
    {
        std::atomic<int> runs{0};
        QThreadPool::globalInstance()->start(new RnRunnable([&runs] { ++runs; }));
        QThreadPool::globalInstance()->start(new RnRunnable(std::function<void()>()));
        QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
        QCOMPARE(runs.load(), 1);
    }

    void cleanLogFolder_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("left");
        QTest::newRow("100 stay") << 100 << 100;
        QTest::newRow("101 go") << 101 << 0;
    }
    void cleanLogFolder()
    {
        QFETCH(int, files);
        QFETCH(int, left);
        QDir dir(KmTest::rootDir() + QStringLiteral("/logs-%1").arg(files));
        QVERIFY(dir.mkpath(QStringLiteral("sub")));
        QFile inSub(dir.filePath(QStringLiteral("sub/keep.log")));
        QVERIFY(inSub.open(QIODevice::WriteOnly));
        inSub.close();
        makeFiles(dir, files);
        RnBaseFunction::cleanLogFolder(dir.path());
        QCOMPARE(int(dir.entryList(QDir::Files).size()), left);
        QVERIFY(inSub.exists());
    }

    void cleanLogFolderKeepsOpenLog()
    {
        QDir dir(KmTest::rootDir() + QStringLiteral("/logs-open"));
        QVERIFY(dir.mkpath(QStringLiteral(".")));
        makeFiles(dir, 101);
        IKmLogConfig::InitializeLogConfig(dir.path().toStdString(), true);
        IKmLogConfig::Printf("first line");
        const QString logFile = QString::fromLocal8Bit(IKmLogConfig::GetLogPathFile().c_str());
        const QString runLog = dir.filePath(QStringLiteral("test2026-12-18__10_00_00"));
        RnBaseFunction::instance()->openLogFile(runLog);
        RnBaseFunction::instance()->writeLog(QStringLiteral("x").repeated(2000), QStringLiteral("> "), true);

        RnBaseFunction::cleanLogFolder(dir.path());
        QCOMPARE(dir.entryList(QDir::Files).size(), 2);
        QVERIFY(QFile::exists(logFile));
        QFile run(runLog);
        QVERIFY(run.open(QIODevice::ReadOnly));
        QCOMPARE(run.readAll(), QByteArray("> ") + QByteArray(1024, 'x') + '\n');
        IKmLogConfig::ResetForTests();
    }
};

KM_TEST_MAIN(TestRelay)
#include "tst_relay.moc"
