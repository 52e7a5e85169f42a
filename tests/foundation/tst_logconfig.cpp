/*
 * Checks that log lines arrive complete and in the right place, whether they come from Printf or
 * from Qt's own messages. Text passes from the caller through the log to a sink, a file or both,
 * and the slots read it back from there. The heavier slots write from several threads at once and
 * then account for each line in the file. The log and the Qt message handler are process-wide, so
 * cleanup puts both back between slots.
 */
#include "IKmLogConfig.h"
#include "KmPlatformPaths.h"
#include "KmTestEnv.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QThread>

#include <cstdio>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcLogTest, "km.logtest")

namespace {

// Points standard output at a file for its lifetime.
class StdoutCapture
{
public:
    // Works on the descriptor, so output that bypasses stdio is caught as well. The flush comes
    // first: text still buffered in stdout would otherwise end up in the file. m_saved keeps the
    // old target open for the destructor.
    explicit StdoutCapture(const QString &path)
    {
        std::fflush(stdout);
        m_saved = ::dup(STDOUT_FILENO);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
    }
    // Flushing before the switch sends what was buffered during the capture to the file and not to
    // the restored output.
    ~StdoutCapture()
    {
        std::fflush(stdout);
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
    }

private:
    int m_saved = -1;
};

} // namespace

class TestLogConfig : public QObject
{
    Q_OBJECT
    QtMessageHandler m_previousHandler = nullptr;

private slots:
    // Runs after each slot, also after a failed check, which returns from the slot early and skips
    // any restoring code there. That is why the previous handler is kept in a member; null means
    // there is nothing to put back.
    void cleanup()
    {
        if (m_previousHandler) {
            qInstallMessageHandler(m_previousHandler);
            m_previousHandler = nullptr;
        }
        IKmLogConfig::ResetForTests();
    }

    // The other slots write and delete below these paths, so they must lie under the test's own
    // root and not in the user's real folders.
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
        // The newline that ended the format is gone: the sink gets the bare line.
        QCOMPARE(QString::fromStdString(seen[0]), QStringLiteral("value:42 name:x"));

        // Cleaning the folder under a running program loses no later line.
        QDir(folder).removeRecursively();
        IKmLogConfig::Printf("after clean");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.endsWith("after clean\n"));
        // Just one line, because the file was created anew after the folder was removed and the
        // earlier line went with it.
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
        // Each line ends in a newline, so the split gives one empty piece after the last: 1600
        // lines make 1601 parts.
        QCOMPARE(lines.size(), 8 * 200 + 1);
        // The last byte of a line names its thread's letter, and the line must end in 100 copies
        // of it. Text from another thread mixed into that tail would break the run.
        for (int i = 0; i < 8 * 200; ++i)
            QVERIFY2(lines[i].contains("thread ") && lines[i].endsWith(std::string(100, lines[i].back()).c_str()),
                     lines[i].constData());
    }

    void qtMessagesFromThreadsAreWholeLinesAndSkipStdout()
    {
        const QString folder = QDir(KmPlatform::localAppDataPath()).filePath("qt");
        IKmLogConfig::InitializeLogConfig(folder.toStdString(), false);
        const QString outPath = QDir(KmPlatform::localAppDataPath()).filePath("stdout.txt");
        {
            // The capture starts before the handler is installed and ends with this block, after
            // the threads are joined and the handler is restored. Only then is the captured file
            // complete and ready to be read.
            StdoutCapture capture(outPath);
            m_previousHandler = IKmLogConfig::InstallQtMessageHandler();
            std::vector<std::thread> threads;
            for (int t = 0; t < 8; ++t)
                threads.emplace_back([t] {
                    const std::string tail(100, 'a' + t);
                    for (int i = 0; i < 200; ++i) {
                        if (t % 2)
                            qWarning("thread %d line %d %s", t, i, tail.c_str());
                        else
                            qDebug("thread %d line %d %s", t, i, tail.c_str());
                    }
                });
            // The stream puts a space after "two" and the line break becomes another, so the
            // message is logged as one line with two spaces: "two  lines".
            threads.emplace_back([] { qCWarning(lcLogTest) << "two" << "\nlines"; });
            for (auto &th : threads)
                th.join();
            qInstallMessageHandler(m_previousHandler);
            m_previousHandler = nullptr;
        }
        QFile out(outPath);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), QByteArray());

        QFile f(QString::fromLocal8Bit(IKmLogConfig::GetLogPathFile().c_str()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = f.readAll().split('\n');
        // 8 * 200 thread lines, one category line and the empty piece after the final newline.
        QCOMPARE(lines.size(), 8 * 200 + 1 + 1);
        QVERIFY(lines.takeLast().isEmpty());
        // Group 1 is the severity, group 2 the thread number and group 3 the first tail letter.
        // The back reference asks for 99 more of that letter, 100 in all, and the anchors rule out
        // anything before or after.
        const QRegularExpression whole(QStringLiteral(
            "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} \\[%1\\] "
            "(debug|warning): thread (\\d) line \\d+ ([a-h])\\3{99}$").arg(QCoreApplication::applicationPid()));
        int category = 0;
        for (const QByteArray &line : lines) {
            if (line.endsWith("warning km.logtest: two  lines")) {
                ++category;
                continue;
            }
            const QRegularExpressionMatch m = whole.match(QString::fromUtf8(line));
            QVERIFY2(m.hasMatch(), line.constData());
            // Odd threads warn, even ones debug; the tail letter is the thread's.
            const int t = m.captured(2).toInt();
            // For example, thread 3 must show "warning" and a tail of d.
            QCOMPARE(m.captured(1), QLatin1String(t % 2 ? "warning" : "debug"));
            QCOMPARE(m.captured(3).at(0).toLatin1(), char('a' + t));
        }
        QCOMPARE(category, 1);
    }

    void messageRaisedWhileWritingDoesNotBlock()
    {
        m_previousHandler = IKmLogConfig::InstallQtMessageHandler();
        std::vector<std::string> seen;
        // The sink runs under the log's lock; a Qt message it raises comes
        // back through the handler and must not wait for that lock.
        IKmLogConfig::SetSink([&](const std::string &l) {
            // Recording the line before raising the message makes the size check true only for the
            // first call, so a nested call could not go on raising messages without end.
            seen.push_back(l);
            if (seen.size() == 1)
                qWarning("from the sink");
        });
        std::thread([] { IKmLogConfig::Printf("outer"); }).join();
        // The inner message does not reach the sink, or there would be two entries. A handler that
        // waited for the lock would hang at the join above.
        QCOMPARE(seen.size(), size_t(1));
        QCOMPARE(QString::fromStdString(seen[0]), QStringLiteral("outer"));
    }
};

KM_TEST_MAIN_CORE(TestLogConfig)
#include "tst_logconfig.moc"
