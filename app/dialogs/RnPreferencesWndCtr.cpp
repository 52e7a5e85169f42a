#include "RnPreferencesWndCtr.h"

RnPreferencesWndCtr::RnPreferencesWndCtr(QWidget *parent) : QDialog(parent) {}

void RnPreferencesWndCtr::setPreferences(RnPreferences *preferences)
{
    m_preferences = preferences;
}

void RnPreferencesWndCtr::showPreferences()
{
    show();
    raise();
    activateWindow();
}
