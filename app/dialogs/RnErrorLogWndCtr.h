#pragma once

#include <QDialog>

// The window that lists the failed attempts.
class RnErrorLogWndCtr : public QDialog
{
    Q_OBJECT

public:
    static RnErrorLogWndCtr *instance();
    explicit RnErrorLogWndCtr(QWidget *parent = nullptr);

    void showLog();
};
