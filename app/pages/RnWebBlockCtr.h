#pragma once

#include "KmDataFilter.h"

#include <QMenu>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class RnWebBlockCtrClass;
}
class KmMonitorItem;
class KmMonitorItemsMgr;
class QListWidgetItem;
class RnExceptionsWndCtr;
class RnPreferences;
class RnProgressCtr;
class RnScheduleWndCtr;
class RnSearchTextCtr;

// The Web Block page: plan 0's blocked addresses and keywords. A background
// filter lists the entries matching the search text; row widgets exist only
// for the rows in and near the visible part of the list. Every change is
// saved and announced to the host.
class RnWebBlockCtr : public QWidget, public KmDataFilterDelegate
{
    Q_OBJECT

public:
    // Entries above which deleting and importing leave saving to a later save.
    static constexpr int kSaveLimit = 2000;

    explicit RnWebBlockCtr(QWidget *parent = nullptr);
    ~RnWebBlockCtr() override;

    void setPreferences(RnPreferences *preferences);
    RnPreferences *preferences() const { return m_preferences; }
    KmMonitorItemsMgr *currentList() const { return m_currentList; }
    // Made when first asked for.
    RnExceptionsWndCtr *exceptionsWnd();
    void resetFilter();
    void setPageHidden(bool hidden);
    void loadVisibleRows();
    void updateAddButton();
    void updatePornMenu();
    // Pause and batch size of the filters made by later setPreferences calls.
    void setFilterPacing(int pauseMs, int batchSize);
    // While set and the page has not been shown yet, a bound model's list is
    // filtered from the first showing of the page on, not at once.
    void setFilterWhenShown(bool wait) { m_filterWhenShown = wait; }
    // Entries of the current filter pass that reached the page.
    int resultCount() const { return int(m_results.size()); }

    QMenu *importMenu() { return &m_importMenu; }
    QMenu *pornMenu() { return &m_pornMenu; }
    void buildImportMenu();
    void buildPornMenu();
    // Writes the current list to a text file, one entry a line; a failure
    // is told to the user and leaves an existing file as it was.
    bool exportToFile(const QString &path);
    // An import runs from the showing of the overlay until its completion
    // has run on the GUI thread.
    bool importRunning() const { return m_importRunning; }
    // Cleaned entries added per step on the GUI thread.
    void setImportBatchSize(int size) { m_importBatchSize = qMax(1, size); }
    // The entries an import adds for the lines: prefixes stripped, lines
    // that give no key left out.
    static QStringList cleanImportLines(const QStringList &lines, std::vector<int> *progress = nullptr);

public slots:
    void btnActionExceptions();
    void btnActionAdd();
    void btnActionBlockAll();
    void btnActionExport();
    void btnActionImport();
    void itemScheduleClickAction(KmMonitorItem *item);
    void WebItemScheduleClickAction(std::shared_ptr<Brimwold::KmCryptItemGroup> group);
    void itemDeleteClickAction(KmMonitorItem *item);
    void WebItemDeleteClickAction(std::shared_ptr<Brimwold::KmCryptItemGroup> group);
    void updateFace();
    void importMenuAction();
    void importTxtAction();
    void stringChanged(const QString &string);
    void RightClickItem(QListWidgetItem *item);
    void Clear();
    void deleteSelectItems();
    void checkChangeEnablePorn(int state);
    void textChanged(const QString &text);
    void ScrollerValueChange(int a);
    void on_btnBlockPorn_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    void KmDataFilterResetData() override;
    void KmDataFilterLoadData(std::vector<std::shared_ptr<Brimwold::KmCryptItemGroup>> groups) override;
    void KmDataFilterLoadItems(std::vector<std::shared_ptr<KmMonitorItem>> items) override;

private:
    void retranslate();
    void startFilter();
    RnScheduleWndCtr &scheduleWnd();
    void saveAndAnnounce();
    void saveAndAnnounceUnderSizeRule();
    void clearRows();
    void importByCategory(const QString &name);
    // Shows the overlay and starts one import: the worker runs readLines
    // and cleans the lines; the entries are added on the GUI thread.
    void startImport(std::function<QStringList()> readLines);
    void setBlockPornType(int mode);
    // The posted delivery belongs to the filter's newest pass.
    bool current(std::uint64_t pass) const;

    Ui::RnWebBlockCtrClass *ui;
    RnExceptionsWndCtr *m_exceptions = nullptr;
    RnPreferences *m_preferences = nullptr;
    KmMonitorItemsMgr *m_currentList = nullptr;
    std::unique_ptr<RnScheduleWndCtr> m_scheduleWnd;
    QStringList m_categoryNames;
    QMenu m_importMenu;
    RnSearchTextCtr *m_searchBox = nullptr;
    RnProgressCtr *m_progress = nullptr;
    std::shared_ptr<Brimwold::KmDataFilter> m_filter;
    QMenu m_contextMenu;
    QMenu m_pornMenu;
    std::vector<std::shared_ptr<KmMonitorItem>> m_results;
    int m_filterPauseMs = 1000;
    int m_filterBatchSize = 20;
    bool m_filterWhenShown = false;
    bool m_filterPending = false;
    // Grows with each model bound: additions of an import of an older
    // model are dropped.
    std::uint64_t m_modelGeneration = 0;
    bool m_importRunning = false;
    int m_importBatchSize = 500;
    // Cleared when the page goes: a running worker stops posting.
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);

    friend class TestWebBlockPage;
};
