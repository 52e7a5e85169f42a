/*
 * Fills the contents rectangle with one flat grey on each paint event.
 */
#include "RnBaseWidget.h"

#include <QPainter>

RnBaseWidget::RnBaseWidget(QWidget *parent) : QWidget(parent) {}

void RnBaseWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(contentsRect(), QColor(230, 230, 230));
}
