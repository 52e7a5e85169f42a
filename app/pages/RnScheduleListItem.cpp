/*
 * Shows one schedule entry and writes edits straight back into it. The edit slots change the
 * entry, call refreshItem to bring the widgets in line with it, then save and announce.
 * refreshItem blocks the widgets' signals while filling them, since these would otherwise run the
 * same slots again. The delegate says whether the row is editable and receives header clicks and
 * delete requests; without one the row counts as editable.
 */
#include "RnScheduleListItem.h"

#include "KmScheduleItem.h"
#include "RnChangeNotifier.h"
#include "RnDialogSeam.h"
#include "RnScheduleListItemDelegate.h"

#include "ui_RnScheduleListItem.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

namespace {

// An invalid time counts as midnight, just as refreshItem shows it as 00:00, so timeChanged
// compares what the user sees.
int msecsOf(const QTime &time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() : 0;
}

} // namespace

RnScheduleListItem::RnScheduleListItem(QWidget *parent) : QWidget(parent), ui(new Ui::RnScheduleListItemClass)
{
    ui->setupUi(this);
    // No entry is bound yet, so this only hides the content and the delete button of the closed
    // row.
    refreshItem();
    connect(ui->deleteBtn, &QPushButton::clicked, this, &RnScheduleListItem::deleteButtonAction);
    connect(ui->comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &RnScheduleListItem::configChange);
    for (QCheckBox *box : {ui->checkMonday, ui->checkTuesday, ui->checkWednesday, ui->checkTursday, ui->checkFriday,
                           ui->checkSaturday, ui->checkSunday})
        connect(box, &QCheckBox::stateChanged, this, &RnScheduleListItem::checkChange);
    connect(ui->timeEditStart, &QTimeEdit::timeChanged, this, &RnScheduleListItem::timeChanged);
    connect(ui->timeEditEnd, &QTimeEdit::timeChanged, this, &RnScheduleListItem::timeChanged);
    retranslateItem();
}

RnScheduleListItem::~RnScheduleListItem()
{
    delete ui;
}

void RnScheduleListItem::setDelegate(RnScheduleListItemDelegate *delegate)
{
    // Does not refresh the row: a different isEditable() answer shows only after the next
    // refreshItem.
    m_delegate = delegate;
}

// With null the fields keep the values of the previous entry, because refreshItem returns before
// filling them.
void RnScheduleListItem::setScheduleItem(KmScheduleItem *item)
{
    m_item = item;
    refreshItem();
}

void RnScheduleListItem::setExpanded(bool expanded)
{
    m_expanded = expanded;
    refreshItem();
    update();
}

void RnScheduleListItem::refreshItem()
{
    const bool editable = m_delegate ? m_delegate->isEditable() : true;
    ui->contentWidget->setVisible(m_expanded);
    ui->deleteBtn->setVisible(m_expanded && editable);
    if (!m_item)
        return;

    // Showing the entry is no edit: nothing is stored, saved or refused here
    // (an imported file may hold a start after its end).
    const QSignalBlocker blockCombo(ui->comboBox);
    const QSignalBlocker blockStart(ui->timeEditStart);
    const QSignalBlocker blockEnd(ui->timeEditEnd);
    ui->comboBox->setCurrentIndex(m_item->config());
    ui->timeEditStart->setTime(m_item->startTime().isValid() ? m_item->startTime() : QTime(0, 0));
    ui->timeEditEnd->setTime(m_item->endTime().isValid() ? m_item->endTime() : QTime(0, 0));
    ui->textTitle->setText(localizedTitle(m_item->title()));

    const bool days[] = {m_item->repeatMonday(),   m_item->repeatTuesday(), m_item->repeatWednesday(),
                         m_item->repeatThursday(), m_item->repeatFriday(),  m_item->repeatSaturday(),
                         m_item->repeatSunday()};
    QCheckBox *boxes[] = {ui->checkMonday, ui->checkTuesday,  ui->checkWednesday, ui->checkTursday,
                          ui->checkFriday, ui->checkSaturday, ui->checkSunday};
    // The weekday boxes can be changed only for the custom kind; for the other kinds they just
    // display the days the entry reports.
    const bool custom = m_item->config() == KmScheduleItemConfigueCustom;
    for (int i = 0; i < 7; ++i) {
        // Without the blocker, setChecked would call checkChange, which writes to the entry,
        // refreshes again and saves.
        const QSignalBlocker block(boxes[i]);
        boxes[i]->setChecked(days[i]);
        boxes[i]->setEnabled(editable && custom);
    }
    ui->timeEditStart->setEnabled(editable);
    ui->timeEditEnd->setEnabled(editable);
    ui->comboBox->setEnabled(editable);
}

// Replaces the English words wherever they stand in the title and keeps the rest: in "Mon, Fri"
// both names are translated and the comma stays. Matching is case-sensitive.
QString RnScheduleListItem::localizedTitle(const QString &title) const
{
    static const char *const words[] = {"Working Day", "Weekend", "Every Day", "Mon", "Tue",
                                        "Wed",         "Thur",    "Fri",       "Sat", "Sun"};
    QString text = title;
    for (const char *word : words)
        text.replace(QLatin1String(word), tr(word));
    return text;
}

void RnScheduleListItem::retranslateItem()
{
    ui->checkMonday->setText(tr("Monday"));
    ui->checkTuesday->setText(tr("Tuesday"));
    ui->checkWednesday->setText(tr("Wednesday"));
    ui->checkTursday->setText(tr("Thursday"));
    ui->checkFriday->setText(tr("Friday"));
    ui->checkSaturday->setText(tr("Saturday"));
    ui->checkSunday->setText(tr("Sunday"));
    ui->labelFrom->setText(tr("From"));
    ui->labelTo->setText(tr("to"));
    const QSignalBlocker block(ui->comboBox);
    // The positions 0 to 3 must match the values of KmScheduleItemConfigue, because configChange
    // casts the index to it and refreshItem sets the index from config().
    ui->comboBox->setItemText(0, tr("Working Day"));
    ui->comboBox->setItemText(1, tr("Weekend"));
    ui->comboBox->setItemText(2, tr("Every Day"));
    ui->comboBox->setItemText(3, tr("Custom"));
    if (m_item)
        ui->textTitle->setText(localizedTitle(m_item->title()));
}

void RnScheduleListItem::deleteButtonAction()
{
    if (m_delegate)
        m_delegate->deleteItem(this);
}

void RnScheduleListItem::configChange(int index)
{
    if (!m_item)
        return;
    m_item->setConfig(static_cast<KmScheduleItemConfigue>(index));
    // The new kind may change which days are ticked and whether their boxes are enabled, so the
    // whole row is read from the entry again.
    refreshItem();
    RnChangeNotifier::saveAndNotify();
}

void RnScheduleListItem::checkChange(int state)
{
    if (!m_item)
        return;
    const bool on = state == Qt::Checked;
    // One slot serves all seven boxes, so the sender tells the day. Called directly, not through a
    // signal, it finds no sender and changes no day.
    QObject *box = sender();
    if (box == ui->checkMonday)
        m_item->setRepeatMonday(on);
    else if (box == ui->checkTuesday)
        m_item->setRepeatTuesday(on);
    else if (box == ui->checkWednesday)
        m_item->setRepeatWednesday(on);
    else if (box == ui->checkTursday)
        m_item->setRepeatThursday(on);
    else if (box == ui->checkFriday)
        m_item->setRepeatFriday(on);
    else if (box == ui->checkSaturday)
        m_item->setRepeatSaturday(on);
    else if (box == ui->checkSunday)
        m_item->setRepeatSunday(on);
    refreshItem();
    RnChangeNotifier::saveAndNotify();
}

// Checks the edited time against the stored other end, and stores it only if the start stays
// before the end. With 09:00 to 18:00 stored, a start of 18:00 gives 64800000 < 64800000, which is
// false, so it is refused. Equal times are therefore refused, and so is an end of 00:00, which
// counts as 0.
void RnScheduleListItem::timeChanged(const QTime &time)
{
    if (!m_item)
        return;
    const bool isStart = sender() == ui->timeEditStart;
    const int start = isStart ? msecsOf(time) : msecsOf(m_item->startTime());
    const int end = isStart ? msecsOf(m_item->endTime()) : msecsOf(time);
    if (start < end) {
        if (isStart)
            m_item->setStartTime(time);
        else
            m_item->setEndTime(time);
    } else {
        // The box runs its own event loop, in which this row may go.
        QPointer<RnScheduleListItem> self(this);
        RnDialogSeam::information(this, QCoreApplication::translate("General", "Warning"),
                                  tr("Invalid time schedule!"));
        if (!self)
            return;
    }
    // After a refusal this puts the stored time back into the field; the save runs in that case
    // too.
    refreshItem();
    RnChangeNotifier::saveAndNotify();
}

void RnScheduleListItem::mouseReleaseEvent(QMouseEvent *event)
{
    // The header is the top 30 pixels, y from 0 up to 30, with its lower line drawn at 29 in
    // paintEvent. Releases further down are not reported, so using the open content does not count
    // as a header click.
    if (event->position().y() < 30 && m_delegate)
        m_delegate->clickItem(this);
}

void RnScheduleListItem::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateItem();
    QWidget::changeEvent(event);
}

void RnScheduleListItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    if (m_expanded)
        painter.fillRect(area.adjusted(0, 30, 0, 0), QColor(255, 255, 255));
    painter.setPen(QColor(180, 180, 180));
    painter.drawLine(0, 29, area.right(), 29);
    // The open row's bottom border: 124 at its own size, lower where the
    // row grew to fit its texts.
    const int bottom = qMax(124, height() - 1);
    // A row 30 high gives max(124, 29) = 124, which lies outside the widget, so no line shows; a
    // row 160 high gets its line at 159.
    painter.drawLine(0, bottom, area.right(), bottom);
}
