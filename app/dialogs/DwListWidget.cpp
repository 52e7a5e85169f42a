/*
 * Turns mouse and drag actions on a list into signals and drag data, leaving the actual reordering
 * to whoever receives the signals. Selected items are put in row order before they are handed on,
 * both when a drag starts and when a drop is reported.
 */
#include "DwListWidget.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>

DwListWidget::DwListWidget(QWidget *parent) : QListWidget(parent) {}

DwListWidget::~DwListWidget() = default;

void DwListWidget::setMimeDataCreator(MimeDataCreator creator)
{
    m_creator = std::move(creator);
}

void DwListWidget::setMimeDataFiller(MimeDataFiller filler)
{
    m_filler = std::move(filler);
}

QList<QListWidgetItem *> DwListWidget::sortedByRow(QList<QListWidgetItem *> items) const
{
    std::sort(items.begin(), items.end(),
              [this](QListWidgetItem *a, QListWidgetItem *b) { return row(a) < row(b); });
    return items;
}

void DwListWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        if (QListWidgetItem *item = itemAt(event->position().toPoint()))
            emit RightClickItem(item);
    }
    QListWidget::mouseReleaseEvent(event);
}

void DwListWidget::dropEvent(QDropEvent *event)
{
    const QPoint position = event->position().toPoint();
    QListWidgetItem *target = itemAt(position);
    // A drop on the empty area hits no item and is ignored.
    if (!target)
        return;
    int toIndex = row(target);
    const QList<QListWidgetItem *> items = sortedByRow(selectedItems());
    // The lower half of a row means "after it": for row 2, the upper half gives 2 and the lower
    // half 3. The index counts rows as they stand before the move.
    if (position.y() >= visualItemRect(target).center().y())
        ++toIndex;
    emit ItemsMovePostion(items, toIndex);
}

QMimeData *DwListWidget::mimeData(const QList<QListWidgetItem *> &items) const
{
    const QList<QListWidgetItem *> sorted = sortedByRow(items);
    // A creator replaces the default data entirely, and the filler is then not called; without a
    // creator, the filler adds to what QListWidget produced.
    if (m_creator)
        return m_creator(sorted);
    QMimeData *data = QListWidget::mimeData(sorted);
    if (m_filler)
        m_filler(sorted, data);
    return data;
}
