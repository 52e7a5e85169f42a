/*
 * Stores a cell's item and selected flag without requesting a repaint; cells are selectable unless
 * a subclass overrides that.
 */
#include "RnListViewItem.h"

RnListViewItem::RnListViewItem(QWidget *parent) : QWidget(parent) {}

void RnListViewItem::setItem(KmItem *item)
{
    m_item = item;
}

KmItem *RnListViewItem::item()
{
    return m_item;
}

bool RnListViewItem::isSelected()
{
    return m_selected;
}

void RnListViewItem::setSelected(bool selected)
{
    m_selected = selected;
}

bool RnListViewItem::isSelectable()
{
    return true;
}
