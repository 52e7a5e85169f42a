/*
 * Boils repeated timings down to a median with its range and formats them, with the ratio, as the
 * texts tableLine prints.
 */
#include "KmBenchTable.h"

#include <algorithm>
#include <cstdio>

namespace KmBench {

Spread spread(std::vector<double> values)
{
    Spread s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An even count takes the mean of the middle two: 1, 2, 4, 10 gives 3, while 1, 2, 10 gives 2.
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    s.low = values.front();
    s.high = values.back();
    return s;
}

QString spreadText(const Spread &s, const char *unit, int decimals)
{
    return QStringLiteral("%1 %2 (%3-%4)")
        .arg(s.median, 0, 'f', decimals)
        .arg(QLatin1String(unit))
        .arg(s.low, 0, 'f', decimals)
        .arg(s.high, 0, 'f', decimals);
}

QString ratioText(double ours, double peer)
{
    if (peer <= 0)
        return QStringLiteral("-");
    return QStringLiteral("%1x").arg(ours / peer, 0, 'f', 2);
}

void tableLine(const QString &measure, const QString &ours, const QString &peer, const QString &ratio,
               const QString &goal)
{
    std::printf("table: %s\t%s\t%s\t%s\t%s\n", qPrintable(measure), qPrintable(ours), qPrintable(peer),
                qPrintable(ratio), qPrintable(goal));
    // Output to a pipe is held back in a buffer; flushing hands each line on at once, even if the
    // benchmark is killed later.
    std::fflush(stdout);
}

} // namespace KmBench
