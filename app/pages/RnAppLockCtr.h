#pragma once

#include <QWidget>

class RnPreferences;

// The App Lock page.
class RnAppLockCtr : public QWidget
{
    Q_OBJECT

public:
    explicit RnAppLockCtr(QWidget *parent = nullptr);

    void setPreferences(RnPreferences *preferences);
    RnPreferences *preferences() const { return m_preferences; }

private:
    RnPreferences *m_preferences = nullptr;
};
