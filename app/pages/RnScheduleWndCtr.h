#pragma once

#include <QWidget>

class RnPreferences;
class KmScheduleGroup;
// The schedule editor window.
class RnScheduleWndCtr : public QWidget
{
    Q_OBJECT

public:
    explicit RnScheduleWndCtr(QWidget *parent = nullptr);

    void setScheduleGroup(KmScheduleGroup *group);
    KmScheduleGroup *scheduleGroup() const { return m_group; }
    void showSchedule();

private:
    KmScheduleGroup *m_group = nullptr;
};
