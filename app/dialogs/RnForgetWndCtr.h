#pragma once

#include <QDialog>

namespace Ui {
class RnForgetWndCtrClass;
}

// The dialog in which a user who forgot the password enters a one-time
// recovery code from support; an accepted code opens the set-password
// dialog's reset form.
class RnForgetWndCtr : public QDialog
{
    Q_OBJECT

public:
    static RnForgetWndCtr *instance();
    explicit RnForgetWndCtr(QWidget *parent = nullptr);
    ~RnForgetWndCtr() override;

    void showForgetWindow();

public slots:
    void cancelBtnAction();
    void resetBtnAction();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void reject() override;

private:
    void retranslateWindow();
    void showRefused();
    void openSupportMail();

    Ui::RnForgetWndCtrClass *ui;
};
