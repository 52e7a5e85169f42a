#pragma once

#include "RnListViewContent.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QWidget>

#include <memory>

namespace Ui {
class RnListViewClass;
}
class KmItem;
class RnListView;
class RnListViewItem;

// What the grid shows: the number of cells, each cell's item, new cells.
class RnListViewDataSource
{
public:
    virtual ~RnListViewDataSource() = default;
    virtual int numberOfItems(RnListView *view) = 0;
    // Not owned by the view; may be a marker the data source's cells know.
    virtual KmItem *itemAtIndex(int index, RnListView *view) = 0;
    // A new cell without parent; the view takes it.
    virtual RnListViewItem *createItemView(RnListView *view) = 0;
};

// A scrolling grid of fixed-size cells with a selection of cell indexes
// (click, Ctrl, Shift, Ctrl+A) and an empty-state hint. Deleting and adding
// is the owner's business: the view only reports the Delete key and the add
// button.
class RnListView : public QWidget, public RnListViewContentDelegate
{
    Q_OBJECT
public:
    explicit RnListView(QWidget *parent = nullptr);
    ~RnListView() override;

    void setDataSource(RnListViewDataSource *dataSource) { m_dataSource = dataSource; }
    RnListViewDataSource *dataSource() const { return m_dataSource; }
    void reloadData();

    QList<int> selectedIndexes() const { return m_selection; }
    void selectAll();
    void clearSelection();
    void selectSingle(int index);
    void toggleSelection(int index);
    void selectRange(int index);
    int indexAtPoint(const QPoint &point) const;

    void updateGridMetrics();
    void layoutItems();
    void syncItemWidgets();

    void contentMouseReleased(QMouseEvent *event, RnListViewContent *content) override;

    const QList<RnListViewItem *> &cells() const { return m_cells; }
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    QSize spacing() const { return m_spacing; }
    int count() const { return m_count; }
    RnListViewContent *content() const;

signals:
    void deleteKeyAction();
    void addButtonAction();

public slots:
    void testBtnAction();
    void keyPressEvent(QKeyEvent *event) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    RnListViewItem *cellAt(int index) const;
    void computeColumns(int width);

    Ui::RnListViewClass *ui;
    RnListViewDataSource *m_dataSource = nullptr;
    QSize m_cellSize{142, 111};
    QSize m_minSpacing{5, 10};
    QSize m_margins{5, 5};
    QList<RnListViewItem *> m_cells;
    int m_rows = 0;
    int m_columns = 0;
    QSize m_spacing{5, 10};
    int m_count = 0;
    QList<int> m_selection;

    friend class TestListView;
};

// An object with a mode; nothing makes one yet.
class RnListItemMode : public QObject
{
    Q_OBJECT
public:
    RnListItemMode(std::shared_ptr<QObject> object, int mode) : m_object(std::move(object)), m_mode(mode) {}

private:
    std::shared_ptr<QObject> m_object;
    int m_mode;
};
