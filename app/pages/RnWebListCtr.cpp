#include "RnWebListCtr.h"
#include "ui_RnWebListCtr.h"

#include "KmMonitorItem.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "RnAllInfoWriter.h"
#include "RnBaseFunction.h"
#include "RnChangeNotifier.h"
#include "RnDialogSeam.h"
#include "RnLanguageMgr.h"
#include "RnPopularUrls.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnProgressCtr.h"
#include "RnRunnable.h"
#include "RnScheduleWndCtr.h"
#include "RnSearchTextCtr.h"
#include "RnTextFit.h"
#include "RnTextUrlFile.h"
#include "RnWebItemCtr.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QThreadPool>

namespace {
const QSize kRowSize(100, 30);
// Rows given a widget above and below the visible ones.
const int kRowsAround = 5;
// Rows given a widget while the list has not been laid out yet.
const int kFirstRows = 21;

QUrl urlOf(const QString &text)
{
    return QUrl(text, QUrl::TolerantMode);
}

// An address the lists can key: one that gives no key is never stored.
bool givesKey(const QUrl &url)
{
    return url.isValid() && !url.toString().isEmpty();
}

bool listHas(const KmMonitorItemsMgr *list, const QUrl &url)
{
    return list && list->monitorItemWithUrl(url);
}
} // namespace

// Shared by the editor and its import's worker. owner is read and cleared on
// the GUI thread only; the worker looks at cancelled alone.
struct RnWebListCtr::ImportState
{
    RnWebListCtr *owner = nullptr;
    // Atomic because dropImport sets it on the GUI thread while the worker polls it between lines.
    std::atomic<bool> cancelled{false};
};

RnWebListCtr::RnWebListCtr(QWidget *parent)
    : QWidget(parent), ui(new Ui::RnWebListCtrClass), m_scheduleWnd(std::make_unique<RnScheduleWndCtr>()),
      m_searchBox(new RnSearchTextCtr(this)), m_progress(new RnProgressCtr(this))
{
    ui->setupUi(this);
    connect(ui->btnAdd, &QPushButton::clicked, this, &RnWebListCtr::btnActionAdd);
    connect(ui->btnExport, &QPushButton::clicked, this, &RnWebListCtr::btnActionExport);
    connect(ui->btnImport, &QPushButton::clicked, this, &RnWebListCtr::btnActionImport);
    ui->textUrl->setPlaceholderText(QStringLiteral("Enter URL or keyword"));
    ui->listWidget->setAlternatingRowColors(true);
    ui->listWidget->setFocusPolicy(Qt::NoFocus);

    m_searchBox->setParent(this);
    m_progress->setParent(this);
    m_progress->setWindowFlags(Qt::Widget);
    m_progress->setOverlayHidden(true);
    m_searchBox->raise();
    m_progress->raise();
    connect(m_searchBox, &RnSearchTextCtr::stringChanged, this, &RnWebListCtr::stringChanged);
    connect(ui->textUrl, &QLineEdit::textChanged, this, &RnWebListCtr::textChanged);
    // Rows that come into view get their widgets.
    QScrollBar *bar = ui->listWidget->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &RnWebListCtr::loadVisibleRows);
    connect(bar, &QScrollBar::rangeChanged, this, &RnWebListCtr::loadVisibleRows);
    ui->listWidget->viewport()->installEventFilter(this);
    updateAddButton();
    // The search placeholder and the menus are there from the start.
    retranslate();
}

RnWebListCtr::~RnWebListCtr()
{
    // The import goes first: calls already posted for it then find owner null and leave the page
    // alone, and the overlay that dropImport hides still exists.
    dropImport();
    clearRows();
    delete ui;
}

void RnWebListCtr::setCategories(const QStringList &names)
{
    m_categoryNames = names;
    buildImportMenu();
}

void RnWebListCtr::setPreferences(RnPreferences *preferences)
{
    m_preferences = preferences;
}

void RnWebListCtr::setItemsMgr(KmMonitorItemsMgr *list)
{
    // Entries read for the old list do not go into the new one.
    if (list != m_ownList)
        dropImport();
    // Without this, the destruction of a list bound earlier would still empty the rows of the new
    // one.
    disconnect(m_ownGone);
    m_ownList = list;
    if (list)
        m_ownGone = connect(list, &QObject::destroyed, this, [this] {
            // m_shown and the row widgets hold plain pointers to entries of this list, so both are
            // emptied when it is destroyed.
            dropImport();
            clearRows();
            m_shown.clear();
        });
    refreshList();
    updateAddButton();
}

void RnWebListCtr::setOtherItemsMgr(KmMonitorItemsMgr *list)
{
    m_otherList = list;
    updateAddButton();
}

void RnWebListCtr::clearRows()
{
    // A row widget may be handling its own click: it goes with the next turn
    // of the event loop.
    QListWidget *list = ui->listWidget;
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

void RnWebListCtr::refreshList()
{
    m_shown.clear();
    if (m_ownList) {
        const QString search = m_searchBox->text();
        for (KmMonitorItem *item : m_ownList->items())
            if (search.isEmpty() || item->name().contains(search, Qt::CaseSensitive))
                m_shown << item;
    }
    clearRows();
    QListWidget *list = ui->listWidget;
    list->setUpdatesEnabled(false);
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        auto *row = new QListWidgetItem;
        row->setSizeHint(kRowSize);
        list->addItem(row);
    }
    list->setUpdatesEnabled(true);
    loadVisibleRows();
}

void RnWebListCtr::loadVisibleRows()
{
    QListWidget *list = ui->listWidget;
    const int n = int(qMin<qsizetype>(m_shown.size(), list->count()));
    if (n == 0)
        return;
    const int top = list->indexAt(QPoint(0, 0)).row();
    const int bottom = list->indexAt(list->viewport()->rect().bottomLeft()).row();
    const int first = top >= 0 ? qMax(0, top - kRowsAround) : 0;
    const int last = qMin(n - 1, bottom >= 0 ? bottom + kRowsAround : first + kFirstRows - 1);
    for (int i = first; i <= last; ++i) {
        QListWidgetItem *row = list->item(i);
        if (!row || list->itemWidget(row))
            continue;
        auto *widget = new RnWebItemCtr(list, m_shown.at(i), row, false);
        list->setItemWidget(row, widget);
        connect(widget, &RnWebItemCtr::itemScheduleClickAction, this, &RnWebListCtr::itemScheduleClickAction);
        connect(widget, &RnWebItemCtr::itemDeleteClickAction, this, &RnWebListCtr::itemDeleteClickAction);
    }
}

bool RnWebListCtr::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->listWidget->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        loadVisibleRows();
    return QWidget::eventFilter(watched, event);
}

void RnWebListCtr::updateAddButton()
{
    const QString text = ui->textUrl->text();
    const QUrl url = urlOf(stripUrlPrefix(text));
    // Emptiness is judged on the typed text, the lookups on the stripped one, which is the form
    // btnActionAdd stores. A list that is not bound counts as not holding the address.
    ui->btnAdd->setEnabled(!text.isEmpty() && !listHas(m_ownList, url) && !listHas(m_otherList, url));
}

void RnWebListCtr::textChanged(const QString &)
{
    updateAddButton();
}

void RnWebListCtr::stringChanged(const QString &)
{
    refreshList();
}

void RnWebListCtr::saveAndAnnounce()
{
    if (!m_preferences)
        return;
    RnChangeNotifier::saveAndNotify(m_preferences);
}

// --- changes by hand ----------------------------------------------------------

void RnWebListCtr::btnActionAdd()
{
    if (!m_ownList)
        return;
    const QString text = stripUrlPrefix(ui->textUrl->text());
    if (text.isEmpty())
        return;
    const QUrl url = urlOf(text);
    if (!givesKey(url)) {
        RnDialogSeam::warning(this, QCoreApplication::translate("General", "Warning"),
                              QCoreApplication::translate(
                                  "RnWebBlockCtr", "This is not a valid URL or keyword. Please check it and try again."));
        return;
    }
    // Neither list takes what the other one holds.
    if (listHas(m_ownList, url) || listHas(m_otherList, url))
        return;
    auto *item = new KmMonitorItem(url, nullptr);
    // No more than the browsers take in the host's full answer.
    if (!RnAllInfoRoom(m_preferences).take(*item)) {
        delete item;
        RnDialogSeam::warning(this, QCoreApplication::translate("General", "Warning"),
                              RnAllInfoRoom::notAddedText(0, 1));
        return;
    }
    m_ownList->addItem(item);
    refreshList();
    ui->textUrl->clear();
    saveAndAnnounce();
}

void RnWebListCtr::itemDeleteClickAction(KmMonitorItem *item)
{
    if (!m_ownList || !item)
        return;
    // Removing deletes the entry: item must not be used after this, and refreshList has to follow
    // to drop the pointers kept in m_shown and the rows.
    m_ownList->removeItem(item);
    refreshList();
    saveAndAnnounce();
}

void RnWebListCtr::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        if (m_ownList) {
            // Entries first: removing one deletes it, not the others. Row i
            // shows entry i, with or without its widget.
            std::vector<KmMonitorItem *> entries;
            for (const QModelIndex &index : ui->listWidget->selectionModel()->selectedIndexes())
                if (index.row() >= 0 && index.row() < m_shown.size())
                    entries.push_back(m_shown.at(index.row()));
            m_ownList->removeItems(entries);
        }
        refreshList();
        saveAndAnnounce();
        return;
    }
    if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier) {
        ui->listWidget->selectAll();
        return;
    }
    event->ignore();
}

void RnWebListCtr::itemScheduleClickAction(KmMonitorItem *item)
{
    KmPlan *plan = m_preferences ? m_preferences->planManager()->planAtIndex(0) : nullptr;
    if (!plan || !item)
        return;
    // The entry is shown together with plan 0's regular schedule, so without preferences or a plan
    // 0 the window does not open.
    m_scheduleWnd->setScheduleGroup(&plan->regularSchedule());
    m_scheduleWnd->setMonitorItem(item);
    m_scheduleWnd->showSchedule();
}

// --- import and export ----------------------------------------------------------

void RnWebListCtr::btnActionImport()
{
    m_importMenu.popup(QCursor::pos());
}

void RnWebListCtr::buildImportMenu()
{
    // The menu is built again for new categories and after a language change; clearing it first
    // keeps the earlier actions from appearing twice.
    m_importMenu.clear();
    m_importMenu.setFont(QFont(QStringLiteral("Microsoft New Tai Lue"), 10));
    m_importMenu.addAction(QCoreApplication::translate("QObject", "TXT file"), this, &RnWebListCtr::importTxtAction);
    for (int i = 0; i < m_categoryNames.size(); ++i) {
        QAction *action = m_importMenu.addAction(RnPopularUrls::translatedCategoryName(m_categoryNames.at(i)), this,
                                                 &RnWebListCtr::importMenuAction);
        // The index, not the translated caption, leads importMenuAction back to the category name,
        // so the menu must be rebuilt whenever m_categoryNames changes.
        action->setData(i);
    }
}

void RnWebListCtr::importMenuAction()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const int index = action->data().toInt();
    if (index >= 0 && index < m_categoryNames.size())
        importCategory(m_categoryNames.at(index));
}

void RnWebListCtr::importTxtAction()
{
    const QString path = RnDialogSeam::getOpenFileName(nullptr, tr("Import Txt"), QString(), QStringLiteral("*.txt"));
    if (!path.isEmpty())
        importTextFile(path);
}

void RnWebListCtr::importCategory(const QString &name)
{
    if (!m_ownList)
        return;
    const QStringList urls = RnPopularUrls::instance().urlsOfCategory(name);
    startImport([urls] { return urls; });
}

void RnWebListCtr::importTextFile(const QString &path)
{
    if (!m_ownList)
        return;
    // Only the path is captured: the file is read on the worker thread, and a large one does not
    // block the window.
    startImport([path] { return RnTextUrlFile(path).lines(); });
}

void RnWebListCtr::startImport(std::function<QStringList()> read)
{
    // One import at a time; the overlay covers the buttons meanwhile.
    if (!m_ownList || m_importRunning)
        return;
    const std::uint64_t id = ++m_importId;
    m_importRunning = true;
    m_importRoom.reset();
    m_importAdded = 0;
    m_importNotAdded = 0;
    auto state = std::make_shared<ImportState>();
    state->owner = this;
    m_importState = state;
    // The job starts here, once; showing the overlay starts nothing.
    m_progress->setTask({});
    m_progress->setOverlayHidden(false);

    auto *job = new RnRunnable([state, id, read = std::move(read)] {
        const QStringList lines = read();
        const int total = int(lines.size());
        QStringList batch;
        int last = 0;
        auto post = [&] {
            RnBaseFunction::instance()->runInMainThread([state, id, batch, last, total] {
                if (state->owner)
                    state->owner->addImportBatch(id, batch, last, total);
            });
            batch.clear();
        };
        for (int i = 0; i < total && !state->cancelled; ++i) {
            const QString text = stripUrlPrefix(lines.at(i));
            if (text.isEmpty() || !givesKey(urlOf(text)))
                continue;
            batch << text;
            last = i;
            if (batch.size() >= kImportBatch)
                post();
        }
        if (!batch.isEmpty())
            post();
        RnBaseFunction::instance()->runInMainThread([state, id] {
            if (state->owner)
                state->owner->finishImport(id);
        });
    });
    QThreadPool::globalInstance()->start(job);
}

void RnWebListCtr::addImportBatch(std::uint64_t id, const QStringList &entries, int last, int total)
{
    if (id != m_importId || !m_importRunning || !m_ownList)
        return;
    if (!m_importRoom)
        m_importRoom.emplace(m_preferences);
    for (const QString &text : entries) {
        const QUrl url = urlOf(text);
        if (listHas(m_ownList, url) || listHas(m_otherList, url))
            continue;
        auto *item = new KmMonitorItem(url, nullptr);
        if (m_importRoom->take(*item)) {
            m_ownList->addItem(item);
            ++m_importAdded;
        } else {
            delete item;
            ++m_importNotAdded;
        }
    }
    if (total > 0)
        m_progress->setProgress(last * 100 / total);
}

void RnWebListCtr::finishImport(std::uint64_t id)
{
    if (id != m_importId || !m_importRunning)
        return;
    m_importRunning = false;
    m_importState.reset();
    m_progress->setOverlayHidden(true);
    refreshList();
    updateAddButton();
    saveAndAnnounce();
    if (m_importNotAdded > 0)
        RnDialogSeam::warning(this, QCoreApplication::translate("General", "Warning"),
                              RnAllInfoRoom::notAddedText(m_importAdded, m_importNotAdded));
    emit importFinished();
}

void RnWebListCtr::dropImport()
{
    if (m_importState) {
        m_importState->cancelled = true;
        m_importState->owner = nullptr;
        m_importState.reset();
    }
    if (!m_importRunning)
        return;
    m_importRunning = false;
    // Calls posted under the old id stay invalid even if a new import starts before they run:
    // dropping import 4 moves the id to 5, and the next start takes 6.
    ++m_importId;
    m_progress->setOverlayHidden(true);
    emit importFinished();
}

void RnWebListCtr::btnActionExport()
{
    const QString path = RnDialogSeam::getSaveFileName(nullptr, tr("Save File"), QStringLiteral("untitle.txt"),
                                                       QStringLiteral("text(*.txt)"));
    if (path.isEmpty() || !m_ownList)
        return;
    if (!exportToFile(path))
        RnDialogSeam::warning(nullptr, QCoreApplication::translate("General", "Warning"),
                              tr("The list could not be saved to this file."));
}

bool RnWebListCtr::exportToFile(const QString &path)
{
    QStringList names;
    if (m_ownList) {
        names.reserve(m_ownList->countOfItems());
        for (const auto &entry : *m_ownList->GetItemsMapPtr())
            names << entry.second->name();
    }
    return RnTextUrlFile::write(path, names);
}

// --- look -------------------------------------------------------------------------

void RnWebListCtr::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(contentsRect(), QColor(249, 249, 249));
}

void RnWebListCtr::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Three pixels from the left edge and two above the bottom: a page height of 400 and a box
    // height of 24 give y = 374.
    m_searchBox->move(3, height() - m_searchBox->height() - 2);
    // The overlay follows the full size of the page, as it is what keeps the buttons from being
    // clicked during an import.
    m_progress->setGeometry(rect());
}

void RnWebListCtr::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else
        QWidget::changeEvent(event);
}

void RnWebListCtr::retranslate()
{
    ui->labelURL->setText(tr("URL"));
    ui->textUrl->setPlaceholderText(tr("Enter URL or keyword"));
    ui->btnAdd->setText(tr("Add"));
    ui->btnImport->setText(tr("Import..."));
    ui->btnExport->setText(tr("Export"));
    m_searchBox->setPlaceholderText(tr("Search"));
    buildImportMenu();

    struct Widths
    {
        const char *language;
        int add, import, exportWidth;
    };
    static const Widths table[] = {
        {"Deutsch", 85, 92, 85},  {"Español", 75, 80, 75},   {"Français", 75, 80, 75},
        {"Italiano", 75, 80, 75}, {"Português", 80, 75, 75}, {"日本語", 65, 90, 90},
    };
    // These widths hold for a language the table does not name; a match replaces all three, so
    // "Deutsch" gives 85, 92 and 85.
    Widths widths{"", 75, 75, 75};
    const QString language = RnLanguageMgr::instance()->currentLanguage();
    for (const Widths &w : table)
        if (language == QString::fromUtf8(w.language))
            widths = w;
    // A text that does not fit widens its button from the table's width.
    RnTextFit::setFixedWidth(ui->btnAdd, widths.add);
    RnTextFit::setFixedWidth(ui->btnImport, widths.import);
    RnTextFit::setFixedWidth(ui->btnExport, widths.exportWidth);
}
