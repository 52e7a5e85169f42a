#pragma once

#include <QWidget>

class RnPreferences;
class KmScheduleGroup;
class KmMonitorItem;
// The schedule editor window.
class RnScheduleWndCtr : public QWidget
{
    Q_OBJECT

public:
    explicit RnScheduleWndCtr(QWidget *parent = nullptr);

    void setScheduleGroup(KmScheduleGroup *group);
    KmScheduleGroup *scheduleGroup() const { return m_group; }
    // Null: the general schedule; else the item's own.
    void setMonitorItem(KmMonitorItem *item) { m_item = item; }
    KmMonitorItem *monitorItem() const { return m_item; }
    void showSchedule();

private:
    KmScheduleGroup *m_group = nullptr;
    KmMonitorItem *m_item = nullptr;
};
