#pragma once

#include "KmProcessService.h"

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
};

} // namespace KmPlatform
