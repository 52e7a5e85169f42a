#include "RnForgetWndCtr.h"

RnForgetWndCtr *RnForgetWndCtr::instance()
{
    static RnForgetWndCtr *dialog = new RnForgetWndCtr;
    return dialog;
}

RnForgetWndCtr::RnForgetWndCtr(QWidget *parent) : QDialog(parent) {}

void RnForgetWndCtr::showForgetWindow()
{
    show();
    raise();
    activateWindow();
}
