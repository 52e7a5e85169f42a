#include "RnQuickAddURLCtr.h"

RnQuickAddURLCtr *RnQuickAddURLCtr::instance()
{
    static RnQuickAddURLCtr *dialog = new RnQuickAddURLCtr;
    return dialog;
}

RnQuickAddURLCtr::RnQuickAddURLCtr(QWidget *parent) : QDialog(parent) {}

void RnQuickAddURLCtr::setWebBlockCtr(RnWebBlockCtr *page)
{
    m_webBlockCtr = page;
}

void RnQuickAddURLCtr::setPreferences(RnPreferences *preferences)
{
    m_preferences = preferences;
}

void RnQuickAddURLCtr::showQuickAdd()
{
    show();
    raise();
    activateWindow();
}
