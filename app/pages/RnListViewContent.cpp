#include "RnListViewContent.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QPainter>

RnListViewContent::RnListViewContent(QWidget *parent) : QWidget(parent) {}

void RnListViewContent::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(contentsRect(), QColor(230, 230, 230));
}

void RnListViewContent::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_delegate)
        m_delegate->contentMouseReleased(event, this);
}

// Drops are never enabled here, so they reach the page that holds the view.
void RnListViewContent::dragEnterEvent(QDragEnterEvent *event)
{
    event->accept();
}

void RnListViewContent::dropEvent(QDropEvent *event)
{
    event->ignore();
}
