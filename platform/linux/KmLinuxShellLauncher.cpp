/*
 * Starts programs either detached, where success means only that the program started, or elevated
 * through pkexec, where success means that it ran to the end and returned 0. The elevated path
 * blocks its caller until then and turns each kind of failure into a log line and false.
 */
#include "KmLinuxShellLauncher.h"

#include "IKmLogConfig.h"

#include <QProcess>
#include <QStandardPaths>

namespace KmPlatform {

namespace {

// pkexec's own codes: the request was dismissed or not authorised, or no
// authentication was possible.
constexpr int kElevationRefused = 126;
constexpr int kElevationImpossible = 127;

} // namespace

bool KmLinuxShellLauncher::startDetached(const QString &program, const QStringList &arguments)
{
    if (QProcess::startDetached(program, arguments))
        return true;
    IKmLogConfig::Printf("KmShell: cannot start %s", qUtf8Printable(program));
    return false;
}

bool KmLinuxShellLauncher::startElevated(const QString &program, const QStringList &arguments)
{
    const QString pkexec = QStandardPaths::findExecutable(QStringLiteral("pkexec"));
    if (pkexec.isEmpty()) {
        IKmLogConfig::Printf("KmShell: no elevation possible: pkexec is not installed");
        return false;
    }
    QProcess process;
    process.setProgram(pkexec);
    // pkexec takes the program to run as its first argument and hands it the rest.
    process.setArguments(QStringList{program} + arguments);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // With the null device as input, an elevated program that reads its input gets end of file
    // instead of waiting.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted()) {
        IKmLogConfig::Printf("KmShell: cannot start %s", qUtf8Printable(pkexec));
        return false;
    }
    // Waits for the authentication prompt and the short elevated run.
    process.waitForFinished(-1);
    // Checked before the exit code, which is valid only after a normal exit.
    if (process.exitStatus() != QProcess::NormalExit) {
        IKmLogConfig::Printf("KmShell: elevated %s crashed", qUtf8Printable(program));
        return false;
    }
    const int code = process.exitCode();
    // An elevated program that itself ends with 126 or 127 is reported here too.
    if (code == kElevationRefused || code == kElevationImpossible) {
        IKmLogConfig::Printf("KmShell: elevation refused or impossible (pkexec code %d)", code);
        return false;
    }
    if (code != 0) {
        IKmLogConfig::Printf("KmShell: elevated %s ended with code %d", qUtf8Printable(program), code);
        return false;
    }
    return true;
}

} // namespace KmPlatform
