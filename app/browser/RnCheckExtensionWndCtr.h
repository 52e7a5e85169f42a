#pragma once

#include <QDialog>

class RnPreferences;

// The dialog that checks the browser extensions.
class RnCheckExtensionWndCtr : public QDialog
{
    Q_OBJECT

public:
    static RnCheckExtensionWndCtr *instance();
    explicit RnCheckExtensionWndCtr(QWidget *parent = nullptr);

    void setPreferences(RnPreferences *preferences);
    RnPreferences *preferences() const { return m_preferences; }
    void autoShowCheck();
    void showCheck();
    int autoShowCount() const { return m_autoShowCount; }

private:
    RnPreferences *m_preferences = nullptr;
    int m_autoShowCount = 0;
};
