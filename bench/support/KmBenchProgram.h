#pragma once

#include "KmBenchHome.h"

#include <QProcess>
#include <QString>

// Runs the tray program of this build in a private home, as the start-up and
// idle benchmarks need it.
namespace KmBench {

// The program's settings in the private home, with a stored password (after
// the application object is made).
void storePassword();
// "Varnel Corvanta" next to this benchmark.
QString trayProgram();

// Starts the program and waits until it has logged the end of its start-up;
// false when it did not (it is then ended). ms gets the time from the start.
bool startTray(QProcess &p, double *ms);
// Ends a program started by startTray.
void endTray(QProcess &p);

long residentKiB(qint64 pid);
// CPU time used by every thread of the process so far, in nanoseconds.
qint64 cpuNs(qint64 pid);

} // namespace KmBench
