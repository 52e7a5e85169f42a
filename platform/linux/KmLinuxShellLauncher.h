#pragma once

#include "KmShellLauncher.h"

namespace KmPlatform {

// Starts programs with QProcess, detached; elevation goes through pkexec and
// waits for the elevated run to end.
class KmLinuxShellLauncher final : public KmShellLauncher
{
public:
    bool startDetached(const QString &program, const QStringList &arguments) override;
    bool startElevated(const QString &program, const QStringList &arguments) override;
};

} // namespace KmPlatform
