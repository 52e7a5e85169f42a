// Encode and decode of a plan as the settings file holds it, with the
// record codec, beside QDataStream writing and reading the same fields into
// the same objects. Two shapes: web entries with schedules of their own, and
// plain web entries.
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QIODevice>
#include <QUrl>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What a timed decode or read made, ended outside the timing.
std::unique_ptr<KmPlan> g_made;

// Web entries as the Web Block page adds them; with own schedules, each has
// two time windows.
void fill(KmPlan &plan, int count, bool ownSchedules)
{
    KmMonitorItemsMgr *list = plan.webItemsMgrCfg().blackItemsMgr();
    for (int i = 0; i < count; ++i) {
        const QUrl url(QStringLiteral("https://www.site%1.example.com/").arg(i));
        auto *item = new KmMonitorItem(url, nullptr);
        if (ownSchedules) {
            item->setUseSelfSchedule(true);
            for (int w = 0; w < 2; ++w) {
                auto *window = new KmScheduleItem;
                window->setConfig(KmScheduleItemConfigue(w));
                window->setRepeatMask(w ? 0x60 : 0x1f);
                window->setStartTime(QTime(8 + 6 * w, (i * 7) % 60));
                window->setEndTime(QTime(12 + 6 * w, (i * 11) % 60));
                item->schedule().addItem(window);
            }
        }
        list->addItem(item);
    }
}

// QDataStream: every field the codec stores of a list, in the same order.
void writeList(QDataStream &out, KmMonitorItemsMgr &list)
{
    out << qint32(list.countOfItems());
    for (KmMonitorItem *item : list.items()) {
        out << item->url() << item->useSelfSchedule();
        const KmScheduleGroup &schedule = item->scheduleConst();
        out << qint32(schedule.countOfItems());
        for (int w = 0; w < schedule.countOfItems(); ++w) {
            const KmScheduleItem *window = schedule.itemAtIndex(w);
            out << qint32(window->repeatMask()) << qint32(window->config())
                << qint32(window->startTime().msecsSinceStartOfDay())
                << qint32(window->endTime().msecsSinceStartOfDay());
        }
    }
}

void readList(QDataStream &in, KmMonitorItemsMgr &list)
{
    qint32 count = 0;
    in >> count;
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QUrl url;
        bool own = false;
        qint32 windows = 0;
        in >> url >> own >> windows;
        auto *item = new KmMonitorItem(url, nullptr);
        item->setUseSelfSchedule(own);
        for (qint32 w = 0; w < windows; ++w) {
            qint32 mask, config, start, end;
            in >> mask >> config >> start >> end;
            auto *window = new KmScheduleItem;
            window->setRepeatMask(mask);
            window->setConfig(KmScheduleItemConfigue(config));
            window->setStartTime(QTime::fromMSecsSinceStartOfDay(start));
            window->setEndTime(QTime::fromMSecsSinceStartOfDay(end));
            item->schedule().addItem(window);
        }
        list.addItem(item);
    }
}

void writeConfig(QDataStream &out, KmMonitorItemsConfig &config)
{
    writeList(out, *config.blackItemsMgr());
    writeList(out, *config.whiteItemsMgr());
    out << qint32(config.blockRule());
}

void readConfig(QDataStream &in, KmMonitorItemsConfig &config)
{
    readList(in, *config.blackItemsMgr());
    readList(in, *config.whiteItemsMgr());
    qint32 rule = 0;
    in >> rule;
    config.setBlockRule(KmBlockRuleType(rule));
}

void writePlan(QDataStream &out, KmPlan &plan)
{
    out << plan.name() << qint32(0);
    writeConfig(out, plan.appItemsMgrCfg());
    writeConfig(out, plan.webItemsMgrCfg());
    writeList(out, plan.neverBlockItemsMgr());
    writeList(out, plan.foreveBlockItemsMgr());
    out << qint32(plan.regularSchedule().countOfItems());
}

void readPlan(QDataStream &in, KmPlan &plan)
{
    QString name;
    qint32 rule = 0;
    in >> name >> rule;
    plan.setName(name);
    readConfig(in, plan.appItemsMgrCfg());
    readConfig(in, plan.webItemsMgrCfg());
    readList(in, plan.neverBlockItemsMgr());
    readList(in, plan.foreveBlockItemsMgr());
    qint32 windows = 0;
    in >> windows;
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
        for (size_t i = 0; i < figures.size(); ++i) {
            best[i] = std::min(best[i], nsOf(figures[i]));
            // What the figure made is freed, and the heap merged and handed
            // back, before the next one is timed: else the next large
            // allocation pays for it. Each figure starts on a heap alike.
            g_made.reset();
            malloc_trim(0);
        }
    return best;
}

int webCount(KmPlan &plan)
{
    return plan.webItemsMgrCfg().blackItemsMgr()->countOfItems();
}

void run(int count, bool ownSchedules)
{
    const int rounds = count >= 100000 ? 3 : (count >= 10000 ? 7 : 25);
    KmPlan plan;
    fill(plan, count, ownSchedules);
    const char *shape = ownSchedules ? "web entries, own schedules" : "plain web entries";

    QByteArray record = kmEncodeRecord(plan);
    QByteArray plain;
    {
        QDataStream out(&plain, QIODevice::WriteOnly);
        writePlan(out, plan);
    }
    int decoded = 0;
    int read = 0;
    auto encode = [&] { record = kmEncodeRecord(plan); };
    auto decode = [&] {
        auto back = std::make_unique<KmPlan>();
        kmDecodeRecord(record, *back);
        decoded = webCount(*back);
        g_made = std::move(back);
    };
    auto write = [&] {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        writePlan(out, plan);
        plain = bytes;
    };
    auto readBack = [&] {
        auto back = std::make_unique<KmPlan>();
        QDataStream in(plain);
        readPlan(in, *back);
        read = webCount(*back);
        g_made = std::move(back);
    };
    // A new schedule item reads the clock (a decoded one does not); with the
    // clock pinned, the peer pays only for building the objects.
    const QDateTime pinned = QDateTime::currentDateTime();
    KmScheduleItem::setClock([pinned] { return pinned; });
    const std::vector<double> ns = bestOfTurns(rounds, {encode, decode, write, readBack});
    KmScheduleItem::setClock({});
    if (decoded != count || read != count)
        std::printf("decode read %d, QDataStream %d of %d entries\n", decoded, read, count);

    const double enc = ns[0] / count, dec = ns[1] / count, qenc = ns[2] / count, qdec = ns[3] / count;
    std::printf("%-28s %7d entries: codec encode %7.1f ns/entry, decode %7.1f ns/entry, %9lld bytes\n", shape, count,
                enc, dec, qlonglong(record.size()));
    std::printf("%-28s %7d entries: QDataStream write %7.1f ns/entry, read %7.1f ns/entry, %9lld bytes\n", shape, count,
                qenc, qdec, qlonglong(plain.size()));
    // Speed as a share of QDataStream's: 1.0 is as fast.
    const char *goal = ownSchedules ? ">= 0.80x" : "report";
    std::printf("table: codec encode, plan of %d %s (ns/entry, vs QDataStream)\t%.1f\t%.1f\t%.2fx\t%s\n", count, shape,
                enc, qenc, qenc / enc, goal);
    std::printf("table: codec decode, plan of %d %s (ns/entry, vs QDataStream)\t%.1f\t%.1f\t%.2fx\t%s\n", count, shape,
                dec, qdec, qdec / dec, goal);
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
        counts = {2000, 20000, 200000};
    for (bool own : {true, false})
        for (int count : counts)
            run(count, own);
    return 0;
}
