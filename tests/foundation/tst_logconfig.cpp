#include "IKmLogConfig.h"
#include "KmPlatformPaths.h"
#include "KmTestEnv.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <thread>
#include <vector>

class TestLogConfig : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { IKmLogConfig::ResetForTests(); }

    void environmentIsIsolated()
    {
        QVERIFY(QDir::homePath().startsWith(KmTest::rootDir()));
        QVERIFY(KmPlatform::localAppDataPath().startsWith(KmTest::rootDir()));
        QVERIFY(KmPlatform::registryRoot().startsWith(KmTest::rootDir()));
        QVERIFY(QDir::tempPath().startsWith(KmTest::rootDir()));
    }

    void linesReachSinkAndFile()
    {
        std::vector<std::string> seen;
        IKmLogConfig::SetSink([&](const std::string &l) { seen.push_back(l); });
        QVERIFY(IKmLogConfig::GetLogPathFile().empty());
        const QString folder = QDir(KmPlatform::localAppDataPath()).filePath("Logs Folder");
        IKmLogConfig::InitializeLogConfig(folder.toStdString(), false);
        const QString path = QString::fromLocal8Bit(IKmLogConfig::GetLogPathFile().c_str());
        QVERIFY(path.startsWith(folder));

        IKmLogConfig::Printf("value:%d name:%s\n", 42, "x");
        QCOMPARE(seen.size(), size_t(1));
        QCOMPARE(QString::fromStdString(seen[0]), QStringLiteral("value:42 name:x"));

        // Cleaning the folder under a running program loses no later line.
        QDir(folder).removeRecursively();
        IKmLogConfig::Printf("after clean");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.endsWith("after clean\n"));
        QCOMPARE(text.count('\n'), 1);
    }

    void concurrentLinesStayWhole()
    {
        const QString folder = QDir(KmPlatform::localAppDataPath()).filePath("conc");
        IKmLogConfig::InitializeLogConfig(folder.toStdString(), false);
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([t] {
                for (int i = 0; i < 200; ++i)
                    IKmLogConfig::Printf("thread %d line %d %s", t, i, std::string(100, 'a' + t).c_str());
            });
        for (auto &th : threads)
            th.join();
        QFile f(QString::fromLocal8Bit(IKmLogConfig::GetLogPathFile().c_str()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        QCOMPARE(lines.size(), 8 * 200 + 1);
        for (int i = 0; i < 8 * 200; ++i)
            QVERIFY2(lines[i].contains("thread ") && lines[i].endsWith(std::string(100, lines[i].back()).c_str()),
                     lines[i].constData());
    }
};

KM_TEST_MAIN_CORE(TestLogConfig)
#include "tst_logconfig.moc"
