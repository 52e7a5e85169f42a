/*
 * Edits the general schedule or the own schedule of a bound item, depending on the item and its
 * useSelfSchedule switch. The setters only store what to show; showSchedule then fills the window
 * and brings it up. The button slots and the list's changeValue signal lead to a refresh followed
 * by a save. If the bound group or item is destroyed, boundGone drops both and hides the window.
 */
#include "RnScheduleWndCtr.h"

#include "KmMonitorItem.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "RnChangeNotifier.h"
#include "RnLanguageMgr.h"
#include "RnScheduleListView.h"
#include "RnTextFit.h"

#include "ui_RnScheduleWndCtr.h"

#include <QCloseEvent>
#include <QEvent>
#include <QIcon>

namespace {

// The note's place and smallest size; fitNote changes only the height.
const QRect kNoteGeometry(13, 70, 421, 151);

// Matches the language by its exact name; any name not listed here gets 100.
int addButtonWidth(const QString &language)
{
    if (language == QStringLiteral("Deutsch"))
        return 135;
    if (language == QStringLiteral("Español"))
        return 110;
    if (language == QStringLiteral("Français"))
        return 150;
    if (language == QStringLiteral("Italiano"))
        return 145;
    if (language == QStringLiteral("Português"))
        return 120;
    if (language == QStringLiteral("日本語"))
        return 130;
    return 100;
}

} // namespace

RnScheduleWndCtr::RnScheduleWndCtr(QWidget *parent) : QDialog(parent), ui(new Ui::RnScheduleWndCtrClass)
{
    ui->setupUi(this);
    connect(ui->addScheduleBtn, &QPushButton::clicked, this, &RnScheduleWndCtr::addScheduleButtonAction);
    connect(ui->btnCheck, &QPushButton::clicked, this, &RnScheduleWndCtr::customBtnAction);
    connect(ui->scheduleListView, &RnScheduleListView::changeValue, this, &RnScheduleWndCtr::valueChange);
    setWindowIcon(QIcon(QStringLiteral(":/Corvanta/Resource/icon16x16.png")));
    // Runs with nothing bound: refreshWindow then shows the general layout with a null group and
    // hides the note.
    retranslateWindow();
}

RnScheduleWndCtr::~RnScheduleWndCtr()
{
    delete ui;
}

void RnScheduleWndCtr::setScheduleGroup(KmScheduleGroup *group)
{
    // Drops the link to the previous group, whose later destruction would otherwise close a window
    // that no longer shows it.
    disconnect(m_groupGone);
    m_generalGroup = group;
    if (group)
        m_groupGone = connect(group, &QObject::destroyed, this, &RnScheduleWndCtr::boundGone);
}

void RnScheduleWndCtr::setMonitorItem(KmMonitorItem *item)
{
    disconnect(m_itemGone);
    // Null is allowed and brings back the general schedule at the next refresh.
    m_monitorItem = item;
    if (item)
        m_itemGone = connect(item, &QObject::destroyed, this, &RnScheduleWndCtr::boundGone);
}

void RnScheduleWndCtr::boundGone()
{
    // What the window showed is gone (the item was deleted, or an import
    // replaced the model): it closes and lets go of the rest.
    disconnect(m_groupGone);
    // Both links are cut, so that the other object's destruction does not run this a second time.
    disconnect(m_itemGone);
    m_generalGroup = nullptr;
    m_monitorItem = nullptr;
    ui->scheduleListView->setScheduleGroup(nullptr);
    hide();
}

void RnScheduleWndCtr::showSchedule()
{
    refreshWindow();
    show();
    raise();
    activateWindow();
}

// The group that Add Schedule extends and whose count decides on the note. It must follow the same
// choice as refreshWindow, and is null when no general group is set and the item does not use its
// own.
KmScheduleGroup *RnScheduleWndCtr::shownGroup() const
{
    if (m_monitorItem && m_monitorItem->useSelfSchedule())
        return &m_monitorItem->schedule();
    return m_generalGroup;
}

void RnScheduleWndCtr::refreshWindow()
{
    QString title = tr("General Schedule");
    const QString addNote = tr("Click \"Add Schedule\" button to create your schedule.");
    if (!m_monitorItem) {
        ui->scheduleListView->setEditable(true);
        ui->textNote->setText(addNote);
        ui->btnCheck->hide();
        ui->textCustom->hide();
        ui->addScheduleBtn->show();
        ui->scheduleListView->setScheduleGroup(m_generalGroup);
    } else {
        title = m_monitorItem->name() + QLatin1Char(' ') + tr("Schedule");
        const bool own = m_monitorItem->useSelfSchedule();
        ui->btnCheck->show();
        ui->textCustom->show();
        setSwitchIcon(own);
        // Hidden while the general schedule is shown for an item, so that no entry is added to it
        // from here.
        ui->addScheduleBtn->setVisible(own);
        if (own) {
            ui->scheduleListView->setEditable(true);
            ui->scheduleListView->setScheduleGroup(&m_monitorItem->schedule());
            ui->textNote->setText(addNote);
        } else {
            // The rows shown here are those of the general schedule, so an edit would change it
            // beyond this one item.
            ui->scheduleListView->setEditable(false);
            ui->scheduleListView->setScheduleGroup(m_generalGroup);
            ui->textNote->setText(
                m_monitorItem->isWeb()
                    ? tr("Slide on \"Custom Schedule\" to start customizing schedule for this website.")
                    : tr("Slide on \"Custom Schedule\" to start customizing schedule for this app."));
        }
    }
    const KmScheduleGroup *group = shownGroup();
    // The note appears only over an empty group; without a group it stays hidden.
    ui->textNote->setVisible(group && group->countOfItems() == 0);
    fitNote();
    setWindowTitle(title);
}

void RnScheduleWndCtr::fitNote()
{
    // The note keeps its place and grows downwards where its text needs more.
    const int needed = ui->textNote->heightForWidth(kNoteGeometry.width());
    QRect r = kNoteGeometry;
    // The height stays between 151 and the room left in the list view. If 200 is needed, a list
    // 400 high allows 330 and the note gets 200; a list 250 high allows 180, so it gets 180.
    if (needed > r.height())
        r.setHeight(qMin(needed, qMax(r.height(), ui->scheduleListView->height() - r.top())));
    ui->textNote->setGeometry(r);
    ui->textNote->raise();
}

void RnScheduleWndCtr::retranslateWindow()
{
    ui->textCustom->setText(tr("Custom Schedule"));
    ui->addScheduleBtn->setText(tr("Add Schedule"));
    // The title and the note are translated in refreshWindow, so a language change has to run it
    // too.
    refreshWindow();
    // The width of each language, wider only where the text needs it.
    RnTextFit::setFixedWidth(ui->addScheduleBtn, addButtonWidth(RnLanguageMgr::instance()->currentLanguage()));
}

void RnScheduleWndCtr::setSwitchIcon(bool on)
{
    ui->btnCheck->setIcon(QIcon(on ? QStringLiteral(":/Corvanta/Resource/switchOn1x.png")
                                   : QStringLiteral(":/Corvanta/Resource/switchOff1x.png")));
}

void RnScheduleWndCtr::addScheduleButtonAction()
{
    KmScheduleGroup *group = shownGroup();
    if (!group)
        return;
    group->addItem(KmScheduleItem::createWorkDayWorkTimeItem());
    // The refresh must come before the expanding, so that the list has been handed the group with
    // the new entry. With three entries after the add, index 2 is opened.
    refreshWindow();
    ui->scheduleListView->setExpandedIndex(group->countOfItems() - 1);
    RnChangeNotifier::saveAndNotify();
}

void RnScheduleWndCtr::customBtnAction()
{
    if (!m_monitorItem)
        return;
    // Only the switch is flipped here; this method removes no entries from either group.
    m_monitorItem->setUseSelfSchedule(!m_monitorItem->useSelfSchedule());
    setSwitchIcon(m_monitorItem->useSelfSchedule());
    refreshWindow();
    RnChangeNotifier::saveAndNotify();
}

void RnScheduleWndCtr::valueChange()
{
    // Brings the note back when the last entry has been deleted.
    refreshWindow();
    RnChangeNotifier::saveAndNotify();
}

void RnScheduleWndCtr::closeEvent(QCloseEvent *event)
{
    // The bindings are kept while hidden, and a later showSchedule uses them again unless they
    // were replaced or destroyed.
    hide();
    event->ignore();
}

void RnScheduleWndCtr::reject()
{
    // Escape arrives here without a close event, and likewise only hides the window.
    hide();
}

void RnScheduleWndCtr::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateWindow();
    QWidget::changeEvent(event);
}
