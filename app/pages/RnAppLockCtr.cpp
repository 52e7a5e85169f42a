#include "RnAppLockCtr.h"

RnAppLockCtr::RnAppLockCtr(QWidget *parent) : QWidget(parent) {}

void RnAppLockCtr::setPreferences(RnPreferences *preferences)
{
    m_preferences = preferences;
}
