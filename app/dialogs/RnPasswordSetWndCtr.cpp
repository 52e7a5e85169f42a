#include "RnPasswordSetWndCtr.h"

RnPasswordSetWndCtr *RnPasswordSetWndCtr::instance()
{
    static RnPasswordSetWndCtr *dialog = new RnPasswordSetWndCtr;
    return dialog;
}

RnPasswordSetWndCtr::RnPasswordSetWndCtr(QWidget *parent) : QDialog(parent) {}

void RnPasswordSetWndCtr::setPreferences(RnPreferences *preferences)
{
    m_preferences = preferences;
}
