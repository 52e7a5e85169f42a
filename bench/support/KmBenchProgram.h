#pragma once

#include "KmBenchHome.h"

#include <QProcess>
#include <QString>

#include <vector>

// Runs the tray program of this build in a private home, as the start-up and
// idle benchmarks need it.
namespace KmBench {

// The program's settings in the private home, with a stored password (after
// the application object is made).
void storePassword();
// "Varnel Corvanta" next to this benchmark, or the program that
// KM_BENCH_TRAY_PROGRAM names (another build's, for a figure before a change).
QString trayProgram();
// The least Qt tray program (km_bench_tray_peer), the peer of start-up and idle.
QString peerTrayProgram();

// Writes "ap.cfg" in the private home with plan 0's web list holding n
// entries (no file for 0).
void writeWebEntries(int n);

class XWatch;
// Starts program and waits until its tray icon has docked in the display's
// tray; false when it did not within a minute (it is then ended). ms gets
// the time from the start.
bool startDocked(QProcess &p, const QString &program, XWatch &watch, double *ms);

// Use of a running process in one window of time, all its threads.
struct Usage
{
    double cpuPercent = 0; // of one core
    double wakeupsPerSecond = 0; // times its threads were put on a core
};
// Samples the process for windows of windowMs each, one after another.
std::vector<Usage> sampleUsage(qint64 pid, int windows, int windowMs);

// Ends a program started by startDocked.
void endTray(QProcess &p);

long residentKiB(qint64 pid);

} // namespace KmBench
