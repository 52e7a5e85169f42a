#pragma once

#include <QDialog>

class RnPreferences;

// The dialog that sets the password.
class RnPasswordSetWndCtr : public QDialog
{
    Q_OBJECT

public:
    static RnPasswordSetWndCtr *instance();
    explicit RnPasswordSetWndCtr(QWidget *parent = nullptr);

    void setPreferences(RnPreferences *preferences);
    RnPreferences *preferences() const { return m_preferences; }

private:
    RnPreferences *m_preferences = nullptr;
};
