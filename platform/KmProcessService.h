#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace KmPlatform {

// One running process: its id and the real path of its executable (empty
// when it cannot be read, for example a process of another user).
struct ProcessEntry
{
    qint32 pid = 0;
    QString path;
};

// The processes of the machine.
class KmProcessService
{
public:
    virtual ~KmProcessService();

    // Every process, in /proc order, no count limit. False when the list
    // cannot be read at all; out is then empty.
    virtual bool listProcesses(QList<ProcessEntry> &out) = 0;

    // The id of this process.
    virtual qint32 currentPid() = 0;

    // The real path of the executable of one process; empty when unreadable.
    virtual QString executablePath(qint32 pid) = 0;

    // A value that tells two processes with the same id apart (the start
    // time); 0 when the process does not exist.
    virtual quint64 processStartTime(qint32 pid) = 0;

    // Ends the process with SIGKILL, only when it still is the process with
    // that start time. True when the signal was sent.
    virtual bool terminateProcess(qint32 pid, quint64 startTime) = 0;

    // Starts the program at path with no arguments and no shell, detached.
    virtual bool startProgram(const QString &path) = 0;
};

} // namespace KmPlatform
