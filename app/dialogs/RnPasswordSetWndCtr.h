#pragma once

#include <QDialog>

namespace Ui {
class RnPasswordSetWndCtrClass;
}
class RnPreferences;

// The window in which the user chooses the password: at first run, and after
// a reset with a recovery code. While no password exists it closes like any
// dialog; once one exists, Escape does nothing and closing only hides it.
class RnPasswordSetWndCtr : public QDialog
{
    Q_OBJECT
public:
    static RnPasswordSetWndCtr *instance();
    // Hands the model to the dialog, or keeps it for the dialog when it is
    // first made.
    static void setInstancePreferences(RnPreferences *preferences);
    ~RnPasswordSetWndCtr() override;

    void setPreferences(RnPreferences *preferences);
    RnPreferences *preferences() const { return m_preferences; }
    void showForReset();

public slots:
    void btnActSubmit();
    void checkAccptChange(int state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void reject() override;

private:
    RnPasswordSetWndCtr();
    void retranslateWindow();
    bool hasPassword() const;

    Ui::RnPasswordSetWndCtrClass *ui;
    RnPreferences *m_preferences = nullptr;

    friend class TestPasswordSetWnd;
    template <class> friend class RnLazyInstance;
};
