#pragma once

#include "KmScheduleGroup.h"
#include "RnScheduleListItemDelegate.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

namespace Ui {
class RnScheduleListViewClass;
}
class RnScheduleListItem;

// The entries of one schedule group as a stack of rows, one of which may be
// open at a time.
class RnScheduleListView : public QWidget, public RnScheduleListItemDelegate
{
    Q_OBJECT
public:
    explicit RnScheduleListView(QWidget *parent = nullptr);
    ~RnScheduleListView() override;

    void setScheduleGroup(KmScheduleGroup *group);
    KmScheduleGroup *scheduleGroup() const { return m_group; }
    void setEditable(bool editable) { m_editable = editable; }

    void reloadItems();
    void syncItemWidgets();
    void layoutItems();
    void setExpandedIndex(int index);
    int expandedIndex() const { return m_expandedIndex; }
    const QList<RnScheduleListItem *> &rows() const { return m_rows; }

    void clickItem(RnScheduleListItem *item) override;
    void deleteItem(RnScheduleListItem *item) override;
    bool isEditable() override { return m_editable; }

signals:
    void changeValue();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::RnScheduleListViewClass *ui;
    // The group belongs to the settings model, which an import replaces:
    // guarded, and the rows are let go when it goes.
    QPointer<KmScheduleGroup> m_group;
    QList<RnScheduleListItem *> m_rows;
    int m_expandedIndex = -1;
    int m_spacing = 0;
    QSize m_margins{0, 0};
    bool m_editable = true;
    QMetaObject::Connection m_groupGone;

    friend class TestScheduleWnd;
};
