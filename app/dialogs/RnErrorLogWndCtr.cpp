#include "RnErrorLogWndCtr.h"

RnErrorLogWndCtr *RnErrorLogWndCtr::instance()
{
    static RnErrorLogWndCtr *dialog = new RnErrorLogWndCtr;
    return dialog;
}

RnErrorLogWndCtr::RnErrorLogWndCtr(QWidget *parent) : QDialog(parent) {}

void RnErrorLogWndCtr::showLog()
{
    show();
    raise();
    activateWindow();
}
