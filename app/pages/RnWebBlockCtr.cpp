#include "RnWebBlockCtr.h"

RnWebBlockCtr::RnWebBlockCtr(QWidget *parent) : QWidget(parent) {}

void RnWebBlockCtr::setPreferences(RnPreferences *preferences)
{
    m_preferences = preferences;
}

void RnWebBlockCtr::setPageHidden(bool hidden)
{
    setHidden(hidden);
}
