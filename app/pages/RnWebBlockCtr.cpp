#include "RnWebBlockCtr.h"
#include "ui_RnWebBlockCtr.h"

#include "KmCryptItemGroup.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "RnAllInfoWriter.h"
#include "RnBaseFunction.h"
#include "RnChangeNotifier.h"
#include "RnDialogSeam.h"
#include "RnExceptionsWndCtr.h"
#include "RnLanguageMgr.h"
#include "RnPopularUrls.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnProgressCtr.h"
#include "RnScheduleWndCtr.h"
#include "RnSearchTextCtr.h"
#include "RnTextFit.h"
#include "RnTextUrlFile.h"
#include "RnWebItemCtr.h"

#include "IKmLogConfig.h"

#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>

#include <optional>

namespace {
const QSize kRowSize(100, 30);

// The page works on the first plan alone. The result may be null, and each caller tests for that.
KmPlan *planZero(RnPreferences *preferences)
{
    return preferences ? preferences->planManager()->planAtIndex(0) : nullptr;
}

// Adding, looking up and importing all parse through here, so the same text gives the same URL in
// each.
QUrl urlOf(const QString &text)
{
    return QUrl(text, QUrl::TolerantMode);
}
} // namespace

RnWebBlockCtr::RnWebBlockCtr(QWidget *parent)
    : QWidget(parent), ui(new Ui::RnWebBlockCtrClass), m_searchBox(new RnSearchTextCtr(this)),
      m_progress(new RnProgressCtr(this))
{
    ui->setupUi(this);
    connect(ui->btnExceptions, &QPushButton::clicked, this, &RnWebBlockCtr::btnActionExceptions);
    connect(ui->btnAdd, &QPushButton::clicked, this, &RnWebBlockCtr::btnActionAdd);
    connect(ui->btnBlockAllCheck, &QPushButton::clicked, this, &RnWebBlockCtr::btnActionBlockAll);
    connect(ui->btnExport, &QPushButton::clicked, this, &RnWebBlockCtr::btnActionExport);
    connect(ui->btnImport, &QPushButton::clicked, this, &RnWebBlockCtr::btnActionImport);
    connect(ui->listWidget, &DwListWidget::RightClickItem, this, &RnWebBlockCtr::RightClickItem);
    ui->listWidget->setAlternatingRowColors(true);

    m_categoryNames = RnPopularUrls::instance().categoryNames();
    // Taken out before the menu is built, because the menu's actions carry positions in this list.
    m_categoryNames.removeOne(QStringLiteral("Porn Sites"));
    buildImportMenu();

    m_searchBox->setParent(this);
    m_progress->setParent(this);
    m_progress->setWindowFlags(Qt::Widget);
    m_progress->setOverlayHidden(true);
    // Both float above the form's widgets.
    m_searchBox->raise();
    m_progress->raise();
    connect(m_searchBox, &RnSearchTextCtr::stringChanged, this, &RnWebBlockCtr::stringChanged);
    connect(ui->textUrl, &QLineEdit::textChanged, this, &RnWebBlockCtr::textChanged);
    // The context menu is still empty here, which is why retranslate checks for its two actions
    // before touching them.
    retranslate();
    m_contextMenu.addAction(tr("Delete"), this, &RnWebBlockCtr::deleteSelectItems);
    m_contextMenu.addAction(tr("Clear"), this, &RnWebBlockCtr::Clear);
    connect(ui->listWidget->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &RnWebBlockCtr::ScrollerValueChange);
    buildPornMenu();
}

// The import worker holds its own share of m_alive; lowering it first stops that worker from
// posting further batches to a page that is going.
RnWebBlockCtr::~RnWebBlockCtr()
{
    *m_alive = false;
    // The worker ends before the page's parts go.
    m_filter.reset();
    clearRows();
    delete m_exceptions;
    delete ui;
}

// Read when a filter is created, so new values apply from the next startFilter on.
void RnWebBlockCtr::setFilterPacing(int pauseMs, int batchSize)
{
    m_filterPauseMs = pauseMs;
    m_filterBatchSize = batchSize;
}

void RnWebBlockCtr::setPreferences(RnPreferences *preferences)
{
    m_preferences = preferences;
    // Import steps posted for the previous model compare this number when they run, and then leave
    // the list alone.
    ++m_modelGeneration;
    KmPlan *plan = planZero(preferences);
    m_currentList = plan ? plan->webItemsMgrCfg().blackItemsMgr() : nullptr;
    updateFace();
    if (m_exceptions)
        m_exceptions->setPreferences(preferences);
    // The old filter stops and is waited for before the new one starts, so
    // no pass of the old model runs beside the new one.
    m_filter.reset();
    m_filterPending = false;
    if (plan && m_filterWhenShown && !isVisible())
        m_filterPending = true;
    else if (plan)
        startFilter();
    else {
        // No filter means no KmDataFilterResetData to empty the page, so it happens here.
        clearRows();
        m_results.clear();
    }
    updatePornMenu();
}

void RnWebBlockCtr::startFilter()
{
    KmPlan *plan = planZero(m_preferences);
    if (!plan)
        return;
    // The page passes itself as the receiver: results come back through its KmDataFilter methods,
    // on the filter's worker.
    m_filter = std::make_shared<Brimwold::KmDataFilter>(&plan->webItemsMgrCfg(), &plan->keywordItemsMgrCfg(), this,
                                                        m_filterPauseMs, m_filterBatchSize);
}

void RnWebBlockCtr::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Showing ends the wait: a pending filter starts now, and with the flag clear setPreferences
    // starts a new one at once, even on a hidden page.
    m_filterWhenShown = false;
    if (m_filterPending) {
        m_filterPending = false;
        startFilter();
    }
}

RnExceptionsWndCtr *RnWebBlockCtr::exceptionsWnd()
{
    if (!m_exceptions) {
        // Created on first use and without a parent, so the destructor deletes it. It takes the
        // preferences bound by now, and setPreferences keeps it current afterwards.
        m_exceptions = new RnExceptionsWndCtr;
        m_exceptions->setPreferences(m_preferences);
    }
    return m_exceptions;
}

RnScheduleWndCtr &RnWebBlockCtr::scheduleWnd()
{
    if (!m_scheduleWnd)
        m_scheduleWnd = std::make_unique<RnScheduleWndCtr>();
    return *m_scheduleWnd;
}

// The rows follow a change of the list through a new pass of the filter, not by being edited in
// place.
void RnWebBlockCtr::resetFilter()
{
    if (m_filter)
        m_filter->Reset();
}

void RnWebBlockCtr::setPageHidden(bool hidden)
{
    setHidden(hidden);
}

// Asked on the GUI thread when a delivery runs: true while the pass it came from is still the
// newest. Without a filter nothing is current.
bool RnWebBlockCtr::current(std::uint64_t pass) const
{
    return m_filter && pass == m_filter->CurrentPass();
}

// --- results of the filter (called on its worker) -------------------------

void RnWebBlockCtr::KmDataFilterResetData()
{
    // Read on the worker during the delivery; inside the posted function it would be asked on
    // another thread, after the delivery.
    const std::uint64_t pass = Brimwold::KmDataFilter::DeliveryPass();
    QPointer<RnWebBlockCtr> page(this);
    RnBaseFunction::instance()->runInMainThread([page, pass] {
        // Between posting and running, the page may have been deleted or a newer pass begun.
        if (!page || !page->current(pass))
            return;
        page->clearRows();
        page->m_results.clear();
    });
}

void RnWebBlockCtr::KmDataFilterLoadData(std::vector<std::shared_ptr<Brimwold::KmCryptItemGroup>> groups)
{
    const std::uint64_t pass = Brimwold::KmDataFilter::DeliveryPass();
    QPointer<RnWebBlockCtr> page(this);
    RnBaseFunction::instance()->runInMainThread([page, pass, groups] {
        if (!page || !page->current(pass))
            return;
        for (const auto &group : groups) {
            auto *row = new QListWidgetItem(page->ui->listWidget);
            row->setSizeHint(kRowSize);
            auto *widget = new RnWebItemCtr(page->ui->listWidget, group, row, true);
            page->ui->listWidget->setItemWidget(row, widget);
            connect(widget, &RnWebItemCtr::WebItemScheduleClickAction, page.data(),
                    &RnWebBlockCtr::WebItemScheduleClickAction);
            connect(widget, &RnWebItemCtr::WebItemDeleteClickAction, page.data(),
                    &RnWebBlockCtr::WebItemDeleteClickAction);
        }
    });
}

void RnWebBlockCtr::KmDataFilterLoadItems(std::vector<std::shared_ptr<KmMonitorItem>> items)
{
    const std::uint64_t pass = Brimwold::KmDataFilter::DeliveryPass();
    QPointer<RnWebBlockCtr> page(this);
    // The shared pointers travel with the posted function, so the entries stay alive until
    // m_results takes its share.
    RnBaseFunction::instance()->runInMainThread([page, pass, items = std::move(items)] {
        if (!page || !page->current(pass))
            return;
        DwListWidget *list = page->ui->listWidget;
        // Results and rows are added in step, since loadVisibleRows and deleteSelectItems take row
        // i to be m_results[i].
        page->m_results.insert(page->m_results.end(), items.begin(), items.end());
        // Holding back repaints lets the batch appear at once instead of row by row.
        list->setUpdatesEnabled(false);
        for (std::size_t i = 0; i < items.size(); ++i) {
            auto *row = new QListWidgetItem;
            row->setSizeHint(kRowSize);
            list->addItem(row);
        }
        list->setUpdatesEnabled(true);
        page->loadVisibleRows();
    });
}

void RnWebBlockCtr::clearRows()
{
    // Row widgets go with the next turn of the event loop: one of them may
    // be handling its own click.
    DwListWidget *list = ui->listWidget;
    for (int i = 0; i < list->count(); ++i) {
        if (QWidget *widget = list->itemWidget(list->item(i))) {
            // Its row is gone: it no longer follows the selection.
            QObject::disconnect(list, nullptr, widget, nullptr);
            QObject::disconnect(list->selectionModel(), nullptr, widget, nullptr);
            widget->hide();
            widget->deleteLater();
        }
    }
    list->clear();
}

// Gives widgets to the rows in view and a few beyond, so a long list costs little until it is
// scrolled. indexAt gives -1 where no row lies. With 100 results, top 10 and bottom 22 cover rows
// 10 to 27; top 95 with nothing at the bottom covers 95 to 99. Eight results that do not fill the
// view cover 0 to 7.
void RnWebBlockCtr::loadVisibleRows()
{
    DwListWidget *list = ui->listWidget;
    const int n = int(m_results.size());
    const int top = list->indexAt(QPoint(0, 0)).row();
    const int bottom = list->indexAt(list->viewport()->rect().bottomRight()).row();
    const bool topValid = top >= 0 && top < n;
    const bool bottomValid = bottom > 0 && bottom < n;
    int first = 0;
    int last = 0;
    if (topValid && !bottomValid) {
        first = top;
        last = top + 20;
        if (last >= n)
            last = n - 1;
    } else if (topValid && bottomValid && top > bottom) {
        first = qMax(bottom - 20, 0);
        last = bottom;
    } else if (topValid && bottomValid) {
        first = top;
        last = bottom + 5;
        if (last > n)
            last = n - 1;
    } else if (bottomValid) {
        first = qMax(bottom - 20, 0);
        last = bottom;
    } else {
        first = 0;
        last = n > 20 ? 20 : n;
    }
    // last may equal n, for example bottom 15 of 20 gives 20, so the loop checks i < n as well.
    for (int i = first; i <= last && i < n; ++i) {
        QListWidgetItem *row = list->item(i);
        // A row keeps its widget once made, so calling this on each scroll step adds nothing
        // twice.
        if (!row || list->itemWidget(row))
            continue;
        auto *widget = new RnWebItemCtr(list, m_results[std::size_t(i)].get(), row, true);
        list->setItemWidget(row, widget);
        connect(widget, &RnWebItemCtr::itemScheduleClickAction, this, &RnWebBlockCtr::itemScheduleClickAction);
        connect(widget, &RnWebItemCtr::itemDeleteClickAction, this, &RnWebBlockCtr::itemDeleteClickAction);
    }
}

void RnWebBlockCtr::ScrollerValueChange(int)
{
    loadVisibleRows();
}

// --- changes of the list ----------------------------------------------------

void RnWebBlockCtr::saveAndAnnounce()
{
    if (!m_preferences)
        return;
    RnChangeNotifier::saveAndNotify(m_preferences);
}

// Used after deletes and imports. With more than kSaveLimit entries nothing is written or
// announced here; at exactly the limit it still is.
void RnWebBlockCtr::saveAndAnnounceUnderSizeRule()
{
    if (m_currentList && m_currentList->countOfItems() <= kSaveLimit)
        saveAndAnnounce();
}

void RnWebBlockCtr::btnActionAdd()
{
    if (!m_currentList)
        return;
    const QString stripped = stripUrlPrefix(ui->textUrl->text());
    if (stripped.isEmpty())
        return;
    const QString text = normalizeUrlList(stripped);
    const QUrl url = urlOf(text);
    // An entry the host could not match (no valid address, or an empty key)
    // is never stored.
    if (text.isEmpty() || !url.isValid() || url.toString().isEmpty()) {
        RnDialogSeam::warning(this, QCoreApplication::translate("General", "Warning"),
                              tr("This is not a valid URL or keyword. Please check it and try again."));
        return;
    }
    auto *item = new KmMonitorItem(url, nullptr);
    // No more than the browsers take in the host's full answer.
    if (!m_currentList->monitorItemWithUrl(url) && !RnAllInfoRoom(m_preferences).take(*item)) {
        delete item;
        RnDialogSeam::warning(this, QCoreApplication::translate("General", "Warning"),
                              RnAllInfoRoom::notAddedText(0, 1));
        return;
    }
    m_currentList->addItem(item);
    resetFilter();
    ui->textUrl->clear();
    saveAndAnnounce();
}

void RnWebBlockCtr::updateAddButton()
{
    if (!m_preferences || !m_currentList)
        return;
    KmPlan *plan = planZero(m_preferences);
    if (plan && plan->webItemsMgrCfg().blockRule() == KmBlockRuleWhite) {
        ui->btnAdd->setEnabled(false);
        return;
    }
    const QString text = ui->textUrl->text();
    // Text that names an entry already listed, looked up without its prefix, leaves Add off.
    ui->btnAdd->setEnabled(!text.isEmpty() && !m_currentList->monitorItemWithUrl(urlOf(stripUrlPrefix(text))));
}

void RnWebBlockCtr::textChanged(const QString &)
{
    updateAddButton();
}

// Block-all is stored as the white block rule. While it is on, the controls that work on the list
// are off and the switch itself stays usable.
void RnWebBlockCtr::updateFace()
{
    KmPlan *plan = planZero(m_preferences);
    const bool blockAll = plan && plan->webItemsMgrCfg().blockRule() == KmBlockRuleWhite;
    ui->btnBlockAllCheck->setIcon(QIcon(blockAll ? QStringLiteral(":/Corvanta/Resource/switchOn1x.png")
                                                 : QStringLiteral(":/Corvanta/Resource/switchOff1x.png")));
    updateAddButton();
    ui->textUrl->setEnabled(!blockAll);
    ui->btnImport->setEnabled(!blockAll);
    ui->btnExport->setEnabled(!blockAll);
    ui->listWidget->setEnabled(!blockAll);
    m_searchBox->setEditEnabled(!blockAll);
}

void RnWebBlockCtr::itemDeleteClickAction(KmMonitorItem *item)
{
    if (!m_currentList || !item)
        return;
    // The clicked row still points at the entry; m_results holds a share of it, so it lives until
    // the new pass clears the rows.
    m_currentList->removeItem(item);
    resetFilter();
    saveAndAnnounceUnderSizeRule();
}

void RnWebBlockCtr::WebItemDeleteClickAction(std::shared_ptr<Brimwold::KmCryptItemGroup>)
{
}

void RnWebBlockCtr::deleteSelectItems()
{
    if (!m_currentList)
        return;
    // The entries are gathered before anything is removed, so one call and one new pass deal with
    // the whole selection.
    std::vector<KmMonitorItem *> entries;
    const QModelIndexList selected = ui->listWidget->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected) {
        const int row = index.row();
        if (row >= 0 && row < int(m_results.size()))
            entries.push_back(m_results[std::size_t(row)].get());
    }
    m_currentList->removeItems(entries);
    resetFilter();
    saveAndAnnounceUnderSizeRule();
}

void RnWebBlockCtr::Clear()
{
    if (!m_currentList)
        return;
    m_currentList->ClearItems();
    resetFilter();
    saveAndAnnounce();
}

void RnWebBlockCtr::RightClickItem(QListWidgetItem *)
{
    // The actions work on the selection, so the clicked item itself is not needed.
    m_contextMenu.popup(QCursor::pos());
}

void RnWebBlockCtr::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        deleteSelectItems();
        return;
    }
    if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier) {
        ui->listWidget->selectAll();
        return;
    }
    // Other keys are left to the parent widget.
    event->ignore();
}

void RnWebBlockCtr::stringChanged(const QString &)
{
    if (m_filter)
        m_filter->SetFiltString(m_searchBox->text().toStdString());
}

// --- schedules and the other buttons ----------------------------------------

void RnWebBlockCtr::itemScheduleClickAction(KmMonitorItem *item)
{
    KmPlan *plan = planZero(m_preferences);
    if (!plan || !item)
        return;
    RnScheduleWndCtr &editor = scheduleWnd();
    // The general schedule goes along because the editor falls back to it while the item does not
    // use its own.
    editor.setScheduleGroup(&plan->regularSchedule());
    editor.setMonitorItem(item);
    editor.showSchedule();
}

void RnWebBlockCtr::WebItemScheduleClickAction(std::shared_ptr<Brimwold::KmCryptItemGroup> group)
{
    if (group)
        itemScheduleClickAction(group->GetMonitorItem().get());
}

void RnWebBlockCtr::btnActionExceptions()
{
    exceptionsWnd()->showExceptions();
}

// --- block all and the adult-site mode --------------------------------------

void RnWebBlockCtr::btnActionBlockAll()
{
    KmPlan *plan = planZero(m_preferences);
    if (!plan)
        return;
    KmMonitorItemsConfig &web = plan->webItemsMgrCfg();
    // The host hears of the switch first; the settings file follows, with
    // no "rules changed" message after it.
    if (web.blockRule() == KmBlockRuleWhite) {
        web.setBlockRule(KmBlockRuleBlack);
        RnChangeNotifier::notify(RnMessageCloseBlockAll);
        IKmLogConfig::Printf("Close Block All");
    } else {
        web.setBlockRule(KmBlockRuleWhite);
        RnChangeNotifier::notify(RnMessageOpenBlockAll);
        IKmLogConfig::Printf("Open Block All");
    }
    m_preferences->savePreferencesToFile(RnProductInfo::configFilePath());
    updateFace();
}

void RnWebBlockCtr::on_btnBlockPorn_clicked()
{
    m_pornMenu.popup(QCursor::pos());
}

void RnWebBlockCtr::setBlockPornType(int mode)
{
    if (!m_preferences)
        return;
    m_preferences->setBlockPornType(mode);
    // The actions are checkable one by one, not as an exclusive group, so the marks are set afresh
    // to leave one on the chosen mode.
    updatePornMenu();
    saveAndAnnounce();
}

void RnWebBlockCtr::updatePornMenu()
{
    if (!m_preferences)
        return;
    const QList<QAction *> actions = m_pornMenu.actions();
    for (int i = 0; i < actions.size(); ++i)
        actions.at(i)->setChecked(i == m_preferences->blockPornType());
}

void RnWebBlockCtr::buildPornMenu()
{
    m_pornMenu.clear();
    // The position is the stored mode, 0, 1 and 2 in this order, which updatePornMenu counts on
    // too.
    const QString texts[] = {tr("Unblock"), tr("Follow Schedule"), tr("Always Block")};
    for (int mode = 0; mode < 3; ++mode) {
        QAction *action = m_pornMenu.addAction(texts[mode]);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, mode] { setBlockPornType(mode); });
    }
    updatePornMenu();
}

void RnWebBlockCtr::checkChangeEnablePorn(int state)
{
    if (!m_preferences)
        return;
    const bool on = state == Qt::Checked;
    // A state that matches the stored one, as when a control is set from the model, must not cause
    // a save.
    if (on == m_preferences->enableBlockPorn())
        return;
    m_preferences->setEnableBlockPorn(on);
    saveAndAnnounce();
}

// --- import -----------------------------------------------------------------

void RnWebBlockCtr::buildImportMenu()
{
    m_importMenu.clear();
    m_importMenu.setFont(QFont(QStringLiteral("Microsoft New Tai Lue"), 10));
    QAction *txt = m_importMenu.addAction(QCoreApplication::translate("QObject", "TXT file"));
    connect(txt, &QAction::triggered, this, &RnWebBlockCtr::importTxtAction);
    for (int i = 0; i < m_categoryNames.size(); ++i) {
        QAction *action = m_importMenu.addAction(RnPopularUrls::translatedCategoryName(m_categoryNames.at(i)));
        // The position goes with the action, because its text is translated and could not be
        // looked up.
        action->setData(i);
        connect(action, &QAction::triggered, this, &RnWebBlockCtr::importMenuAction);
    }
}

void RnWebBlockCtr::btnActionImport()
{
    m_importMenu.popup(QCursor::pos());
}

void RnWebBlockCtr::importMenuAction()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    bool ok = false;
    const int index = action->data().toInt(&ok);
    if (ok && index >= 0 && index < m_categoryNames.size())
        importByCategory(m_categoryNames.at(index));
}

void RnWebBlockCtr::importByCategory(const QString &name)
{
    if (!m_currentList)
        return;
    const QStringList urls = RnPopularUrls::instance().urlsOfCategory(name);
    // The addresses are fetched here on the GUI thread; the worker gets a copy.
    startImport([urls] { return urls; });
}

void RnWebBlockCtr::importTxtAction()
{
    const QString path = RnDialogSeam::getOpenFileName(nullptr, tr("Import Txt"), QString(), QStringLiteral("*.txt"));
    // A cancelled dialog gives an empty path. The list is tested after the dialog, since it may
    // have gone meanwhile.
    if (path.isEmpty() || !m_currentList)
        return;
    // The file is read on the worker.
    startImport([path] { return RnTextUrlFile(path).lines(); });
}

// Runs on the import worker and touches nothing of the page. progress gets one percentage per kept
// entry, counted over all source lines: of four lines with the second blank, three are kept, with
// 0, 50 and 75.
QStringList RnWebBlockCtr::cleanImportLines(const QStringList &lines, std::vector<int> *progress)
{
    QStringList entries;
    const qsizetype n = lines.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QString text = stripUrlPrefix(lines.at(i));
        if (text.isEmpty())
            continue;
        // As for typed entries: blanks, or an address that Qt cannot parse
        // or that gives an empty key, would be a rule the host cannot match.
        const QUrl url = urlOf(text);
        if (text.trimmed().isEmpty() || !url.isValid() || url.toString().isEmpty())
            continue;
        entries << text;
        if (progress)
            progress->push_back(int(i * 100 / n));
    }
    return entries;
}

void RnWebBlockCtr::startImport(std::function<QStringList()> readLines)
{
    if (!m_currentList || m_importRunning)
        return;
    m_importRunning = true;
    // The worker only reads and cleans; every change of the list happens
    // here on the GUI thread, in steps posted through the relay, so the
    // keyboard, the filter's copy, quick add and a configuration import
    // never meet a writer on another thread.
    QPointer<RnWebBlockCtr> page(this);
    const std::uint64_t generation = m_modelGeneration;
    const std::shared_ptr<std::atomic<bool>> alive = m_alive;
    const int batchSize = m_importBatchSize;
    // What still fits into the host's full answer, measured at the first addition.
    struct Fit
    {
        std::optional<RnAllInfoRoom> room;
        int added = 0;
        int notAdded = 0;
    };
    const auto fit = std::make_shared<Fit>();
    m_progress->setTask([page, generation, alive, batchSize, fit, readLines = std::move(readLines)] {
        std::vector<int> progress;
        const QStringList entries = *alive ? cleanImportLines(readLines(), &progress) : QStringList();
        RnBaseFunction *relay = RnBaseFunction::instance();
        for (qsizetype first = 0; first < entries.size() && *alive; first += batchSize) {
            const qsizetype count = qMin<qsizetype>(batchSize, entries.size() - first);
            QStringList batch = entries.mid(first, count);
            std::vector<int> reports(progress.begin() + first, progress.begin() + first + count);
            relay->runInMainThread([page, generation, fit, batch = std::move(batch), reports = std::move(reports)] {
                if (!page || page->m_modelGeneration != generation || !page->m_currentList)
                    return;
                if (!fit->room)
                    fit->room.emplace(page->m_preferences);
                for (qsizetype i = 0; i < batch.size(); ++i) {
                    const QUrl url = urlOf(batch.at(i));
                    if (!page->m_currentList->monitorItemWithUrl(url)) {
                        auto *item = new KmMonitorItem(url, nullptr);
                        if (fit->room->take(*item)) {
                            page->m_currentList->addItem(item);
                            ++fit->added;
                        } else {
                            delete item;
                            ++fit->notAdded;
                        }
                    }
                    page->m_progress->setProgress(reports[std::size_t(i)]);
                }
            });
        }
        if (!*alive)
            return;
        relay->runInMainThread([page, generation, fit] {
            if (!page)
                return;
            page->m_importRunning = false;
            page->m_progress->setOverlayHidden(true);
            // A model bound meanwhile has its own filter and nothing new.
            if (page->m_modelGeneration != generation)
                return;
            page->resetFilter();
            page->updateAddButton();
            page->saveAndAnnounceUnderSizeRule();
            if (fit->notAdded > 0)
                RnDialogSeam::warning(page, QCoreApplication::translate("General", "Warning"),
                                      RnAllInfoRoom::notAddedText(fit->added, fit->notAdded));
        });
    });
    m_progress->setOverlayHidden(false);
}

// --- export -----------------------------------------------------------------

void RnWebBlockCtr::btnActionExport()
{
    const QString path = RnDialogSeam::getSaveFileName(nullptr, tr("Save File"), QStringLiteral("untitle.txt"),
                                                       QStringLiteral("text(*.txt)"));
    if (!path.isEmpty())
        exportToFile(path);
}

bool RnWebBlockCtr::exportToFile(const QString &path)
{
    if (!m_currentList)
        return false;
    QStringList names;
    names.reserve(m_currentList->countOfItems());
    // The whole list is exported, in the map's order, whatever the search field shows.
    for (const auto &entry : *m_currentList->GetItemsMapPtr())
        names << entry.second->name();
    QString error;
    if (RnTextUrlFile::write(path, names, &error))
        return true;
    IKmLogConfig::Printf("web list export failed: %s", error.toUtf8().constData());
    RnDialogSeam::warning(nullptr, QCoreApplication::translate("General", "Warning"),
                          tr("The list could not be saved to this file."));
    return false;
}

// --- look -------------------------------------------------------------------

void RnWebBlockCtr::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Both widgets are made in code and not in the form, so they are placed by hand; the overlay
    // covers the whole page.
    m_searchBox->move(10, height() - 76);
    m_progress->setGeometry(0, 0, width(), height());
}

void RnWebBlockCtr::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else
        QWidget::changeEvent(event);
}

void RnWebBlockCtr::retranslate()
{
    const QList<QAction *> menuActions = m_contextMenu.actions();
    if (menuActions.size() == 2) {
        menuActions.at(0)->setText(tr("Delete"));
        menuActions.at(1)->setText(tr("Clear"));
    }
    ui->btnBlockPorn->setText(tr("Block porn sites") + QStringLiteral(" ▼"));
    ui->labelURL->setText(tr("URL"));
    ui->textUrl->setPlaceholderText(tr("Enter URL or keyword"));
    ui->btnAdd->setText(tr("Add"));
    ui->btnImport->setText(tr("Import..."));
    ui->btnExport->setText(tr("Export"));
    ui->labelBlockAll->setText(tr("Block all websites"));
    ui->btnExceptions->setText(QCoreApplication::translate("QObject", "Exceptions"));
    m_searchBox->setPlaceholderText(tr("Search"));
    // Menu texts are fixed when an action is made, so both menus are built again in the new
    // language.
    buildImportMenu();
    buildPornMenu();

    struct Widths
    {
        const char *language;
        int add, import, exportWidth, exceptions;
    };
    static const Widths table[] = {
        {"Deutsch", 85, 92, 85, 85},  {"Español", 75, 80, 75, 90},   {"Français", 75, 80, 75, 80},
        {"Italiano", 75, 80, 75, 75}, {"Português", 80, 75, 75, 75}, {"日本語", 65, 90, 90, 75},
    };
    Widths widths{"", 75, 75, 75, 75};
    const QString language = RnLanguageMgr::instance()->currentLanguage();
    // Matched by the language's own name, read as UTF-8: Deutsch gives Import 92, and a language
    // not in the table keeps 75 for all four.
    for (const Widths &w : table)
        if (language == QString::fromUtf8(w.language))
            widths = w;
    // A text that does not fit widens its button from the table's width.
    RnTextFit::setFixedWidth(ui->btnAdd, widths.add);
    RnTextFit::setFixedWidth(ui->btnImport, widths.import);
    RnTextFit::setFixedWidth(ui->btnExport, widths.exportWidth);
    RnTextFit::setFixedWidth(ui->btnExceptions, widths.exceptions);
}
