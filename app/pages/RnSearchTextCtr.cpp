/*
 * Wraps a line edit whose textChanged signal drives both the clear button and the outgoing
 * stringChanged; the frame around them is painted here.
 */
#include "RnSearchTextCtr.h"
#include "ui_RnSearchTextCtr.h"

#include <QPainter>

RnSearchTextCtr::RnSearchTextCtr(QWidget *parent) : QWidget(parent), ui(new Ui::RnSearchTextCtrClass)
{
    ui->setupUi(this);
    ui->btnDelete->hide();
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &RnSearchTextCtr::textChanged);
    connect(ui->btnDelete, &QPushButton::clicked, this, &RnSearchTextCtr::clickDeleteBtn);
}

RnSearchTextCtr::~RnSearchTextCtr()
{
    delete ui;
}

QString RnSearchTextCtr::text() const
{
    return ui->lineEdit->text();
}

void RnSearchTextCtr::setPlaceholderText(const QString &text)
{
    ui->lineEdit->setPlaceholderText(text);
}

void RnSearchTextCtr::setEditEnabled(bool enabled)
{
    ui->lineEdit->setEnabled(enabled);
    // The painted background depends on the enabled state, so it needs a repaint.
    update();
}

void RnSearchTextCtr::textChanged(const QString &text)
{
    ui->btnDelete->setVisible(!text.isEmpty());
    emit stringChanged(text);
}

void RnSearchTextCtr::clickDeleteBtn()
{
    // Setting the text fires textChanged, which hides this button and reports the empty string.
    ui->lineEdit->setText(QString());
}

void RnSearchTextCtr::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QRect frame = contentsRect();
    // setX and setY move one edge and so take a pixel off the size: 200 by 30 at the origin ends
    // as 197 by 27 at (1, 1).
    frame.setX(frame.x() + 1);
    frame.setY(frame.y() + 1);
    frame.setWidth(frame.width() - 2);
    frame.setHeight(frame.height() - 2);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(200, 200, 200));
    painter.setBrush(ui->lineEdit->isEnabled() ? QColor(Qt::white) : QColor(230, 230, 230));
    painter.drawRoundedRect(frame, 2, 2, Qt::AbsoluteSize);
}
