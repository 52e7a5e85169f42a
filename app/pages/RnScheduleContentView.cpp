/*
 * Fills its whole contents rectangle with one light grey on every repaint.
 */
#include "RnScheduleContentView.h"

#include <QPainter>

RnScheduleContentView::RnScheduleContentView(QWidget *parent) : QWidget(parent) {}

void RnScheduleContentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(contentsRect(), QColor(250, 250, 250));
}
