#pragma once

#include "KmMonitorItem.h"

#include <QDialog>
#include <QPointer>

namespace Ui {
class RnScheduleWndCtrClass;
}

// The schedule editor: the general schedule (no item bound), or one
// program's or website's own schedule with the "Custom Schedule" switch.
// Every change is saved and announced at once. Closing only hides it.
class RnScheduleWndCtr : public QDialog
{
    Q_OBJECT
public:
    explicit RnScheduleWndCtr(QWidget *parent = nullptr);
    ~RnScheduleWndCtr() override;

    // Store only; the next refreshWindow (showSchedule) uses them.
    void setScheduleGroup(KmScheduleGroup *group);
    KmScheduleGroup *scheduleGroup() const { return m_generalGroup; }
    void setMonitorItem(KmMonitorItem *item);
    KmMonitorItem *monitorItem() const { return m_monitorItem; }

    void showSchedule();
    void refreshWindow();
    void retranslateWindow();

public slots:
    void addScheduleButtonAction();
    void customBtnAction();
    void valueChange();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void changeEvent(QEvent *event) override;

private:
    void setSwitchIcon(bool on);
    void boundGone();
    KmScheduleGroup *shownGroup() const;
    void fitNote();

    Ui::RnScheduleWndCtrClass *ui;
    // Both belong to the settings model; guarded, so deleting the item or
    // replacing the model while the window is up never reaches freed memory.
    QPointer<KmScheduleGroup> m_generalGroup;
    QPointer<KmMonitorItem> m_monitorItem;
    QMetaObject::Connection m_groupGone;
    QMetaObject::Connection m_itemGone;

    friend class TestScheduleWnd;
};
