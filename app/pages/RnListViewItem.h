#pragma once

#include <QWidget>

class KmItem;

// The base of every cell of the grid list view: its item (not owned) and
// whether it is drawn as selected.
class RnListViewItem : public QWidget
{
    Q_OBJECT
public:
    explicit RnListViewItem(QWidget *parent = nullptr);

    virtual void setItem(KmItem *item);
    virtual KmItem *item();
    virtual bool isSelected();
    virtual void setSelected(bool selected);
    // False for cells that never join the selection.
    virtual bool isSelectable();

private:
    KmItem *m_item = nullptr;
    bool m_selected = false;
};
