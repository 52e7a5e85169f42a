#pragma once

#include <QWidget>

class RnPreferences;

// The Web Block page.
class RnWebBlockCtr : public QWidget
{
    Q_OBJECT

public:
    explicit RnWebBlockCtr(QWidget *parent = nullptr);

    void setPreferences(RnPreferences *preferences);
    RnPreferences *preferences() const { return m_preferences; }
    void setPageHidden(bool hidden);

private:
    RnPreferences *m_preferences = nullptr;
};
