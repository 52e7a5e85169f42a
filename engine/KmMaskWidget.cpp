/*
 * Sets up the generated form and fills the widget's contents area with opaque red at each repaint.
 */
#include "KmMaskWidget.h"
#include "ui_KmMaskWidget.h"

#include <QPainter>

KmMaskWidget::KmMaskWidget(QWidget *parent) : QWidget(parent), ui(new Ui::KmMaskWidgetClass)
{
    ui->setupUi(this);
}

KmMaskWidget::~KmMaskWidget()
{
    delete ui;
}

void KmMaskWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(contentsRect(), QColor(230, 0, 0, 255));
}
