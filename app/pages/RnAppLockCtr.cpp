#include "RnAppLockCtr.h"

#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmProgramFiles.h"
#include "RnAppListItem.h"
#include "RnChangeNotifier.h"
#include "RnDialogSeam.h"
#include "RnPreferences.h"

#include "ui_RnAppLockCtr.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

RnAppLockCtr::RnAppLockCtr(QWidget *parent) : QWidget(parent), ui(new Ui::RnAppLockCtrClass)
{
    ui->setupUi(this);
    // The view may ask for its content before any preferences are set; numberOfItems() then
    // answers 0.
    ui->listView->setDataSource(this);
    setAcceptDrops(true);
    connect(ui->listView, &RnListView::deleteKeyAction, this, &RnAppLockCtr::deleteSelectItemAction);
    connect(ui->listView, &RnListView::addButtonAction, this, &RnAppLockCtr::addButtonClickAction);
}

RnAppLockCtr::~RnAppLockCtr()
{
    delete ui;
}

RnScheduleWndCtr &RnAppLockCtr::scheduleWindow()
{
    if (!m_scheduleWindow)
        m_scheduleWindow = std::make_unique<RnScheduleWndCtr>();
    return *m_scheduleWindow;
}

RnListView *RnAppLockCtr::listView() const
{
    return ui->listView;
}

void RnAppLockCtr::setPreferences(RnPreferences *preferences)
{
    m_preferences = preferences;
    m_itemsMgr = nullptr;
    m_programsList = nullptr;
    if (preferences)
        if (KmPlan *plan = preferences->planManager()->planAtIndex(0))
            m_itemsMgr = plan->appItemsMgrCfg().currentItemsMgr();
    ui->listView->clearSelection();
    ui->listView->reloadData();
}

const std::vector<KmMonitorItem *> &RnAppLockCtr::programs()
{
    if (!m_itemsMgr) {
        m_programs.clear();
        m_programsList = nullptr;
        return m_programs;
    }
    if (m_programsList != m_itemsMgr || m_programsRevision != m_itemsMgr->revision()) {
        m_programs.clear();
        m_programs.reserve(std::size_t(m_itemsMgr->countOfItems()));
        for (const auto &entry : *m_itemsMgr->GetItemsMapPtr())
            m_programs.push_back(entry.second.get());
        m_programsList = m_itemsMgr;
        m_programsRevision = m_itemsMgr->revision();
    }
    return m_programs;
}

int RnAppLockCtr::numberOfItems(RnListView *)
{
    if (!m_itemsMgr)
        return 0;
    const int n = int(programs().size());
    return n <= 0 ? 0 : n + 1;
}

KmItem *RnAppLockCtr::itemAtIndex(int index, RnListView *)
{
    const std::vector<KmMonitorItem *> &list = programs();
    if (index >= 0 && index < int(list.size()))
        return list[std::size_t(index)];
    return &m_addTileMarker;
}

RnListViewItem *RnAppLockCtr::createItemView(RnListView *)
{
    // All three signals are connected on each tile, because a tile can show a program or the add
    // button depending on the item it is given.
    auto *tile = new RnAppListItem;
    connect(tile, &RnAppListItem::addButtonClick, this, &RnAppLockCtr::addButtonClickAction);
    connect(tile, &RnAppListItem::deleteItem, this, &RnAppLockCtr::deleteButtonClickAction);
    connect(tile, &RnAppListItem::schuledSetItem, this, &RnAppLockCtr::schuledButtonClickAction);
    return tile;
}

bool RnAppLockCtr::addMonitorItem(const QUrl &url, const std::optional<QString> &name)
{
    if (!m_itemsMgr)
        return false;
    // The count tells whether the manager took the item: 5 before and 5 after means it was
    // refused.
    const int before = m_itemsMgr->countOfItems();
    m_itemsMgr->addItem(new KmMonitorItem(url, name ? &*name : nullptr));
    return m_itemsMgr->countOfItems() != before;
}

bool RnAppLockCtr::isExeFile(const QString &path)
{
    return KmPlatform::isProgramFile(path);
}

bool RnAppLockCtr::hasExeUrl(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls)
        if (isExeFile(resolveProgram(url).path))
            return true;
    return false;
}

RnAppLockCtr::Program RnAppLockCtr::resolveProgram(const QUrl &url)
{
    Program program;
    if (!url.isLocalFile())
        return program;
    const QString file = url.toLocalFile();
    const QFileInfo info(file);
    if (!info.exists())
        return program;
    // Stored as the process list shows the running file: links resolved.
    const QString target = KmPlatform::canonicalProgramPath(file);
    if (info.isSymLink())
        program.name = info.baseName();
    if (KmPlatform::isDesktopEntryFile(target)) {
        KmPlatform::DesktopEntry entry;
        bool refused = false;
        if (!KmPlatform::readDesktopEntry(target, entry, &refused)) {
            Program none;
            none.refusedLauncher = refused;
            return none;
        }
        program.path = entry.program;
        program.name = entry.name.isEmpty() ? info.baseName() : entry.name;
        return program;
    }
    program.path = target;
    return program;
}

bool RnAppLockCtr::addProgram(const QUrl &url, QStringList &whyNot)
{
    const Program program = resolveProgram(url);
    const QString fileName = QFileInfo(url.toLocalFile()).fileName();
    if (program.refusedLauncher) {
        whyNot << tr("%1 starts other programs (a shell, a sandbox, an interpreter or an opener). Locking it would "
                     "lock everything it starts, so it is not added.")
                      .arg(fileName);
        return false;
    }
    if (program.path.isEmpty() || !isExeFile(program.path))
        return false;
    if (addMonitorItem(QUrl::fromLocalFile(program.path), program.name))
        return true;
    if (m_itemsMgr)
        whyNot
            << tr("%1 is already in the list.").arg(program.name ? *program.name : QFileInfo(program.path).fileName());
    return false;
}

void RnAppLockCtr::tellWhyNotAdded(const QStringList &whyNot)
{
    if (whyNot.isEmpty())
        return;
    RnDialogSeam::information(this, QStringLiteral("Varnel Corvanta"), whyNot.join(QLatin1Char('\n')));
}

void RnAppLockCtr::saveAndNotify()
{
    // Every change of the list is stored and announced at once.
    RnChangeNotifier::saveAndNotify();
}

void RnAppLockCtr::addButtonClickAction()
{
    if (!m_itemsMgr)
        return;
    static QString lastPath;
    if (lastPath.isEmpty())
        lastPath = KmPlatform::desktopFolder();
    const QString filter = tr("Programs and launchers") + QStringLiteral(" (")
                           + KmPlatform::programFilePatterns().join(QLatin1Char(' ')) + QStringLiteral(");;")
                           + tr("All files") + QStringLiteral(" (*)");
    const QString chosen =
        RnDialogSeam::getOpenFileName(nullptr, QStringLiteral("Varnel Corvanta"), lastPath, filter);
    if (chosen.isEmpty())
        return;
    lastPath = chosen;
    QStringList whyNot;
    const bool added = addProgram(QUrl::fromLocalFile(chosen), whyNot);
    ui->listView->reloadData();
    if (added)
        saveAndNotify();
    tellWhyNotAdded(whyNot);
}

void RnAppLockCtr::deleteButtonClickAction(KmMonitorItem *item)
{
    if (!item || !m_itemsMgr)
        return;
    // Selection and index are read before the removal, while both still refer to the old order.
    const QList<int> selection = ui->listView->selectedIndexes();
    const int a = m_itemsMgr->indexOfItem(item);
    if (a < 0)
        return;
    ui->listView->clearSelection();
    m_itemsMgr->removeItem(item);
    ui->listView->reloadData();
    for (int b : selection) {
        if (b == a)
            continue;
        // Entries after the removed one move up by one. With 1, 3 and 4 selected and 3 deleted, 1
        // stays, 3 is skipped and 4 becomes 3. The selection was cleared above, so each toggle
        // selects.
        ui->listView->toggleSelection(b > a ? b - 1 : b);
    }
    saveAndNotify();
}

void RnAppLockCtr::deleteSelectItemAction()
{
    if (!m_itemsMgr)
        return;
    const QList<int> selection = ui->listView->selectedIndexes();
    ui->listView->clearSelection();
    const std::vector<KmMonitorItem *> &list = programs();
    std::vector<KmMonitorItem *> doomed;
    for (int index : selection)
        if (index >= 0 && index < int(list.size()))
            doomed.push_back(list[std::size_t(index)]);
    m_itemsMgr->removeItems(doomed);
    ui->listView->reloadData();
    if (!doomed.empty())
        saveAndNotify();
}

void RnAppLockCtr::schuledButtonClickAction(KmMonitorItem *item)
{
    if (!item || !m_preferences)
        return;
    KmPlan *plan = m_preferences->planManager()->planAtIndex(0);
    if (!plan)
        return;
    RnScheduleWndCtr &editor = scheduleWindow();
    // One editor serves all programs, so group and item are set anew before each showing.
    editor.setScheduleGroup(&plan->regularSchedule());
    editor.setMonitorItem(item);
    editor.showSchedule();
}

void RnAppLockCtr::dragEnterEvent(QDragEnterEvent *event)
{
    // A refused launcher is taken too, so the drop can tell why it is not added.
    const auto refused = [](const QList<QUrl> &urls) {
        for (const QUrl &url : urls)
            if (resolveProgram(url).refusedLauncher)
                return true;
        return false;
    };
    if (event->mimeData()->hasUrls() && (hasExeUrl(event->mimeData()->urls()) || refused(event->mimeData()->urls()))) {
        event->setDropAction(Qt::LinkAction);
        event->accept();
    }
}

void RnAppLockCtr::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls())
        return;
    bool added = false;
    QStringList whyNot;
    for (const QUrl &url : event->mimeData()->urls())
        added = addProgram(url, whyNot) || added;
    ui->listView->reloadData();
    if (added)
        saveAndNotify();
    event->acceptProposedAction();
    tellWhyNotAdded(whyNot);
}
