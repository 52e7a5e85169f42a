// Encode and decode of a schedule group with the record codec, beside
// QDataStream writing and reading the same fields.
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void fill(KmScheduleGroup &group, int count)
{
    for (int i = 0; i < count; ++i) {
        auto *item = new KmScheduleItem;
        item->setConfig(KmScheduleItemConfigue(i % 4));
        item->setRepeatMask(i % 128);
        item->setStartTime(QTime::fromMSecsSinceStartOfDay((i * 7919) % 86400000));
        item->setEndTime(QTime::fromMSecsSinceStartOfDay((i * 104729) % 86400000));
        group.addItem(item);
    }
}

// Best of several rounds, in nanoseconds.
template <typename F> double bestOf(int rounds, F &&f)
{
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = Clock::now();
        f();
        const auto t1 = Clock::now();
        best = std::min(best, double(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count()));
    }
    return best;
}

void report(const char *what, int count, double ns, size_t bytes)
{
    std::printf("%-22s %7d items: %9.1f ns/item, %10zu bytes\n", what, count, ns / count, bytes);
}

void run(int count)
{
    const int rounds = count >= 100000 ? 3 : (count >= 1000 ? 20 : 2000);
    KmScheduleGroup group;
    fill(group, count);

    std::string record;
    const double enc = bestOf(rounds, [&] {
        std::stringstream s(std::ios::in | std::ios::out | std::ios::binary);
        s << group;
        record = s.str();
    });
    report("codec encode", count, enc, record.size());

    int decoded = 0;
    const double dec = bestOf(rounds, [&] {
        std::stringstream s(record, std::ios::in | std::ios::out | std::ios::binary);
        KmScheduleGroup back;
        s >> back;
        decoded = back.countOfItems();
    });
    if (decoded != count)
        std::printf("codec decode read %d of %d items\n", decoded, count);
    report("codec decode", count, dec, record.size());

    QByteArray plain;
    const double qenc = bestOf(rounds, [&] {
        plain.clear();
        QDataStream out(&plain, QIODevice::WriteOnly);
        out << qint32(group.countOfItems());
        for (int i = 0; i < group.countOfItems(); ++i) {
            const KmScheduleItem *item = group.itemAtIndex(i);
            out << qint32(item->repeatMask()) << qint32(item->config())
                << qint32(item->startTime().msecsSinceStartOfDay())
                << qint32(item->endTime().msecsSinceStartOfDay());
        }
    });
    report("QDataStream write", count, qenc, size_t(plain.size()));

    const double qdec = bestOf(rounds, [&] {
        QDataStream in(plain);
        KmScheduleGroup back;
        qint32 n = 0;
        in >> n;
        for (qint32 i = 0; i < n; ++i) {
            qint32 mask, config, start, end;
            in >> mask >> config >> start >> end;
            auto *item = new KmScheduleItem;
            item->setRepeatMask(mask);
            item->setConfig(KmScheduleItemConfigue(config));
            item->setStartTime(QTime::fromMSecsSinceStartOfDay(start));
            item->setEndTime(QTime::fromMSecsSinceStartOfDay(end));
            back.addItem(item);
        }
    });
    report("QDataStream read", count, qdec, size_t(plain.size()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int count : {10, 1000, 100000})
        run(count);
    return 0;
}
