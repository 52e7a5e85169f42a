#pragma once

#include "KmProcessService.h"

#include <QHash>
#include <QMutex>

#include <sys/types.h>

namespace KmPlatform {

// The processes of this user, read from /proc; kills go through a pidfd
// where the kernel has one.
class KmLinuxProcessService final : public KmProcessService
{
public:
    bool listProcesses(QList<ProcessEntry> &out) override;
    void rereadAllPaths() override;
    void recheckProgramLinks() override;
    bool listMayHaveChanged() override;
    qint32 currentPid() override;
    QString executablePath(qint32 pid) override;
    quint64 processStartTime(qint32 pid) override;
    bool terminateProcess(qint32 pid, quint64 startTime) override;
    bool startProgram(const QString &path) override;
    qint32 parentProcessId(qint32 pid) override;
    ProcessLaunch processLaunch(qint32 pid) override;
    bool startLaunch(const ProcessLaunch &launch) override;

private:
    // Whether the process has this program's real user id.
    bool isOwnProcess(const char *pidText, qint32 pid);

    // Root's answer per process, kept while the process's folder is the same.
    struct OwnerMark
    {
        qint64 sec;
        qint64 nsec;
        uid_t dirUid;
        uid_t realUid;
    };
    QMutex m_mutex;
    QHash<qint32, OwnerMark> m_owners;

    // What the last lists read of each process, kept while the process's
    // /proc entry is the same (its inode changes when the id is reused). A
    // kept path is read again while the process is new (a fork shows its
    // parent's program until it executes its own), its program link in
    // slices so that every process is looked at again every few lists (a
    // process may execute another program under its id), and all of them
    // after rereadAllPaths().
    struct PathMark
    {
        quint64 inode = 0;
        QByteArray exe;
        QString path;
        bool listed = false;
        bool interpreter = false;
        bool noProgram = false;
        // Another user's: looked at in its slice only (by its folder's owner).
        bool foreign = false;
        quint8 lists = 0;
    };
    QMutex m_pathMutex;
    QHash<qint32, PathMark> m_paths;
    quint32 m_listRound = 0;
    bool m_rereadAll = true;
    bool m_recheckLinks = false;

    // While the system has made and ended no task since the last list read
    // /proc, that list is answered again (its due links looked at), up to a
    // bound of lists in a row.
    bool keptListHolds(quint32 round);
    // Reads /proc into out and the marks (under m_pathMutex).
    bool readList(QList<ProcessEntry> &out, bool marked, quint64 lastPid, quint64 tasks, quint32 round);
    QList<ProcessEntry> m_lastList;
    bool m_marked = false;
    quint64 m_lastPid = 0;
    quint64 m_tasks = 0;
    quint32 m_unreadLists = 0;
};

} // namespace KmPlatform
