#pragma once

#include "KmItem.h"
#include "KmMonitorItemsMgr.h"
#include "RnListView.h"
#include "RnScheduleWndCtr.h"

#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class RnAppLockCtrClass;
}
class KmMonitorItem;
class RnPreferences;

// The App Lock page: the locked programs of plan 0 as tiles, followed by an
// add tile. Programs come in through the file dialog or by dropping files;
// every add and delete is saved and announced at once.
class RnAppLockCtr : public QWidget, public RnListViewDataSource
{
    Q_OBJECT
public:
    explicit RnAppLockCtr(QWidget *parent = nullptr);
    ~RnAppLockCtr() override;

    void setPreferences(RnPreferences *preferences);
    RnPreferences *preferences() const { return m_preferences; }
    RnListView *listView() const;
    // Made when first asked for.
    RnScheduleWndCtr &scheduleWindow();

    int numberOfItems(RnListView *view) override;
    KmItem *itemAtIndex(int index, RnListView *view) override;
    RnListViewItem *createItemView(RnListView *view) override;

    // Adds the program the URL names under the name (none: its file name);
    // false when the list holds it already.
    bool addMonitorItem(const QUrl &url, const std::optional<QString> &name = std::nullopt);

    static bool isExeFile(const QString &path);
    static bool hasExeUrl(const QList<QUrl> &urls);

    // What a chosen or dropped file locks: the program path (empty when it is
    // none) and the name it is listed under (none: the program's file name).
    struct Program
    {
        QString path;
        std::optional<QString> name;
        // A launcher of other programs, which is not locked (a desktop
        // entry that starts a shell, a sandbox, an interpreter, an opener).
        bool refusedLauncher = false;
    };
    static Program resolveProgram(const QUrl &url);

public slots:
    void addButtonClickAction();
    void deleteButtonClickAction(KmMonitorItem *item);
    void schuledButtonClickAction(KmMonitorItem *item);
    void deleteSelectItemAction();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // Adds what the URL names; a file that is a refused launcher or a
    // program listed already adds the reason to whyNot.
    bool addProgram(const QUrl &url, QStringList &whyNot);
    // One box with the reasons, when there are any.
    void tellWhyNotAdded(const QStringList &whyNot);
    void saveAndNotify();
    // The programs in list order, read again only after the list changed:
    // the grid asks for them one index at a time.
    const std::vector<KmMonitorItem *> &programs();

    std::unique_ptr<RnScheduleWndCtr> m_scheduleWindow;
    Ui::RnAppLockCtrClass *ui;
    RnPreferences *m_preferences = nullptr;
    QPointer<KmMonitorItemsMgr> m_itemsMgr;
    std::vector<KmMonitorItem *> m_programs;
    const KmMonitorItemsMgr *m_programsList = nullptr;
    quint64 m_programsRevision = 0;
    // The item of the add tile after the programs.
    KmItem m_addTileMarker;

    friend class TestAppLockPage;
};
