#pragma once

#include <QDialog>

class RnPreferences;

// The forgotten-password dialog.
class RnForgetWndCtr : public QDialog
{
    Q_OBJECT

public:
    static RnForgetWndCtr *instance();
    explicit RnForgetWndCtr(QWidget *parent = nullptr);

    void showForgetWindow();
};
