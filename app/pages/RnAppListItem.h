#pragma once

#include "RnListViewItem.h"

namespace Ui {
class RnAppListItemClass;
}
class KmMonitorItem;

// One tile of the App Lock page: a locked program with its image, name and,
// while selected, its schedule and delete buttons; or the add tile.
class RnAppListItem : public RnListViewItem
{
    Q_OBJECT
public:
    explicit RnAppListItem(QWidget *parent = nullptr);
    ~RnAppListItem() override;

    void setItem(KmItem *item) override;
    void setSelected(bool selected) override;
    bool isSelectable() override;

    // The bound item when it is a program entry, else null (the add tile).
    KmMonitorItem *monitorItem();
    void refreshItem();

signals:
    void addButtonClick();
    void deleteItem(KmMonitorItem *item);
    void schuledSetItem(KmMonitorItem *item);

public slots:
    void deleteButtonClick();
    void schuledButtonClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Ui::RnAppListItemClass *ui;
    QString m_imagePath; // the program whose image is shown

    friend class TestAppLockPage;
};
