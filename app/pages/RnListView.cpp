#include "RnListView.h"

#include "RnListViewItem.h"

#include "ui_RnListView.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>

RnListView::RnListView(QWidget *parent) : QWidget(parent), ui(new Ui::RnListViewClass)
{
    ui->setupUi(this);
    m_cellSize = QSize(142, 111);
    m_minSpacing = QSize(5, 10);
    m_margins = QSize(5, 5);
    m_dataSource = nullptr;
    ui->scrollAreaWidgetContents->setDelegate(this);
    connect(ui->addButtton, &QPushButton::clicked, this, &RnListView::addButtonAction);
    ui->labelNoti->setText(tr("To get started, please drag and drop app here or add it by clicking + button."));
}

RnListView::~RnListView()
{
    // The cells are children of the canvas; a deleted child leaves its parent, so the canvas does
    // not delete them a second time later.
    qDeleteAll(m_cells);
    delete ui;
}

RnListViewContent *RnListView::content() const
{
    return ui->scrollAreaWidgetContents;
}

RnListViewItem *RnListView::cellAt(int index) const
{
    // Out-of-range indexes give null, which lets the selection methods take the -1 of indexAtPoint
    // without a check of their own.
    return index >= 0 && index < m_cells.size() ? m_cells.at(index) : nullptr;
}

void RnListView::reloadData()
{
    m_count = m_dataSource ? qMax(0, m_dataSource->numberOfItems(this)) : 0;
    // New cells are made, bound and then shown with the canvas, at once: a
    // widget shown on its own looks for the widget under the mouse among
    // all its siblings.
    RnListViewContent *canvas = ui->scrollAreaWidgetContents;
    const bool hideCanvas = m_cells.size() < m_count && canvas->isVisible();
    const QPointer<QWidget> focus =
        canvas->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : nullptr;
    if (hideCanvas)
        canvas->hide();
    syncItemWidgets();
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells.at(i)->setItem(m_dataSource->itemAtIndex(i, this));
    if (hideCanvas) {
        canvas->show();
        if (focus)
            focus->setFocus();
    }
    // The selection stays on the same positions; those past the end are gone.
    m_selection.erase(std::remove_if(m_selection.begin(), m_selection.end(),
                                     [this](int index) { return index >= m_count; }),
                      m_selection.end());
    updateGridMetrics();
    layoutItems();
    const bool hint = m_count <= 1;
    ui->labelNoti->setVisible(hint);
    ui->addButtton->setVisible(hint);
    ui->scrollArea->verticalScrollBar()->setValue(ui->scrollArea->verticalScrollBar()->minimum());
}

void RnListView::syncItemWidgets()
{
    RnListViewContent *canvas = ui->scrollAreaWidgetContents;
    while (m_cells.size() < m_count) {
        RnListViewItem *cell = m_dataSource ? m_dataSource->createItemView(this) : nullptr;
        if (!cell) {
            m_count = m_cells.size();
            break;
        }
        cell->setParent(canvas);
        m_cells.append(cell);
        cell->show();
    }
    // Surplus cells go from the back, so every remaining cell keeps its
    // position and selected flag; later, since the reload may come from a
    // cell's own button.
    while (m_cells.size() > m_count) {
        RnListViewItem *cell = m_cells.takeLast();
        cell->hide();
        cell->deleteLater();
    }
}

// Finds the largest column count whose gaps are at least the minimum, then spreads the leftover
// width over those gaps. For width 590, 580 is available and 4 columns fit, but the gap is (580 -
// 568) / 3 = 4, below 5; so it settles on 3 columns with a gap of (580 - 426) / 2 = 77.
void RnListView::computeColumns(int width)
{
    const int avail = width - 2 * m_margins.width();
    m_columns = avail > 0 ? avail / m_cellSize.width() : 0;
    while (m_columns > 1) {
        const int gap = (avail - m_columns * m_cellSize.width()) / (m_columns - 1);
        if (gap >= m_minSpacing.width())
            break;
        --m_columns;
    }
    // Rounds up: 10 items in 4 columns give 2 full rows plus one for the remaining 2.
    m_rows = m_columns > 0 ? m_count / m_columns : 0;
    if (m_count > 0) {
        if (m_columns > 0 && m_count % m_columns != 0)
            ++m_rows;
        if (m_rows == 0)
            m_rows = 1;
    }
    m_spacing = m_minSpacing;
    if (m_columns >= 2)
        m_spacing.setWidth((width - 2 * m_margins.width() - m_cellSize.width() * m_columns) / (m_columns - 1));
}

namespace {

// Gaps lie only between rows: 3 rows of 111 with gap 10 and margin 5 need 333 + 10 + 20 = 363.
int gridHeight(int rows, int cellHeight, int rowGap, int margin)
{
    int h = rows * cellHeight + 2 * margin;
    if (rows > 1)
        h += (rows - 1) * rowGap;
    return h;
}

} // namespace

void RnListView::updateGridMetrics()
{
    const QRect area = ui->scrollArea->contentsRect();
    computeColumns(area.width());
    // Rows taller than the view bring the vertical scroll bar, whose width
    // the cells then leave free.
    if (gridHeight(m_rows, m_cellSize.height(), m_spacing.height(), m_margins.height()) > area.height())
        computeColumns(area.width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ui->scrollArea));
}

void RnListView::layoutItems()
{
    const int h = gridHeight(m_rows, m_cellSize.height(), m_spacing.height(), m_margins.height());
    QSize s = ui->scrollArea->contentsRect().size();
    if (s.height() < h) {
        s.setHeight(h);
        s.setWidth(s.width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ui->scrollArea));
    }
    // The canvas is at least as high as the view, so a release below the last row still lands on
    // it and counts as beside every cell.
    ui->scrollAreaWidgetContents->setGeometry(0, 0, s.width(), s.height());

    int y = m_margins.height();
    int i = 0;
    for (int row = 0; row < m_rows; ++row) {
        int x = m_margins.width();
        for (int column = 0; column < m_columns && i < m_cells.size(); ++column, ++i) {
            RnListViewItem *cell = m_cells.at(i);
            cell->resize(m_cellSize);
            cell->move(x, y);
            x += m_cellSize.width() + m_spacing.width();
        }
        y += m_spacing.height() + m_cellSize.height();
    }
}

// Inverts the placement of layoutItems and gives -1 for margins and gaps. With 4 columns and a gap
// of 7, point (160, 130) becomes x 155 and y 125; the pitches 149 and 121 give column 1, row 1 and
// index 5.
int RnListView::indexAtPoint(const QPoint &point) const
{
    const int x = point.x() - m_margins.width();
    if (x <= 0)
        return -1;
    const int pitchX = m_cellSize.width() + m_spacing.width();
    int r = x % pitchX;
    if (r == 0 || r >= m_cellSize.width())
        return -1;
    const int column = x / pitchX;
    // Without this check a point right of the last column would yield the index of a cell in the
    // next row.
    if (column >= m_columns)
        return -1;

    const int y = point.y() - m_margins.height();
    if (y <= 0)
        return -1;
    // computeColumns stretches only the width of the spacing, so the minimum row gap is also the
    // one used for placing.
    const int pitchY = m_cellSize.height() + m_minSpacing.height();
    r = y % pitchY;
    if (r == 0 || r >= m_cellSize.height())
        return -1;
    const int row = y / pitchY;

    const int index = row * m_columns + column;
    return index >= m_count ? -1 : index;
}

void RnListView::clearSelection()
{
    for (int index : std::as_const(m_selection))
        if (RnListViewItem *cell = cellAt(index))
            cell->setSelected(false);
    m_selection.clear();
}

// New indexes go to the end of the list, so its first entry stays the one selected earliest;
// selectRange uses that as its anchor.
void RnListView::toggleSelection(int index)
{
    RnListViewItem *cell = cellAt(index);
    if (!cell)
        return;
    if (m_selection.contains(index)) {
        m_selection.removeAll(index);
        cell->setSelected(false);
    } else if (cell->isSelectable()) {
        cell->setSelected(true);
        m_selection.append(index);
    }
}

// An index without a cell, such as -1, or an unselectable cell just clears the selection.
void RnListView::selectSingle(int index)
{
    clearSelection();
    RnListViewItem *cell = cellAt(index);
    if (cell && cell->isSelectable()) {
        cell->setSelected(true);
        m_selection.append(index);
    }
}

void RnListView::selectRange(int index)
{
    if (m_selection.isEmpty()) {
        selectSingle(index);
        return;
    }
    const int anchor = m_selection.first();
    // Cleared first because toggling would switch off cells that are already selected. Starting at
    // the anchor keeps it first in the list: anchor 5 and index 3 give 5, 4, 3, and the next Shift
    // click again extends from 5.
    clearSelection();
    const int step = anchor <= index ? 1 : -1;
    for (int i = anchor; i != index; i += step)
        toggleSelection(i);
    toggleSelection(index);
}

void RnListView::selectAll()
{
    m_selection.clear();
    for (int i = 0; i < m_count; ++i) {
        RnListViewItem *cell = cellAt(i);
        if (cell && cell->isSelectable()) {
            cell->setSelected(true);
            m_selection.append(i);
        }
    }
}

void RnListView::contentMouseReleased(QMouseEvent *event, RnListViewContent *)
{
    const int index = indexAtPoint(event->position().toPoint());
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // The modifiers must match exactly, so Ctrl and Shift held together fall through to a plain
    // single selection.
    if (modifiers == Qt::ControlModifier) {
        toggleSelection(index);
    } else if (modifiers == Qt::ShiftModifier) {
        // A Shift-release beside every cell has no end for the range: the
        // selection stays as it is.
        if (index >= 0 || m_selection.isEmpty())
            selectRange(index);
    } else {
        selectSingle(index);
    }
}

void RnListView::testBtnAction()
{
    qDebug() << "RnListView: reload";
    reloadData();
}

void RnListView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete)
        emit deleteKeyAction();
    else if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier)
        selectAll();
    // Accepting the event for other keys too keeps them from passing on to the parent widget.
    event->accept();
}

void RnListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateGridMetrics();
    layoutItems();
}

void RnListView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->labelNoti->setText(tr("To get started, please drag and drop app here or add it by clicking + button."));
    QWidget::changeEvent(event);
}

void RnListView::paintEvent(QPaintEvent *) {}
