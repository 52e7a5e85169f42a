#pragma once

#include "KmDataFilter.h"

#include <QMenu>
#include <QWidget>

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
    RnExceptionsWndCtr *exceptionsWnd() const { return m_exceptions; }
    void resetFilter();
    void setPageHidden(bool hidden);
    void loadVisibleRows();
    void updateAddButton();
    void updatePornMenu();
    // Pause and batch size of the filters made by later setPreferences calls.
    void setFilterPacing(int pauseMs, int batchSize);
    // Entries of the current filter pass that reached the page.
    int resultCount() const { return int(m_results.size()); }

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

    void KmDataFilterResetData() override;
    void KmDataFilterLoadData(std::vector<std::shared_ptr<Brimwold::KmCryptItemGroup>> groups) override;
    void KmDataFilterLoadItems(std::vector<std::shared_ptr<KmMonitorItem>> items) override;

private:
    void retranslate();
    void saveAndAnnounce();
    void saveAndAnnounceUnderSizeRule();
    void clearRows();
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

    friend class TestWebBlockPage;
};
