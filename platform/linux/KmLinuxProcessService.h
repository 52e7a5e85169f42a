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
    qint32 currentPid() override;
    QString executablePath(qint32 pid) override;
    quint64 processStartTime(qint32 pid) override;
    bool terminateProcess(qint32 pid, quint64 startTime) override;
    bool startProgram(const QString &path) override;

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
};

} // namespace KmPlatform
