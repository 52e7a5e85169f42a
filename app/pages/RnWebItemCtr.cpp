/*
 * Builds one list row around either a KmMonitorItem pointer or a shared group; every constructor
 * ends in setUp. A change of the list's selection leads through selectChangeAction to
 * updateButtons, and a resize leads to updateName; both read the current state afresh. A click
 * emits the item signal and then the group signal, and whichever reference the row was not built
 * with goes out as null.
 */
#include "RnWebItemCtr.h"
#include "ui_RnWebItemCtr.h"

#include "KmCryptItemGroup.h"
#include "KmMonitorItem.h"

#include <QListWidget>

RnWebItemCtr::RnWebItemCtr(QListWidget *list, KmMonitorItem *item, QListWidgetItem *row, bool showSchedule)
    : QWidget(list), ui(new Ui::RnWebItemCtrClass), m_list(list), m_item(item), m_row(row)
{
    setUp(showSchedule);
}

RnWebItemCtr::RnWebItemCtr(QListWidget *list, GroupRef group, QListWidgetItem *row, bool showSchedule)
    : QWidget(nullptr), ui(new Ui::RnWebItemCtrClass), m_list(list), m_row(row), m_group(std::move(group))
{
    setUp(showSchedule);
}

RnWebItemCtr::RnWebItemCtr(QListWidget *list, bool showSchedule)
    : QWidget(nullptr), ui(new Ui::RnWebItemCtrClass), m_list(list)
{
    setUp(showSchedule);
}

RnWebItemCtr::~RnWebItemCtr()
{
    delete ui;
}

void RnWebItemCtr::setUp(bool showSchedule)
{
    ui->setupUi(this);
    connect(ui->btnSchedule, &QPushButton::clicked, this, &RnWebItemCtr::btnActionSchedule);
    connect(ui->btnDelete, &QPushButton::clicked, this, &RnWebItemCtr::btnActionDelete);
    if (m_list)
        connect(m_list, &QListWidget::itemSelectionChanged, this, &RnWebItemCtr::selectChangeAction);
    updateButtons();
    updateName();
    if (!showSchedule)
        ui->btnSchedule->hide();
    updateName();
}

void RnWebItemCtr::updateButtons()
{
    const bool selected = m_list && m_row && m_row->isSelected();
    if (selected) {
        ui->btnDelete->show();
        ui->btnSchedule->setEnabled(true);
        const KmMonitorItem *entry = m_item;
        if (!entry && m_group)
            entry = m_group->GetMonitorItem().get();
        const bool own = entry && entry->useSelfSchedule();
        ui->btnSchedule->setIcon(QIcon(own ? QStringLiteral(":/Corvanta/Resource/Main/scheduleUse2x.png")
                                           : QStringLiteral(":/Corvanta/Resource/Main/schedule2x.png")));
    } else {
        ui->btnDelete->hide();
        // The button is emptied and disabled, not hidden, so it keeps its space; showSchedule
        // alone decides whether it is visible.
        ui->btnSchedule->setIcon(QIcon());
        ui->btnSchedule->setEnabled(false);
    }
}

void RnWebItemCtr::updateName()
{
    QString full;
    if (m_item)
        full = m_item->name();
    else if (m_group)
        full = QString::fromStdString(m_group->GetGroupName());
    else
        full = QStringLiteral("test");
    // 22 pixels of the label are held back: a 122 pixel label leaves 100 for the text, and one
    // under 22 gives 0 instead of a negative width.
    const int width = qMax(0, ui->textName->width() - 22);
    ui->textName->setText(ui->textName->fontMetrics().elidedText(full, Qt::ElideMiddle, width));
    ui->textName->setToolTip(full);
}

void RnWebItemCtr::btnActionSchedule()
{
    emit itemScheduleClickAction(m_item);
    emit WebItemScheduleClickAction(m_group);
}

void RnWebItemCtr::btnActionDelete()
{
    // The widget has to survive both emits although a slot may remove its row, which is why
    // RnWebListCtr::clearRows deletes row widgets later.
    emit itemDeleteClickAction(m_item);
    emit WebItemDeleteClickAction(m_group);
}

void RnWebItemCtr::selectChangeAction()
{
    updateButtons();
}

void RnWebItemCtr::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateName();
}
