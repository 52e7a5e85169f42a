#pragma once

#include <QString>

#include <vector>

// Figures of a benchmark: medians with their ranges, and the lines bench/run
// gathers into its one table.
namespace KmBench {

struct Spread {
    double median = 0;
    double low = 0;
    double high = 0;
};

// Median, lowest and highest of the values (all 0 for none).
Spread spread(std::vector<double> values);

// "12.3 ms (10.1-15.0)": the median and the range, with the unit after the median.
QString spreadText(const Spread &s, const char *unit, int decimals = 1);

// "2.4x" for ours over the peer; "-" when the peer is 0.
QString ratioText(double ours, double peer);

// Prints "table: measure\tours\tpeer\tratio\tgoal", the line bench/run collects.
void tableLine(const QString &measure, const QString &ours, const QString &peer, const QString &ratio,
               const QString &goal);

} // namespace KmBench
