#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace KmPlatform {

// One running process: its id and the path of its program (empty when it
// cannot be read).
//
// The program path is the real path of the process's program file, also
// after that file was replaced or removed (a package upgrade), and, for a
// process of a script interpreter that runs a script file of its own (a file
// that starts with "#!"), that script's path.
struct ProcessEntry
{
    qint32 pid = 0;
    QString path;
};

// How a process was started: its program file (as in ProcessEntry, but the
// interpreter or the dynamic loader itself for a script or a program they
// run), the arguments after the program's name, and its working folder.
struct ProcessLaunch
{
    QString program; // empty: unknown
    QStringList arguments;
    QString workingFolder;
};

// The processes of the user who runs this program.
class KmProcessService
{
public:
    virtual ~KmProcessService();

    // The processes of this user (the same real user id), in /proc order,
    // no count limit; other users' processes are not listed. False when the
    // list cannot be read at all; out is then empty.
    virtual bool listProcesses(QList<ProcessEntry> &out) = 0;

    // The next listProcesses reads every program path anew, also where a
    // path kept from an earlier list would still be taken (a process that
    // replaced its own program keeps its id). A list without a cache does
    // nothing here.
    virtual void rereadAllPaths() {}

    // The next list (or listMayHaveChanged) looks at every process's program
    // file, not only at the ones due: a process may run another program now.
    // The scripts of interpreters are looked at when they are due.
    virtual void recheckProgramLinks() {}

    // Whether the next listProcesses may answer anything but the last list:
    // a process of this user was made or ended, or one may run another
    // program now. Asked on any thread, between lists; where the system's
    // marks moved it may read the list itself (on the asking thread), and
    // says true only when that list differs. A service without that
    // knowledge says true.
    virtual bool listMayHaveChanged() { return true; }

    // The id of this process.
    virtual qint32 currentPid() = 0;

    // The program path of one process of this user (as in ProcessEntry);
    // empty when unreadable or another user's.
    virtual QString executablePath(qint32 pid) = 0;

    // A value that tells two processes with the same id apart (the start
    // time); 0 when the process does not exist.
    virtual quint64 processStartTime(qint32 pid) = 0;

    // Ends the process with SIGKILL, only when it still is the process with
    // that start time and belongs to this user. True when the signal was sent.
    virtual bool terminateProcess(qint32 pid, quint64 startTime) = 0;

    // Starts the program at path with no arguments and no shell, detached.
    virtual bool startProgram(const QString &path) = 0;

    // The id of the process's parent; 0 when unknown or gone.
    virtual qint32 parentProcessId(qint32 pid)
    {
        Q_UNUSED(pid);
        return 0;
    }

    // How a process of this user was started; an empty program when that
    // cannot be read (ended, another user's). A list without it knows none.
    virtual ProcessLaunch processLaunch(qint32 pid)
    {
        Q_UNUSED(pid);
        return ProcessLaunch();
    }

    // Starts a process as launch says (its program with those arguments, in
    // that working folder when it still exists), no shell, detached.
    virtual bool startLaunch(const ProcessLaunch &launch)
    {
        return launch.arguments.isEmpty() && startProgram(launch.program);
    }
};

} // namespace KmPlatform
