#pragma once

#include <QPushButton>

// A push button that hides or shows itself.
class MyButton : public QPushButton
{
    Q_OBJECT

public:
    MyButton(const QString &text, QWidget *parent = nullptr);

public slots:
    void clickSlot();
};
