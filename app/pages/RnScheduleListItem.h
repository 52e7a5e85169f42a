#pragma once

#include "KmScheduleItem.h"

#include <QPointer>
#include <QTime>
#include <QWidget>

namespace Ui {
class RnScheduleListItemClass;
}
class RnScheduleListItemDelegate;

// One row of the schedule list: a title line, and while open the kind,
// weekdays and times of its entry. Every edit goes into the entry at once
// and is saved and announced.
class RnScheduleListItem : public QWidget
{
    Q_OBJECT
public:
    explicit RnScheduleListItem(QWidget *parent = nullptr);
    ~RnScheduleListItem() override;

    void setDelegate(RnScheduleListItemDelegate *delegate);
    RnScheduleListItemDelegate *delegate() const { return m_delegate; }
    void setScheduleItem(KmScheduleItem *item);
    KmScheduleItem *scheduleItem() const { return m_item; }
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }

    void refreshItem();
    QString localizedTitle(const QString &title) const;
    void retranslateItem();

public slots:
    void deleteButtonAction();
    void configChange(int index);
    void checkChange(int state);
    void timeChanged(const QTime &time);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::RnScheduleListItemClass *ui;
    // The entry belongs to its group; a guarded pointer, so a row never
    // touches an entry deleted under it.
    QPointer<KmScheduleItem> m_item;
    bool m_expanded = false;
    RnScheduleListItemDelegate *m_delegate = nullptr;

    friend class TestScheduleRows;
    friend class TestScheduleWnd;
};
