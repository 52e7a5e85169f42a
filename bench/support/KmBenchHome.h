#pragma once

#include "KmBenchTable.h"

#include <QString>

#include <cstdio>
#include <vector>

// A private home for a benchmark and the programs it starts, a display for
// its windows, and the figures it prints.
namespace KmBench {

// A private home, XDG folders, registry root and temporary folder for this
// process and the programs it starts; no session bus, and no display unless
// KM_BENCH_DISPLAY names one.
void isolate();
// The Qt platform the programs run on ("offscreen" or "xcb").
QString platformName();
// The root folder made by isolate().
QString root();
// The desktop every benchmark runs on: the X display named by
// KM_BENCH_DISPLAY (bench/run starts one for all its benchmarks); without
// one, a desktop of its own (Xvfb, openbox and trayer, on display
// KM_BENCH_DISPLAY_NUMBER or the first free from 140 on), ended when the
// process ends, is started and named there. Empty when neither is possible.
// Call before isolate() (after it, the programs started later use it too).
QString ensureDisplay();

// One line of the shared table: measure, ours, peer or floor, their ratio,
// the goal.
inline void tableLine(const char *measure, const QString &ours, const QString &peer, double ratio, const char *goal)
{
    std::printf("table: %s\t%s\t%s\t%s\t%s\n", measure, qPrintable(ours), qPrintable(peer),
                ratio > 0 ? qPrintable(QStringLiteral("%1x").arg(ratio, 0, 'f', 2)) : "-", goal);
}

// "12.3 ms (11.9-14.0)".
inline QString msText(const Spread &s)
{
    return QStringLiteral("%1 ms (%2-%3)").arg(s.median, 0, 'f', 1).arg(s.low, 0, 'f', 1).arg(s.high, 0, 'f', 1);
}

} // namespace KmBench
