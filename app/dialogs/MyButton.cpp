/*
 * Toggles the button between explicitly hidden and shown, whatever its parent's visibility.
 */
#include "MyButton.h"

MyButton::MyButton(const QString &text, QWidget *parent) : QPushButton(text, parent) {}

void MyButton::clickSlot()
{
    setVisible(isHidden());
}
