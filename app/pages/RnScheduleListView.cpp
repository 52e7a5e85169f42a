/*
 * Keeps one row widget per entry of the bound group, so that row i shows entry i, and stacks the
 * rows by hand inside a scroll area. A new group or a delete goes through reloadItems, which
 * matches the number of rows, binds each to its entry and lays them out. Rows call back through
 * the delegate interface with clicks and deletes, and a delete is passed on as changeValue.
 */
#include "RnScheduleListView.h"

#include "KmScheduleGroup.h"
#include "RnScheduleContentView.h"
#include "RnScheduleListItem.h"

#include "ui_RnScheduleListView.h"

#include <QPainter>
#include <QScrollBar>

namespace {

const int kClosedHeight = 30;
const int kOpenHeight = 125;

} // namespace

RnScheduleListView::RnScheduleListView(QWidget *parent) : QWidget(parent), ui(new Ui::RnScheduleListViewClass)
{
    ui->setupUi(this);
}

RnScheduleListView::~RnScheduleListView()
{
    // Rows already handed to deleteLater are no longer in m_rows, so none is deleted twice.
    qDeleteAll(m_rows);
    delete ui;
}

void RnScheduleListView::setScheduleGroup(KmScheduleGroup *group)
{
    disconnect(m_groupGone);
    m_group = group;
    if (group)
        m_groupGone = connect(group, &QObject::destroyed, this, [this] {
            // The guarded m_group already reads null when destroyed is emitted, so the reload lets
            // all rows go.
            m_expandedIndex = -1;
            reloadItems();
        });
    m_expandedIndex = -1;
    reloadItems();
}

void RnScheduleListView::reloadItems()
{
    syncItemWidgets();
    for (int i = 0; i < m_rows.size(); ++i) {
        RnScheduleListItem *row = m_rows.at(i);
        row->setScheduleItem(m_group ? m_group->itemAtIndex(i) : nullptr);
        row->show();
        row->setExpanded(i == m_expandedIndex);
    }
    layoutItems();
}

void RnScheduleListView::syncItemWidgets()
{
    const int n = m_group ? m_group->countOfItems() : 0;
    while (m_rows.size() < n) {
        auto *row = new RnScheduleListItem(ui->scrollAreaWidgetContents);
        row->setDelegate(this);
        m_rows.append(row);
        row->show();
    }
    // Surplus rows go from the back, later: the row whose delete button
    // started this may still be in its handler.
    while (m_rows.size() > n) {
        RnScheduleListItem *row = m_rows.takeLast();
        row->hide();
        row->setScheduleItem(nullptr);
        row->setDelegate(nullptr);
        row->deleteLater();
    }
}

void RnScheduleListView::layoutItems()
{
    const int n = m_rows.size();
    // An open row is as tall as the form says, taller where its texts need it.
    int openHeight = kOpenHeight;
    if (m_expandedIndex >= 0 && m_expandedIndex < n)
        openHeight = qMax(kOpenHeight, m_rows.at(m_expandedIndex)->minimumSizeHint().height());
    // With no margins or spacing, three rows with the middle one open at 125 need 3 * 30 + 95 =
    // 185, and their tops are 0, 30 and 155.
    int h = 2 * m_margins.height() + n * kClosedHeight;
    if (m_expandedIndex != -1)
        h += openHeight - kClosedHeight; // 95 at the form's size
    if (n > 1)
        h += (n - 1) * m_spacing;
    QSize s = ui->scrollArea->contentsRect().size();
    // Contents shorter than the visible area are stretched to fill it; taller ones scroll.
    if (s.height() < h)
        s.setHeight(h);
    ui->scrollAreaWidgetContents->setGeometry(0, 0, s.width(), s.height());

    int y = m_margins.height();
    for (int i = 0; i < n; ++i) {
        const int rowHeight = i == m_expandedIndex ? openHeight : kClosedHeight;
        m_rows.at(i)->resize(s.width(), rowHeight);
        m_rows.at(i)->move(m_margins.width(), y);
        y += rowHeight + m_spacing;
    }
}

void RnScheduleListView::setExpandedIndex(int index)
{
    // Both the old and the new index are range-checked, since -1 stands for no open row.
    if (m_expandedIndex >= 0 && m_expandedIndex < m_rows.size())
        m_rows.at(m_expandedIndex)->setExpanded(false);
    m_expandedIndex = index;
    if (m_expandedIndex >= 0 && m_expandedIndex < m_rows.size())
        m_rows.at(m_expandedIndex)->setExpanded(true);
    layoutItems();
}

void RnScheduleListView::clickItem(RnScheduleListItem *item)
{
    if (!item)
        return;
    const int i = m_rows.indexOf(item);
    setExpandedIndex(i == m_expandedIndex ? -1 : i);
}

void RnScheduleListView::deleteItem(RnScheduleListItem *item)
{
    if (!item || !m_group)
        return;
    const int i = m_rows.indexOf(item);
    if (i < 0 || i >= m_group->countOfItems())
        return;
    // The widget of the deleted entry may stay: after deleting entry 1 of 3, rows 0 and 1 are
    // bound to what remains and the last widget goes.
    m_group->removeItemAtIndex(i);
    m_expandedIndex = -1;
    reloadItems();
    emit changeValue();
}

void RnScheduleListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutItems();
}

void RnScheduleListView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(contentsRect(), QColor(250, 250, 250));
}
