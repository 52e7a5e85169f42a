#include "RnScheduleWndCtr.h"

RnScheduleWndCtr::RnScheduleWndCtr(QWidget *parent) : QWidget(parent) {}

void RnScheduleWndCtr::setScheduleGroup(KmScheduleGroup *group)
{
    m_group = group;
}

void RnScheduleWndCtr::showSchedule()
{
    show();
    raise();
    activateWindow();
}
