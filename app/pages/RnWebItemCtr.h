#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class RnWebItemCtrClass;
}
namespace Brimwold {
class KmCryptItemGroup;
}
class KmMonitorItem;
class QListWidget;
class QListWidgetItem;

// The row widget of the URL and keyword lists: the entry's name, elided in
// the middle, and, while the row is selected, a schedule and a delete button.
// Its buttons only emit signals; the owning page changes the list.
class RnWebItemCtr : public QWidget
{
    Q_OBJECT

public:
    using GroupRef = std::shared_ptr<Brimwold::KmCryptItemGroup>;

    RnWebItemCtr(QListWidget *list, KmMonitorItem *item, QListWidgetItem *row, bool showSchedule);
    RnWebItemCtr(QListWidget *list, GroupRef group, QListWidgetItem *row, bool showSchedule);
    RnWebItemCtr(QListWidget *list, bool showSchedule);
    ~RnWebItemCtr() override;

    KmMonitorItem *item() const { return m_item; }
    void updateButtons();
    void updateName();

signals:
    void itemScheduleClickAction(KmMonitorItem *item);
    void WebItemScheduleClickAction(std::shared_ptr<Brimwold::KmCryptItemGroup> group);
    void itemDeleteClickAction(KmMonitorItem *item);
    void WebItemDeleteClickAction(std::shared_ptr<Brimwold::KmCryptItemGroup> group);

public slots:
    void btnActionDelete();
    void btnActionSchedule();
    void selectChangeAction();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setUp(bool showSchedule);

    Ui::RnWebItemCtrClass *ui;
    QListWidget *m_list = nullptr;
    KmMonitorItem *m_item = nullptr;
    QListWidgetItem *m_row = nullptr;
    GroupRef m_group;

    friend class TestWebBlockWidgets;
    friend class TestWebBlockPage;
};
