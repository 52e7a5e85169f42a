#pragma once

#include <QString>
#include <QStringList>

namespace KmPlatform {

// How the shell operations (KmShell.h) start programs: always with an
// argument list, never through a command interpreter.
class KmShellLauncher
{
public:
    virtual ~KmShellLauncher();

    // Starts the program with these arguments and does not wait for it.
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;

    // Starts the program with administrator rights; true once the request
    // was granted and the program ran, false when elevation is impossible
    // or refused.
    virtual bool startElevated(const QString &program, const QStringList &arguments) = 0;
};

} // namespace KmPlatform
