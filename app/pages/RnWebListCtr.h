#pragma once

#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class RnWebListCtrClass;
}
class KmMonitorItem;
#include "KmMonitorItemsMgr.h"
#include "RnAllInfoWriter.h"
class RnPreferences;
class RnProgressCtr;
class RnScheduleWndCtr;
class RnSearchTextCtr;

// The editor of one exception list of plan 0. It lists its entries itself,
// all at once, filtered by a case-sensitive search; row widgets exist only
// for the rows in and near the visible part of the list. It refuses an address
// that is already in its own list or in the other exception list. Every
// change is saved and announced at once.
//
// Imports read and clean their lines on a worker; the entries are added on
// the GUI thread in batches, so the lists are only ever touched there. An
// import whose list was replaced meanwhile is dropped.
class RnWebListCtr : public QWidget
{
    Q_OBJECT

public:
    // Cleaned entries handed to the GUI thread at a time.
    static constexpr int kImportBatch = 500;

    explicit RnWebListCtr(QWidget *parent = nullptr);
    ~RnWebListCtr() override;

    void setCategories(const QStringList &names);
    void setPreferences(RnPreferences *preferences);
    void setItemsMgr(KmMonitorItemsMgr *list);
    void setOtherItemsMgr(KmMonitorItemsMgr *list);
    KmMonitorItemsMgr *itemsMgr() const { return m_ownList; }
    KmMonitorItemsMgr *otherItemsMgr() const { return m_otherList; }

    void refreshList();
    // Gives the rows in and near the visible part of the list their widgets.
    void loadVisibleRows();
    void updateAddButton();
    void buildImportMenu();
    // Writes the own list, one name and "\n" per entry, UTF-8, whole or not
    // at all; false when the file could not be written.
    bool exportToFile(const QString &path);
    // Starts the import of a category's addresses, or of a text file's lines.
    void importCategory(const QString &name);
    void importTextFile(const QString &path);
    bool importRunning() const { return m_importRunning; }

public slots:
    void btnActionAdd();
    void btnActionExport();
    void btnActionImport();
    void itemScheduleClickAction(KmMonitorItem *item);
    void itemDeleteClickAction(KmMonitorItem *item);
    void importMenuAction();
    void importTxtAction();
    void textChanged(const QString &text);
    void stringChanged(const QString &string);

signals:
    // An import has added its entries (or was dropped).
    void importFinished();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct ImportState;

    void retranslate();
    void saveAndAnnounce();
    void clearRows();
    // read runs on the worker and gives the raw lines.
    void startImport(std::function<QStringList()> read);
    void addImportBatch(std::uint64_t id, const QStringList &entries, int last, int total);
    void finishImport(std::uint64_t id);
    void dropImport();

    Ui::RnWebListCtrClass *ui;
    RnPreferences *m_preferences = nullptr;
    // Both belong to the settings model: a list freed with its model reads
    // as null here.
    QPointer<KmMonitorItemsMgr> m_ownList;
    QPointer<KmMonitorItemsMgr> m_otherList;
    std::unique_ptr<RnScheduleWndCtr> m_scheduleWnd;
    QStringList m_categoryNames;
    QMenu m_importMenu;
    RnSearchTextCtr *m_searchBox = nullptr;
    QList<KmMonitorItem *> m_shown;
    RnProgressCtr *m_progress = nullptr;

    QMetaObject::Connection m_ownGone;
    std::uint64_t m_importId = 0;
    bool m_importRunning = false;
    // What still fits into the host's full answer while an import adds.
    std::optional<RnAllInfoRoom> m_importRoom;
    int m_importAdded = 0;
    int m_importNotAdded = 0;
    std::shared_ptr<ImportState> m_importState;

    friend class TestExceptionLists;
};
