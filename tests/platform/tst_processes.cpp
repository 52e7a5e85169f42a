#include "IKmLogConfig.h"
#include "KmConventions.h"
#include "KmHelperCopy.h"
#include "KmPlatform.h"
#include "KmTestEnv.h"

#include <QFileInfo>
#include <QProcess>

using namespace KmPlatform;

namespace {
QString pathOf(qint32 pid)
{
    QList<ProcessEntry> list;
    processes().listProcesses(list);
    for (const ProcessEntry &e : list)
        if (e.pid == pid)
            return e.path;
    return QStringLiteral("<absent>");
}

QList<qint32> pidsWithPath(const QString &path)
{
    QList<ProcessEntry> list;
    processes().listProcesses(list);
    QList<qint32> pids;
    for (const ProcessEntry &e : list)
        if (e.path == path)
            pids << e.pid;
    return pids;
}
} // namespace

class TestProcesses : public QObject
{
    Q_OBJECT
private slots:
    void listHoldsChildAndSelf()
    {
        const QString exe = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("list-probe"));
        QProcess child;
        child.start(exe, {QStringLiteral("30")});
        QVERIFY(child.waitForStarted());
        const auto pid = qint32(child.processId());
        QCOMPARE(pathOf(pid), exe);
        QCOMPARE(processes().currentPid(), currentProcessId());
        QCOMPARE(pathOf(currentProcessId()), QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
        QVERIFY(processes().processStartTime(pid) != 0);
        child.kill();
        child.waitForFinished();
        QCOMPARE(processes().processStartTime(pid), quint64(0));
    }

    void terminateChecksIdentity()
    {
        const QString exe = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("kill-probe"));
        QProcess child;
        child.start(exe, {QStringLiteral("30")});
        QVERIFY(child.waitForStarted());
        const auto pid = qint32(child.processId());
        const quint64 start = processes().processStartTime(pid);
        QVERIFY(start != 0);
        // Another start time is another process: left alone.
        QVERIFY(!processes().terminateProcess(pid, start + 1));
        QVERIFY(!child.waitForFinished(200));
        QVERIFY(processes().terminateProcess(pid, start));
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY(!processes().terminateProcess(pid, start));
    }

    void startProgramRunsWithoutShell()
    {
        // A name a shell would split or expand must be run as one file.
        const QString exe = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("start probe;$x"));
        QVERIFY(processes().startProgram(exe));
        QList<qint32> pids;
        QTRY_VERIFY((pids = pidsWithPath(exe)).size() == 1);
        QVERIFY(processes().terminateProcess(pids[0], processes().processStartTime(pids[0])));
        QTRY_VERIFY(pidsWithPath(exe).isEmpty());
        QVERIFY(!processes().startProgram(KmTest::rootDir() + QStringLiteral("/missing")));
        QVERIFY(!processes().startProgram(QString()));
    }

    void consoleProgram_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("console");
        QTest::newRow("cmd") << "C:\\Windows\\System32\\cmd.exe" << true;
        QTest::newRow("terminal") << "C:\\Program Files\\WindowsApps\\WindowsTerminal.exe" << true;
        QTest::newRow("open console") << "OpenConsole.exe" << true;
        QTest::newRow("xterm") << "/usr/bin/xterm" << true;
        QTest::newRow("konsole") << "/usr/bin/konsole" << true;
        QTest::newRow("gnome server") << "/usr/libexec/gnome-terminal-server" << true;
        QTest::newRow("suffix name") << "C:\\Tools\\mycmd.exe" << false;
        QTest::newRow("upper case") << "C:\\Windows\\CMD.EXE" << false;
        QTest::newRow("folder only") << "/usr/bin/xterm/tool" << false;
        QTest::newRow("prefix name") << "/usr/bin/xterminal" << false;
        QTest::newRow("empty") << "" << false;
    }
    void consoleProgram()
    {
        QFETCH(QString, path);
        QFETCH(bool, console);
        QCOMPARE(isConsoleProgram(path), console);
    }

    void noDisplayIsLoggedNoOp()
    {
        QStringList lines;
        IKmLogConfig::SetSink([&](const std::string &l) { lines << QString::fromStdString(l); });
        QVERIFY(windows().topLevelWindows().isEmpty());
        QCOMPARE(windows().foregroundWindow(), WindowId(0));
        QCOMPARE(windows().windowPid(42), 0);
        QVERIFY(!windows().isVisible(42));
        windows().hideWindow(42);
        windows().restoreWindow(42);
        QCOMPARE(idle().idleMilliseconds(), 0u);
        IKmLogConfig::SetSink({});
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines[0].contains(QStringLiteral("No X display")));
    }
};

KM_TEST_MAIN_CORE(TestProcesses)
#include "tst_processes.moc"
