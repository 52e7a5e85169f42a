// Encode and decode of a schedule group with the record codec, beside
// QDataStream writing and reading the same fields.
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QIODevice>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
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
        item->setStartTime(QTime::fromMSecsSinceStartOfDay(int((qint64(i) * 7919) % 86400000)));
        item->setEndTime(QTime::fromMSecsSinceStartOfDay(int((qint64(i) * 104729) % 86400000)));
        group.addItem(item);
    }
}

double nsOf(const std::function<void()> &f)
{
    const auto t0 = Clock::now();
    f();
    const auto t1 = Clock::now();
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count());
}

// Every figure's best of several rounds, in nanoseconds. The rounds take
// turns, so a load on the machine weighs on each figure alike.
std::vector<double> bestOfTurns(int rounds, const std::vector<std::function<void()>> &figures)
{
    std::vector<double> best(figures.size(), 1e300);
    for (int r = 0; r < rounds; ++r)
        for (size_t i = 0; i < figures.size(); ++i)
            best[i] = std::min(best[i], nsOf(figures[i]));
    return best;
}

void report(const char *what, int count, double ns, size_t bytes)
{
    std::printf("%-30s %7d items: %9.1f ns/item, %10zu bytes\n", what, count, ns / count, bytes);
}

void run(int count)
{
    const int rounds = count >= 100000 ? 7 : (count >= 1000 ? 20 : 2000);
    KmScheduleGroup group;
    fill(group, count);

    // The bytes a save writes to the file.
    QByteArray record = kmEncodeRecord(group);
    const std::string recordText(record.constData(), size_t(record.size()));
    size_t streamed = 0;
    int decoded = 0;
    int decodedMemory = 0;
    QByteArray plain;

    auto encode = [&] { record = kmEncodeRecord(group); };
    auto encodeStream = [&] {
        std::stringstream s(std::ios::in | std::ios::out | std::ios::binary);
        s << group;
        streamed = size_t(s.tellp());
    };
    auto decodeStream = [&] {
        std::stringstream s(recordText, std::ios::in | std::ios::out | std::ios::binary);
        KmScheduleGroup back;
        s >> back;
        decoded = back.countOfItems();
    };
    auto decodeMemory = [&] {
        KmScheduleGroup back;
        kmDecodeRecord(record.constData(), size_t(record.size()), back);
        decodedMemory = back.countOfItems();
    };
    // QDataStream writes every field the codec writes of an item, and reads
    // them back into the same objects.
    auto write = [&] {
        plain.clear();
        QDataStream out(&plain, QIODevice::WriteOnly);
        out << qint32(group.countOfItems());
        for (int i = 0; i < group.countOfItems(); ++i) {
            const KmScheduleItem *item = group.itemAtIndex(i);
            out << qint32(item->repeatMask()) << qint32(item->config())
                << qint32(item->startTime().msecsSinceStartOfDay())
                << qint32(item->endTime().msecsSinceStartOfDay());
        }
    };
    write();
    auto read = [&] {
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
    };
    // A new item reads the clock (the codec's decoded items do not); with the
    // clock pinned, the peer pays only for building the objects.
    auto readPinned = [&] {
        const QDateTime pinned = QDateTime::currentDateTime();
        KmScheduleItem::setClock([pinned] { return pinned; });
        read();
        KmScheduleItem::setClock({});
    };
    const std::vector<double> ns =
        bestOfTurns(rounds, {encode, encodeStream, decodeStream, decodeMemory, write, read, readPinned});
    const double enc = ns[0], encStream = ns[1], dec = ns[2], decMemory = ns[3];
    const double qenc = ns[4], qdec = ns[5], qdecPinned = ns[6];

    report("codec encode", count, enc, size_t(record.size()));
    report("codec encode, stream", count, encStream, streamed);
    if (decoded != count)
        std::printf("codec decode read %d of %d items\n", decoded, count);
    report("codec decode, stream", count, dec, size_t(record.size()));
    if (decodedMemory != count)
        std::printf("codec decode read %d of %d items\n", decodedMemory, count);
    report("codec decode", count, decMemory, size_t(record.size()));
    report("QDataStream write", count, qenc, size_t(plain.size()));
    report("QDataStream read", count, qdec, size_t(plain.size()));
    report("QDataStream read, clock pinned", count, qdecPinned, size_t(plain.size()));
    // Speed of the codec as a share of QDataStream's: 1.0 is as fast.
    std::printf("%-30s %7d items: encode %.2fx (stream %.2fx), decode %.2fx (stream %.2fx); "
                "decode vs the pinned-clock read %.2fx (stream %.2fx)\n",
                "codec vs QDataStream", count, qenc / enc, qenc / encStream, qdec / decMemory, qdec / dec,
                qdecPinned / decMemory, qdecPinned / dec);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The counts to run, when given; the usual three otherwise.
    std::vector<int> counts;
    for (const QString &arg : app.arguments().mid(1))
        if (const int count = arg.toInt(); count > 0)
            counts.push_back(count);
    if (counts.empty())
        counts = {10, 1000, 200000};
    for (int count : counts)
        run(count);
    return 0;
}
