#include "IKmLogConfig.h"
#include "KmConventions.h"
#include "KmHelperCopy.h"
#include "KmOtherUser.h"
#include "KmPlatform.h"
#include "KmTestEnv.h"
#include "linux/KmLinuxProcessService.h"

#include <QFileInfo>
#include <QProcess>
#include <cstdio>

#include <grp.h>
#include <csignal>
#include <cerrno>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace KmPlatform;

namespace {
// Each call takes one complete new list, so calling it in a loop counts lists. A process that is
// not listed gives "<absent>", which stays distinct from a listed process whose path is empty.
QString pathOf(qint32 pid)
{
    QList<ProcessEntry> list;
    processes().listProcesses(list);
    for (const ProcessEntry &e : list)
        if (e.pid == pid)
            return e.path;
    return QStringLiteral("<absent>");
}

// More than one process can run the same file, so this returns all matching ids; an empty result
// means that none is listed.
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

// Starts program in folder, until it reads its input: the process list and
// the executable path name it as expected.
void startAndLookAt(const QString &folder, const QString &program, const QStringList &args, const QString &expected)
{
    QProcess child;
    child.setWorkingDirectory(folder);
    child.start(program, args);
    QVERIFY(child.waitForStarted());
    const auto pid = qint32(child.processId());
    // The new program's command line is set up just after the exec is
    // reported.
    QTRY_COMPARE(pathOf(pid), expected);
    QCOMPARE(processes().executablePath(pid), expected);
    child.closeWriteChannel();
    QVERIFY(child.waitForFinished(10000));
}

// A script file of this test process; "#!" + interpreter unless empty.
QString writeScript(const QString &name, const QByteArray &interpreter, const QByteArray &body)
{
    // The same folder is the working directory in scriptProcessIsItsScript, where the bare name
    // "reader" has to resolve to the script written here.
    const QString dir = KmTest::rootDir() + QStringLiteral("/scripts");
    QDir().mkpath(dir);
    QFile file(dir + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // With "/bin/sh" the first line becomes "#!/bin/sh"; with an empty interpreter the file starts
    // directly with the body.
    if (!interpreter.isEmpty())
        file.write("#!" + interpreter + '\n');
    file.write(body);
    // Closing first flushes the body and leaves no write descriptor open, since Linux can refuse
    // to execute a file that is open for writing.
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Canonical, because the tests compare it as text with the path reported for the running
    // process.
    return QFileInfo(file).canonicalFilePath();
}

// Resolves links such as /bin/sh, which on Debian points to another shell; the process is reported
// under the real file.
QString realPath(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}
} // namespace

class TestProcesses : public QObject
{
    Q_OBJECT
private slots:
    // A process that replaces its own program keeps its id and its /proc
    // entry: a list that keeps paths from earlier lists still sees the new
    // program, at once when told to read again, else within a few lists.
    void programReplacedUnderItsIdIsSeen_data()
    {
        QTest::addColumn<bool>("told");
        QTest::newRow("told to read again") << true;
        QTest::newRow("left to itself") << false;
    }
    void programReplacedUnderItsIdIsSeen()
    {
        QFETCH(bool, told);
        // Two copies of one helper under different names: only the path tells the program before
        // the switch from the one after it.
        const QString first = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("exec-first"));
        const QString second = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("exec-second"));
        QProcess child;
        child.start(first, {QStringLiteral("exec-after"), QStringLiteral("600"), second, QStringLiteral("30")});
        QVERIFY(child.waitForStarted());
        const auto pid = qint32(child.processId());
        const QString link = QStringLiteral("/proc/%1/exe").arg(pid);
        // Seen often enough before the switch to be kept.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(pathOf(pid), first);
        // The kernel's own link tells when the switch has happened, independently of the service
        // under test. Without this wait a list that still shows the first path could simply be
        // right.
        QTRY_COMPARE_WITH_TIMEOUT(QFile::symLinkTarget(link), second, 10000);
        if (told) {
            // After this call the very next list has to be correct; no further lists are allowed
            // for.
            processes().rereadAllPaths();
            QCOMPARE(pathOf(pid), second);
        } else {
            // Counts the lists taken, including the one in the loop condition: if the fifth list
            // shows the new path, the loop ends with lists at 5. The check below needs it to stay
            // under 40, so the new path has to show by the 39th list.
            int lists = 1;
            while (pathOf(pid) != second && lists < 40)
                ++lists;
            QVERIFY2(lists < 40, qPrintable(QStringLiteral("still %1 after %2 lists").arg(pathOf(pid)).arg(lists)));
        }
        child.kill();
        child.waitForFinished();
    }

    void listHoldsChildAndSelf()
    {
        // A copy of its own gives the child a path that no other running helper has.
        const QString exe = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("list-probe"));
        QProcess child;
        child.start(exe, {QStringLiteral("30")});
        QVERIFY(child.waitForStarted());
        const auto pid = qint32(child.processId());
        QCOMPARE(pathOf(pid), exe);
        QCOMPARE(processes().currentPid(), currentProcessId());
        QCOMPARE(pathOf(currentProcessId()), QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
        QVERIFY(processes().processStartTime(pid) != 0);
        // Lists with nothing new in between keep it; its end is seen at once.
        QCOMPARE(pathOf(pid), exe);
        QCOMPARE(pathOf(pid), exe);
        child.kill();
        // Waiting also reaps the child. Until then a killed process stays in /proc as a zombie,
        // and the checks below expect it to be gone: start time 0 and no list entry.
        child.waitForFinished();
        QCOMPARE(processes().processStartTime(pid), quint64(0));
        QCOMPARE(pathOf(pid), QStringLiteral("<absent>"));
    }

    void terminateChecksIdentity()
    {
        const QString exe = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("kill-probe"));
        QProcess child;
        child.start(exe, {QStringLiteral("30")});
        QVERIFY(child.waitForStarted());
        const auto pid = qint32(child.processId());
        // The start time together with the id names one process, because the system may give the
        // id to a new process later.
        const quint64 start = processes().processStartTime(pid);
        QVERIFY(start != 0);
        // Another start time is another process: left alone.
        QVERIFY(!processes().terminateProcess(pid, start + 1));
        // False here means that the wait timed out, so the child is still running 200 ms after the
        // refused call.
        QVERIFY(!child.waitForFinished(200));
        QVERIFY(processes().terminateProcess(pid, start));
        QVERIFY(child.waitForFinished(10000));
        // QProcess reports CrashExit for a child ended by a signal, which tells this apart from
        // the helper finishing by itself.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // The child has been reaped, so even the pair that was right a moment ago no longer
        // matches a process.
        QVERIFY(!processes().terminateProcess(pid, start));
    }

    void startProgramRunsWithoutShell()
    {
        // A name a shell would split or expand must be run as one file.
        const QString exe = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("start probe;$x"));
        QVERIFY(processes().startProgram(exe));
        QList<qint32> pids;
        // The call above gives only success or failure, so the new process is found by its path.
        // The assignment sits inside the retried expression so that each attempt takes a new list.
        QTRY_VERIFY((pids = pidsWithPath(exe)).size() == 1);
        QVERIFY(processes().terminateProcess(pids[0], processes().processStartTime(pids[0])));
        QTRY_VERIFY(pidsWithPath(exe).isEmpty());
        // Both a file that does not exist and an empty name have to be reported as a failure to
        // the caller.
        QVERIFY(!processes().startProgram(KmTest::rootDir() + QStringLiteral("/missing")));
        QVERIFY(!processes().startProgram(QString()));
    }

    // A package upgrade writes a new file and renames it over the program
    // file: /proc/<pid>/exe then reads "<path> (deleted)".
    void replacedProgramKeepsItsPath_data()
    {
        // An empty change leaves the file alone. That row shows that a name really ending in "
        // (deleted)" is not shortened. In the last row the link ends in the suffix twice, "renamed
        // (deleted) (deleted)", and just one of the two may be taken off.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("sameText");
        QTest::newRow("replaced") << "upgraded" << "replace" << true;
        QTest::newRow("removed") << "removed" << "remove" << true;
        QTest::newRow("really named so") << "named (deleted)" << "" << true;
        QTest::newRow("named so, replaced") << "renamed (deleted)" << "replace" << true;
    }
    void replacedProgramKeepsItsPath()
    {
        QFETCH(QString, name);
        QFETCH(QString, change);
        const QString exe = KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), name);
        QVERIFY(!exe.isEmpty());
        QProcess child;
        child.start(exe, {QStringLiteral("30")});
        QVERIFY(child.waitForStarted());
        const auto pid = qint32(child.processId());
        QCOMPARE(pathOf(pid), exe);
        if (change == QLatin1String("replace")) {
            const QString fresh = exe + QStringLiteral(".new");
            QFile::remove(fresh);
            QVERIFY(QFile::copy(KmTest::binaryPath(QStringLiteral("km_sleeper")), fresh));
            // rename() swaps the directory entry in one step while the running child keeps the old
            // file. Writing into the program file itself would be refused while it is being
            // executed.
            QCOMPARE(std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(exe).constData()), 0);
        } else if (change == QLatin1String("remove")) {
            // Now nothing exists at the path any more, so the expected answer cannot depend on
            // finding a file there.
            QVERIFY(QFile::remove(exe));
        }
        QCOMPARE(pathOf(pid), exe);
        // The lookup of a single process has to agree with the list.
        QCOMPARE(processes().executablePath(pid), exe);
        child.kill();
        child.waitForFinished();
    }

    // A process of an interpreter that runs a script file is that script's
    // program; one that runs a command line, standard input or a file
    // without "#!" stays the interpreter's.
    void scriptProcessIsItsScript_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        const QString script = writeScript(QStringLiteral("reader"), "/bin/sh", "read line\n");
        const QString plain = writeScript(QStringLiteral("plain.sh"), QByteArray(), "read line\n");
        const QString sh = realPath(QStringLiteral("/bin/sh"));
        QTest::newRow("through #!") << script << QStringList() << script;
        QTest::newRow("sh script") << "/bin/sh" << QStringList{script} << script;
        QTest::newRow("sh -e script") << "/bin/sh" << QStringList{QStringLiteral("-e"), script} << script;
        QTest::newRow("sh -o value script")
            << "/bin/sh" << QStringList{QStringLiteral("-o"), QStringLiteral("errexit"), script} << script;
        QTest::newRow("relative to its folder") << "/bin/sh" << QStringList{QStringLiteral("reader")} << script;
        QTest::newRow("sh -c") << "/bin/sh" << QStringList{QStringLiteral("-c"), QStringLiteral("read line")} << sh;
        QTest::newRow("file without #!") << "/bin/sh" << QStringList{plain} << sh;
        QTest::newRow("standard input") << "/bin/sh" << QStringList() << sh;
        // Debian's own, not a wrapper found first on PATH.
        const QString python = QStringLiteral("/usr/bin/python3");
        if (QFileInfo(python).isExecutable()) {
            const QString pyScript = writeScript(QStringLiteral("py-reader"), python.toUtf8(),
                                                 "import sys\nsys.stdin.readline()\n");
            QTest::newRow("python #!") << pyScript << QStringList() << pyScript;
            QTest::newRow("python -u script") << python << QStringList{QStringLiteral("-u"), pyScript} << pyScript;
            QTest::newRow("python -c")
                << python << QStringList{QStringLiteral("-c"), QStringLiteral("input()")} << realPath(python);
        }
    }
    void scriptProcessIsItsScript()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        startAndLookAt(KmTest::rootDir() + QStringLiteral("/scripts"), program, args, expected);
    }

    // The dynamic loader that runs a program is that program: locking the
    // program also catches it started through the loader.
    void loaderProcessIsItsProgram_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected"); // empty: the loader's own path
        const QString cat = realPath(QStringLiteral("/bin/cat"));
        QTest::newRow("program") << QStringList{QStringLiteral("/bin/cat")} << cat;
        QTest::newRow("options before it")
            << QStringList{QStringLiteral("--inhibit-cache"), QStringLiteral("--library-path"), QStringLiteral("/tmp"),
                           QStringLiteral("--argv0"), QStringLiteral("other"), QStringLiteral("/bin/cat"),
                           QStringLiteral("-u")}
            << cat;
        QTest::newRow("relative to its folder") << QStringList{QStringLiteral("./cat")} << cat;
    }
    void loaderProcessIsItsProgram()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        const QStringList loaders = QDir(QStringLiteral("/lib64")).entryList({QStringLiteral("ld-linux*.so*")});
        if (loaders.isEmpty())
            QSKIP("no dynamic loader in /lib64");
        const QString loader = QStringLiteral("/lib64/") + loaders.first();
        QVERIFY(isDynamicLoader(loader));
        startAndLookAt(QStringLiteral("/bin"), loader, args, expected);
    }

    void loaderArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("index");
        QTest::newRow("program") << QStringList{QStringLiteral("/usr/bin/xclock"), QStringLiteral("-digital")} << 0;
        QTest::newRow("preload") << QStringList{QStringLiteral("--preload"), QStringLiteral("x.so"), QStringLiteral("p")}
                                 << 2;
        QTest::newRow("option with =") << QStringList{QStringLiteral("--audit=a.so"), QStringLiteral("p")} << 1;
        QTest::newRow("after --") << QStringList{QStringLiteral("--"), QStringLiteral("-odd")} << 1;
        QTest::newRow("list") << QStringList{QStringLiteral("--list"), QStringLiteral("/usr/bin/xclock")} << -1;
        QTest::newRow("verify") << QStringList{QStringLiteral("--verify"), QStringLiteral("/usr/bin/xclock")} << -1;
        QTest::newRow("value missing") << QStringList{QStringLiteral("--library-path")} << -1;
        QTest::newRow("nothing") << QStringList() << -1;
    }
    void loaderArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(int, index);
        QCOMPARE(int(dynamicLoaderProgramIndex(args)), index);
        QVERIFY(isDynamicLoader(QStringLiteral("/usr/lib/x86_64-linux-gnu/ld-linux-x86-64.so.2")));
        QVERIFY(isDynamicLoader(QStringLiteral("/lib/ld-linux-aarch64.so.1")));
        QVERIFY(isDynamicLoader(QStringLiteral("/lib/ld.so")));
        QVERIFY(!isDynamicLoader(QStringLiteral("/usr/bin/ld")));
        QVERIFY(!isDynamicLoader(QStringLiteral("/usr/bin/ldd")));
    }

    // How a process was started starts it again as the same program: a
    // script through its interpreter, with its arguments, in its folder.
    void launchStartsTheSameProgramAgain()
    {
        // Started again, its input is empty: it then waits on a pipe that no
        // one opens, in the shell itself. A child (a sleep) would show the
        // script's path for a moment of its own, between fork and exec.
        const QString folder = KmTest::rootDir() + QStringLiteral("/scripts");
        QDir().mkpath(folder);
        const QByteArray never = QFile::encodeName(folder + QStringLiteral("/never"));
        QVERIFY(::mkfifo(never.constData(), 0600) == 0 || errno == EEXIST);
        const QString script =
            writeScript(QStringLiteral("launch probe"), "/bin/sh", "read line || read line <'" + never + "'\n");
        QProcess child;
        child.setWorkingDirectory(folder);
        child.start(script, {QStringLiteral("x y"), QString()});
        QVERIFY(child.waitForStarted());
        const auto pid = qint32(child.processId());
        QTRY_COMPARE(pathOf(pid), script);
        const ProcessLaunch launch = processes().processLaunch(pid);
        QCOMPARE(launch.program, realPath(QStringLiteral("/bin/sh")));
        QCOMPARE(launch.arguments, (QStringList{script, QStringLiteral("x y"), QString()}));
        QCOMPARE(launch.workingFolder, folder);
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(processes().processLaunch(pid).program, QString());

        QVERIFY(processes().startLaunch(launch));
        QList<qint32> pids;
        QTRY_VERIFY((pids = pidsWithPath(script)).size() == 1);
        QCOMPARE(processes().processLaunch(pids[0]).arguments, launch.arguments);
        QCOMPARE(processes().processLaunch(pids[0]).workingFolder, folder);
        QVERIFY(processes().terminateProcess(pids[0], processes().processStartTime(pids[0])));
        QTRY_VERIFY(pidsWithPath(script).isEmpty());
        QVERIFY(!processes().startLaunch(ProcessLaunch()));
    }

    void scriptTerminalIsAConsoleProgram()
    {
        // The name is one that consoleProgram_data lists as a terminal, while the running binary
        // is a shell. The path has to be the script's for the name check to succeed.
        const QString terminal = writeScript(QStringLiteral("terminator"), "/bin/sh", "read line\n");
        QProcess child;
        child.start(terminal, QStringList());
        QVERIFY(child.waitForStarted());
        QTRY_COMPARE(pathOf(qint32(child.processId())), terminal);
        const QString path = pathOf(qint32(child.processId()));
        QVERIFY(isConsoleProgram(path));
        child.closeWriteChannel();
        QVERIFY(child.waitForFinished(10000));
    }

    void otherUsersProcessesAreNotOurs()
    {
        if (!KmTest::KmOtherUser::possible())
            QSKIP("starting a process under another user id needs root");
        KmTest::KmOtherUser other;
        const QString exe = other.helperCopy(QStringLiteral("km_sleeper"), QStringLiteral("other-sleeper"));
        QVERIFY(!exe.isEmpty());
        QProcess child;
        // Has to come before start(), since it decides which user the child runs as.
        KmTest::KmOtherUser::runAsOtherUser(child);
        child.start(exe, {QStringLiteral("30")});
        QVERIFY(child.waitForStarted());
        const auto pid = qint32(child.processId());
        // Shows that the child is still running, so its absence from the list below is not caused
        // by an early exit.
        QVERIFY(!child.waitForFinished(100));
        QCOMPARE(pathOf(pid), QStringLiteral("<absent>"));
        QVERIFY(processes().executablePath(pid).isEmpty());
        // The start time can be read even for another user's process. Passing the right one shows
        // that terminateProcess refuses because of the owner and not because of a wrong identity;
        // the test runs as root here, so the kernel would have allowed the signal.
        const quint64 start = processes().processStartTime(pid);
        QVERIFY(start != 0);
        QVERIFY(!processes().terminateProcess(pid, start));
        QVERIFY(!child.waitForFinished(200));
        child.kill();
        QVERIFY(child.waitForFinished(10000));
    }

    // The service of a user who is not root: its own processes are listed
    // (one made and one ended are seen by the next look), another user's
    // never, also when a tick reads /proc on its own (listMayHaveChanged).
    void listsOfAUserWhoIsNotRoot()
    {
        if (!KmTest::KmOtherUser::possible())
            QSKIP("starting a process under another user id needs root");
        KmTest::KmOtherUser other;
        const QString exe = other.helperCopy(QStringLiteral("km_sleeper"), QStringLiteral("user-sleeper"));
        QVERIFY(!exe.isEmpty());
        QProcess rootChild;
        rootChild.start(KmTest::privateHelperCopy(QStringLiteral("km_sleeper"), QStringLiteral("root-sleeper")),
                        {QStringLiteral("30")});
        QVERIFY(rootChild.waitForStarted());
        const auto rootPid = qint32(rootChild.processId());
        const QByteArray program = QFile::encodeName(exe);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Exit codes name the check that failed.
            if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0
                || ::setresuid(65534, 65534, 65534) != 0)
                ::_exit(2);
            const pid_t sleeper = ::fork();
            if (sleeper == 0) {
                ::execl(program.constData(), program.constData(), "30", static_cast<char *>(nullptr));
                ::_exit(127);
            }
            KmLinuxProcessService service;
            auto find = [&](qint32 wanted, QString *path) {
                QList<ProcessEntry> list;
                service.listProcesses(list);
                for (const ProcessEntry &e : list)
                    if (e.pid == wanted) {
                        *path = e.path;
                        return true;
                    }
                return false;
            };
            QString path;
            bool seen = false;
            for (int i = 0; i < 200 && !seen; ++i) {
                seen = find(qint32(sleeper), &path) && path == QString::fromLocal8Bit(program);
                if (!seen)
                    ::usleep(10000);
            }
            if (!seen)
                ::_exit(3);
            if (find(rootPid, &path))
                ::_exit(4);
            // Looks that read /proc on their own keep the list the program gets.
            for (int i = 0; i < 5; ++i)
                service.listMayHaveChanged();
            if (!find(qint32(sleeper), &path) || find(rootPid, &path))
                ::_exit(5);
            ::kill(sleeper, SIGKILL);
            ::waitpid(sleeper, nullptr, 0);
            if (!service.listMayHaveChanged())
                ::_exit(6);
            if (find(qint32(sleeper), &path))
                ::_exit(7);
            ::_exit(0);
        }
        QVERIFY(pid > 0);
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        rootChild.kill();
        rootChild.waitForFinished();
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }

    void consoleProgram_data()
    {
        // The rows fix the rule that the whole last path component has to match, with its case.
        // Either separator ends a folder, "mycmd.exe" and "xterminal" do not pass as "cmd.exe" and
        // "xterm", and a folder called xterm does not count.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("console");
        QTest::newRow("cmd") << "C:\\Windows\\System32\\cmd.exe" << true;
        QTest::newRow("terminal") << "C:\\Program Files\\WindowsApps\\WindowsTerminal.exe" << true;
        QTest::newRow("open console") << "OpenConsole.exe" << true;
        QTest::newRow("xterm") << "/usr/bin/xterm" << true;
        QTest::newRow("konsole") << "/usr/bin/konsole" << true;
        QTest::newRow("gnome server") << "/usr/libexec/gnome-terminal-server" << true;
        QTest::newRow("suckless terminal") << "/usr/bin/stterm" << true;
        QTest::newRow("st is not Debian's") << "/usr/bin/st" << false;
        QTest::newRow("Eterm") << "/usr/bin/Eterm" << true;
        QTest::newRow("eterm lower case") << "/usr/bin/eterm" << false;
        QTest::newRow("script terminal") << "/usr/bin/terminator" << true;
        QTest::newRow("its interpreter") << "/usr/bin/python3.11" << false;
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

    void scriptInterpreter_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("interpreter");
        // A version of digits and dots may follow the name, as in "python3.11" or "perl5.36.0".
        for (const char *name : {"python3.11", "python3", "perl", "perl5.36.0", "ruby3.1", "sh", "bash", "dash",
                                 "node", "nodejs"})
            QTest::newRow(name) << QStringLiteral("/usr/bin/") + QLatin1String(name) << true;
        // Other text after the name is refused: "python-config" and "zsh5x" fail, and so does
        // "nodes" although it starts with "node". The empty name yields "/usr/bin/", a path
        // without a file name.
        for (const char *name : {"python-config", "shell", "zsh5x", "terminator", "nodes", ""})
            QTest::newRow(*name ? name : "empty") << QStringLiteral("/usr/bin/") + QLatin1String(name) << false;
    }
    void scriptInterpreter()
    {
        QFETCH(QString, path);
        QFETCH(bool, interpreter);
        QCOMPARE(isScriptInterpreter(path), interpreter);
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
        QVERIFY(!windows().canHideWindowsOf({processes().currentPid()}));
        QCOMPARE(idle().idleMilliseconds(), 0u);
        QCOMPARE(idle().idleMilliseconds(), 0u);
        IKmLogConfig::SetSink({});
        // Once for the window calls, once for what that means for idle time.
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].contains(QStringLiteral("No X display")));
        QCOMPARE(lines[1], QStringLiteral("No X display: idle time is 0, the idle re-lock never fires"));
    }
};

KM_TEST_MAIN_CORE(TestProcesses)
#include "tst_processes.moc"
