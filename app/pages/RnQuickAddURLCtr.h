#pragma once

#include <QDialog>

class RnPreferences;
class RnWebBlockCtr;
// The quick-add dialog of blocked addresses.
class RnQuickAddURLCtr : public QDialog
{
    Q_OBJECT

public:
    static RnQuickAddURLCtr *instance();
    explicit RnQuickAddURLCtr(QWidget *parent = nullptr);

    void setWebBlockCtr(RnWebBlockCtr *page);
    RnWebBlockCtr *webBlockCtr() const { return m_webBlockCtr; }
    void setPreferences(RnPreferences *preferences);
    void showQuickAdd();

private:
    RnWebBlockCtr *m_webBlockCtr = nullptr;
    RnPreferences *m_preferences = nullptr;
};
