#pragma once

#include "KmCodeObject.h"
#include "KmLockSDKGlobal.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTime>

#include <functional>

// The kind of a time window; stored as int.
enum KmScheduleItemConfigue : int {
    KmScheduleItemConfigueWorkingDay = 0,
    KmScheduleItemConfigueWeekend = 1,
    KmScheduleItemConfigueEveryDay = 2,
    KmScheduleItemConfigueCustom = 3,
};

// One weekly time window: weekdays (bit 0 Monday … bit 6 Sunday) and a time
// of day from which and until which a rule applies, both bounds included.
class KMLOCKSDK_EXPORT KmScheduleItem : public QObject, public KmCodeObject
{
    Q_OBJECT
public:
    explicit KmScheduleItem(QObject *parent = nullptr);
    ~KmScheduleItem() override;

    static KmScheduleItem *createEveryDayFullTimeItem();
    static KmScheduleItem *createWorkDayFullTimeItem();
    static KmScheduleItem *createWorkDayWorkTimeItem();

    KmScheduleItemConfigue config() const;
    void setConfig(KmScheduleItemConfigue config);

    int repeatMask() const;
    void setRepeatMask(int mask);

    bool repeatMonday() const;
    bool repeatTuesday() const;
    bool repeatWednesday() const;
    bool repeatThursday() const;
    bool repeatFriday() const;
    bool repeatSaturday() const;
    bool repeatSunday() const;
    void setRepeatMonday(bool on);
    void setRepeatTuesday(bool on);
    void setRepeatWednesday(bool on);
    void setRepeatThursday(bool on);
    void setRepeatFriday(bool on);
    void setRepeatSaturday(bool on);
    void setRepeatSunday(bool on);

    bool repeatWorkingday() const;
    bool repeatWeekend() const;
    bool repeatEveryDay() const;
    void setRepeatWorkingday();
    void setRepeatWeekend();
    void setRepeatEveryDay();

    const QTime &startTime() const;
    const QTime &endTime() const;
    void setStartTime(const QTime &time);
    void setEndTime(const QTime &time);

    bool nowInSchedule() const;
    QString title() const;
    int reoeatMaskOfWeek(int day) const;
    static QString configName(KmScheduleItemConfigue config);

    // The local clock that nowInSchedule and new items read; an empty
    // function puts the system clock back.
    using Clock = std::function<QDateTime()>;
    static void setClock(Clock clock);
    static QDateTime currentDateTime();

protected:
    void encode() const override;
    void decode() override;
    size_t decodedFootprint() const override { return 200; }

private:
    friend class KmScheduleGroup;
    // An item about to be decoded: its times come from its record, and from
    // the clock only if the record turns out to hold no entries.
    struct Decoded
    {
    };
    explicit KmScheduleItem(Decoded);
    void takeTimesFromClock();

    int repeatValueForWeek(int day) const;
    QString reaptMaskString() const;
    void setDayBit(int bit, bool on);

    int m_repeatMask;
    KmScheduleItemConfigue m_config;
    QTime m_startTime;
    QTime m_endTime;
    bool m_timesFromRecord = false;
};
