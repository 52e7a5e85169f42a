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

// The user the programs run as: a desktop user runs them, not root. When
// the benchmark runs as root it hands its private folders to KM_BENCH_USER
// (a user id, default 65534) and starts the programs as that user; 0 keeps
// root. -1 when the benchmark is not root (the programs run as it does).
int desktopUser();
// Makes p start its program as desktopUser(), after handing the private
// folders to that user; asJob: in a process group of its own, as a shell with
// job control starts a command.
void runAsDesktopUser(QProcess &p, bool asJob = false);
// For a child made by fork(): becomes desktopUser(); false on failure.
bool becomeDesktopUser();

// A desktop's own processes beside the tray program: n idle processes of
// the desktop user (copies of a few programs, in the private home), as a
// user's session has them, so that what the scan does per process of its
// user is counted. KM_BENCH_USER_PROCESSES sets n (default 150). Ended when
// the benchmark ends.
void startUserProcesses(int n = -1);

class XWatch;
// Starts program and waits until its tray icon has docked in the display's
// tray; false when it did not within a minute (it is then ended). ms gets
// the time from the start. With drawnMs, it waits on until the icon is drawn
// too, and drawnMs gets that time.
bool startDocked(QProcess &p, const QString &program, XWatch &watch, double *ms, double *drawnMs = nullptr);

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
