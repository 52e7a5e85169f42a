#pragma once

#include <QDialog>

class RnPreferences;

// The preferences window.
class RnPreferencesWndCtr : public QDialog
{
    Q_OBJECT

public:
    explicit RnPreferencesWndCtr(QWidget *parent = nullptr);

    void setPreferences(RnPreferences *preferences);
    RnPreferences *preferences() const { return m_preferences; }
    void showPreferences();

private:
    RnPreferences *m_preferences = nullptr;
};
