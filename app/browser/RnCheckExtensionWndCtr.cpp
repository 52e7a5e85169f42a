#include "RnCheckExtensionWndCtr.h"

RnCheckExtensionWndCtr *RnCheckExtensionWndCtr::instance()
{
    static RnCheckExtensionWndCtr *dialog = new RnCheckExtensionWndCtr;
    return dialog;
}

RnCheckExtensionWndCtr::RnCheckExtensionWndCtr(QWidget *parent) : QDialog(parent) {}

void RnCheckExtensionWndCtr::setPreferences(RnPreferences *preferences)
{
    m_preferences = preferences;
}

void RnCheckExtensionWndCtr::autoShowCheck()
{
    ++m_autoShowCount;
}

void RnCheckExtensionWndCtr::showCheck()
{
    show();
    raise();
    activateWindow();
}
