/*
 * Tests the current local time against a weekday mask and a start and end time, and stores its
 * state as four integers. The mask alone decides the days: setConfig fills it from a preset, while
 * the mask and day setters leave m_config as it was. Times are compared as milliseconds since
 * midnight. All items share one replaceable clock, read by new items and by nowInSchedule.
 */
#include "KmScheduleItem.h"

#include <QStringList>

namespace {

// Sums of day bits: 1+2+4+8+16 = 31 for Monday to Friday, 32+64 = 96 for the weekend, 127 for all
// seven.
constexpr int kWorkingDays = 31;
constexpr int kWeekend = 96;
constexpr int kEveryDay = 127;

// One clock for all items, kept as a function static so that it is constructed before its first
// use.
KmScheduleItem::Clock &scheduleClock()
{
    static KmScheduleItem::Clock c;
    return c;
}

int msecs(const QTime &t)
{
    return t.isValid() ? t.msecsSinceStartOfDay() : 0;
}

} // namespace

void KmScheduleItem::setClock(Clock c)
{
    scheduleClock() = std::move(c);
}

QDateTime KmScheduleItem::currentDateTime()
{
    const Clock &c = scheduleClock();
    return c ? c() : QDateTime::currentDateTime();
}

KmScheduleItem::KmScheduleItem(QObject *parent)
    : QObject(parent), m_repeatMask(kWorkingDays), m_config(KmScheduleItemConfigueWorkingDay)
{
    takeTimesFromClock();
}

KmScheduleItem::KmScheduleItem(Decoded)
    : QObject(nullptr), m_repeatMask(kWorkingDays), m_config(KmScheduleItemConfigueWorkingDay)
{
}

void KmScheduleItem::takeTimesFromClock()
{
    m_startTime = currentDateTime().time();
    // 3000 seconds are 50 minutes: an item made at 10:00 ends at 10:50.
    m_endTime = m_startTime.addSecs(3000);
}

KmScheduleItem::~KmScheduleItem() = default;

KmScheduleItem *KmScheduleItem::createEveryDayFullTimeItem()
{
    auto *item = new KmScheduleItem;
    item->setConfig(KmScheduleItemConfigueEveryDay);
    item->setStartTime(QTime(0, 0));
    // QTime cannot hold 24:00, so the day ends at 23:59:59.
    item->setEndTime(QTime(23, 59, 59));
    return item;
}

KmScheduleItem *KmScheduleItem::createWorkDayFullTimeItem()
{
    auto *item = new KmScheduleItem;
    item->setConfig(KmScheduleItemConfigueWorkingDay);
    item->setStartTime(QTime(0, 0));
    item->setEndTime(QTime(23, 59, 59));
    return item;
}

KmScheduleItem *KmScheduleItem::createWorkDayWorkTimeItem()
{
    auto *item = new KmScheduleItem;
    item->setConfig(KmScheduleItemConfigueWorkingDay);
    item->setStartTime(QTime(9, 0));
    item->setEndTime(QTime(17, 0));
    return item;
}

KmScheduleItemConfigue KmScheduleItem::config() const
{
    return m_config;
}

void KmScheduleItem::setConfig(KmScheduleItemConfigue config)
{
    m_config = config;
    switch (config) {
    case KmScheduleItemConfigueWorkingDay:
        m_repeatMask = kWorkingDays;
        break;
    case KmScheduleItemConfigueWeekend:
        m_repeatMask = kWeekend;
        break;
    case KmScheduleItemConfigueEveryDay:
        m_repeatMask = kEveryDay;
        break;
    // Custom has no preset: the mask stays, so weekend followed by custom keeps 96.
    default:
        break;
    }
}

int KmScheduleItem::repeatMask() const
{
    return m_repeatMask;
}

void KmScheduleItem::setRepeatMask(int mask)
{
    m_repeatMask = mask;
}

// The bit must be 0 to 6. From mask 31, bit 5 on gives 63 and bit 0 off gives 30.
void KmScheduleItem::setDayBit(int bit, bool on)
{
    if (on)
        m_repeatMask |= (1 << bit);
    else
        m_repeatMask &= ~(1 << bit);
}

bool KmScheduleItem::repeatMonday() const { return m_repeatMask & 1; }
bool KmScheduleItem::repeatTuesday() const { return m_repeatMask & 2; }
bool KmScheduleItem::repeatWednesday() const { return m_repeatMask & 4; }
bool KmScheduleItem::repeatThursday() const { return m_repeatMask & 8; }
bool KmScheduleItem::repeatFriday() const { return m_repeatMask & 16; }
bool KmScheduleItem::repeatSaturday() const { return m_repeatMask & 32; }
bool KmScheduleItem::repeatSunday() const { return m_repeatMask & 64; }
void KmScheduleItem::setRepeatMonday(bool on) { setDayBit(0, on); }
void KmScheduleItem::setRepeatTuesday(bool on) { setDayBit(1, on); }
void KmScheduleItem::setRepeatWednesday(bool on) { setDayBit(2, on); }
void KmScheduleItem::setRepeatThursday(bool on) { setDayBit(3, on); }
void KmScheduleItem::setRepeatFriday(bool on) { setDayBit(4, on); }
void KmScheduleItem::setRepeatSaturday(bool on) { setDayBit(5, on); }
void KmScheduleItem::setRepeatSunday(bool on) { setDayBit(6, on); }

// These need the exact mask: 127 covers the working days, yet repeatWorkingday returns false for
// it.
bool KmScheduleItem::repeatWorkingday() const { return m_repeatMask == kWorkingDays; }
bool KmScheduleItem::repeatWeekend() const { return m_repeatMask == kWeekend; }
bool KmScheduleItem::repeatEveryDay() const { return m_repeatMask == kEveryDay; }
void KmScheduleItem::setRepeatWorkingday() { m_repeatMask = kWorkingDays; }
void KmScheduleItem::setRepeatWeekend() { m_repeatMask = kWeekend; }
void KmScheduleItem::setRepeatEveryDay() { m_repeatMask = kEveryDay; }

const QTime &KmScheduleItem::startTime() const
{
    return m_startTime;
}

const QTime &KmScheduleItem::endTime() const
{
    return m_endTime;
}

void KmScheduleItem::setStartTime(const QTime &time)
{
    m_startTime = time;
}

void KmScheduleItem::setEndTime(const QTime &time)
{
    m_endTime = time;
}

bool KmScheduleItem::nowInSchedule() const
{
    const QDateTime now = currentDateTime();
    // Qt counts Monday as 1 and Sunday as 7: Wednesday, 3, gives the value 4, which mask 31
    // contains. An invalid date gives day 0 and so no match.
    if (!(m_repeatMask & repeatValueForWeek(now.date().dayOfWeek())))
        return false;
    const int t = msecs(now.time());
    // Both bounds lie in the same day, so the start must not be later than the end. For 09:00 to
    // 17:00 the test is 32400000 <= t <= 61200000.
    return msecs(m_startTime) <= t && t <= msecs(m_endTime);
}

QString KmScheduleItem::title() const
{
    QString days;
    if (m_repeatMask == kWorkingDays)
        days = QStringLiteral("Working Day");
    else if (m_repeatMask == kWeekend)
        days = QStringLiteral("Weekend");
    else if (m_repeatMask == kEveryDay)
        days = QStringLiteral("Every Day");
    else
        days = reaptMaskString();
    // Mask 5 with 09:00 to 17:00 gives "09:00 - 17:00, Mon,Wed".
    return m_startTime.toString(QStringLiteral("hh:mm")) + QStringLiteral(" - ")
           + m_endTime.toString(QStringLiteral("hh:mm")) + QStringLiteral(", ") + days;
}

// Day 3 gives 4, as in repeatValueForWeek, but a day outside 1 to 7 gives Monday's bit here and 0
// there.
int KmScheduleItem::reoeatMaskOfWeek(int day) const
{
    if (day >= 2 && day <= 7)
        return 1 << (day - 1);
    return 1;
}

QString KmScheduleItem::configName(KmScheduleItemConfigue)
{
    return QString();
}

int KmScheduleItem::repeatValueForWeek(int day) const
{
    if (day >= 1 && day <= 7)
        return 1 << (day - 1);
    return 0;
}

QString KmScheduleItem::reaptMaskString() const
{
    static const char *const names[] = {"Mon", "Tue", "Wed", "Thur", "Fri", "Sat", "Sun"};
    QStringList parts;
    for (int bit = 0; bit < 7; ++bit)
        if (m_repeatMask & (1 << bit))
            parts << QLatin1String(names[bit]);
    return parts.join(QLatin1Char(','));
}

void KmScheduleItem::encode() const
{
    // Keys and values pair by position, and the count of 4 must match both arrays.
    static const char *const keys[] = {"repeatMask", "config", "startTime", "endTime"};
    const int values[] = {m_repeatMask, int(m_config), msecs(m_startTime), msecs(m_endTime)};
    encodeIntsForKeys(values, keys, 4);
}

void KmScheduleItem::decode()
{
    // Tells KmScheduleGroup::decode not to replace the times with the clock's.
    m_timesFromRecord = true;
    // Assigned directly rather than through setConfig, which would overwrite a mask changed by
    // single days.
    m_repeatMask = decodeIntForKey("repeatMask");
    m_config = KmScheduleItemConfigue(decodeIntForKey("config"));
    // A time outside the day (a damaged file) reads as an invalid time,
    // which counts as midnight.
    m_startTime = QTime::fromMSecsSinceStartOfDay(decodeIntForKey("startTime"));
    m_endTime = QTime::fromMSecsSinceStartOfDay(decodeIntForKey("endTime"));
}
