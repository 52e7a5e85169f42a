/*
 * Tests a grid view of cells against a small data source held in memory: its empty state, grid
 * measures, hit testing, selection, and the reuse and removal of cells. A test sets the number of
 * items on the source, calls reloadData() and then compares what the view reports. The source
 * lends out plain pointers to items it owns, so each change of its size has to be followed by a
 * reload. Mouse events go to the view's canvas in canvas coordinates, key events to the view
 * itself. Selection is kept both as an index list and as a flag in each cell, and checkFlags()
 * compares the two.
 */
#include "KmItem.h"
#include "KmTestEnv.h"
#include "RnListView.h"
#include "RnListViewItem.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include <memory>
#include <vector>

#include "ui_RnListView.h"

namespace {

// Cells that can be told not to be selectable, and can delete the data
// source's last item from their own handler.
class Cell : public RnListViewItem
{
public:
    // A new cell can be selected. fixCells() changes this after a reload, because createItemView()
    // is not told which index a cell is for.
    bool selectable = true;
    bool isSelectable() override { return selectable; }
};

// Owns the items but not the cells: a created cell is handed over to the view, and no pointer to
// it is kept here.
class Source : public RnListViewDataSource
{
public:
    std::vector<std::unique_ptr<KmItem>> items;
    // The default of -1 matches no cell, so every cell is selectable unless a test sets an index.
    int unselectableIndex = -1;
    // Counts the cells handed out over the source's life. manyRowsScroll() uses it to show that a
    // second reload makes none.
    int created = 0;

    // Rebuilds all items, even those whose index stays valid. Pointers the view got earlier are
    // dangling from here until the next reloadData().
    void resize(int n)
    {
        items.clear();
        for (int i = 0; i < n; ++i)
            items.push_back(std::make_unique<KmItem>(QStringLiteral("k%1").arg(i)));
    }
    int numberOfItems(RnListView *) override { return int(items.size()); }
    // at() throws when the index is out of range, so a view that asks past the end fails the test
    // instead of reading foreign memory.
    KmItem *itemAtIndex(int index, RnListView *) override { return items.at(size_t(index)).get(); }
    RnListViewItem *createItemView(RnListView *) override
    {
        ++created;
        return new Cell;
    }
};

} // namespace

class TestListView : public QObject
{
    Q_OBJECT

    Source m_source;
    // Declared after the source it reads from, so it is destroyed first.
    std::unique_ptr<RnListView> m_view;

    // Middle of cell i in canvas coordinates.
    QPoint centre(int i) const { return m_view->cells().at(i)->geometry().center(); }
    // Sends a release without a press before it: the selection is expected to change when the
    // button is let go.
    void release(const QPoint &p, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(m_view->content(), b, mods, p);
    }
    // Has to run after reloadData(), when the cells exist. The cast is valid because Source
    // creates nothing but Cell objects.
    void fixCells()
    {
        for (int i = 0; i < m_view->cells().size(); ++i)
            static_cast<Cell *>(m_view->cells().at(i))->selectable = i != m_source.unselectableIndex;
    }
    // Every cell's flag agrees with the selection list.
    void checkFlags()
    {
        const QList<int> sel = m_view->selectedIndexes();
        for (int i = 0; i < m_view->cells().size(); ++i)
            QCOMPARE(m_view->cells().at(i)->isSelected(), sel.contains(i));
    }

private slots:
    void init()
    {
        // cleanup() has already destroyed the last view, so nothing points to the items that are
        // dropped here.
        m_source = Source();
        m_view = std::make_unique<RnListView>();
        // The grid tests count on this width: hitTest() and mouseSelection() use points that are
        // right for five columns.
        m_view->resize(780, 600);
        m_view->setDataSource(&m_source);
        m_view->show();
    }
    void cleanup() { m_view.reset(); }

    void emptyStateAndForm()
    {
        // This view has no data source at all. A reload must treat that as zero items.
        RnListView bare;
        bare.resize(600, 400);
        bare.show();
        bare.reloadData();
        QCOMPARE(bare.objectName(), QStringLiteral("RnListViewClass"));
        QCOMPARE(bare.count(), 0);
        QCOMPARE(bare.rows(), 0);
        QVERIFY(bare.cells().isEmpty());
        QCOMPARE(bare.content()->size(), bare.ui->scrollArea->contentsRect().size());
        QVERIFY(!bare.ui->labelNoti->isHidden());
        QVERIFY(!bare.ui->addButtton->isHidden());
        QCOMPARE(bare.ui->labelNoti->text(),
                 QStringLiteral("To get started, please drag and drop app here or add it by clicking + button."));
        QSignalSpy add(&bare, &RnListView::addButtonAction);
        QTest::mouseClick(bare.ui->addButtton, Qt::LeftButton);
        QCOMPARE(add.count(), 1);
    }

    void hintUpToOneCell_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("hint");
        QTest::newRow("0") << 0 << true;
        QTest::newRow("1") << 1 << true;
        QTest::newRow("2") << 2 << false;
    }
    void hintUpToOneCell()
    {
        QFETCH(int, count);
        m_source.resize(count);
        m_view->reloadData();
        QFETCH(bool, hint);
        QCOMPARE(m_view->ui->labelNoti->isHidden(), !hint ? true : false);
        // Label and add button go together: both are there with 0 or 1 cell, and both are gone
        // from 2 on.
        QCOMPARE(m_view->ui->addButtton->isHidden(), m_view->ui->labelNoti->isHidden());
    }

    void gridMetrics_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("gap");
        // Cells are 142 wide with a margin of 5 on both sides, and the rest is split between the
        // columns: 780 - 10 - 5 * 142 = 60, over 4 gaps gives 15. Seven cells in five columns need
        // 2 rows.
        QTest::newRow("780 wide") << 780 << 7 << 5 << 2 << 15;
        QTest::newRow("300 wide") << 300 << 3 << 2 << 2 << 6;
        // Two columns would leave 298 - 10 - 284 = 4 for the gap, where 300 leaves 6. The view
        // falls back to one column with a gap of 5.
        QTest::newRow("298 wide") << 298 << 3 << 1 << 3 << 5;
        // Ten cells fill two rows of five exactly, so rounding up must not add an empty third row.
        QTest::newRow("exact rows") << 780 << 10 << 5 << 2 << 15;
    }
    void gridMetrics()
    {
        QFETCH(int, width);
        QFETCH(int, count);
        m_view->resize(width, 600);
        m_source.resize(count);
        m_view->reloadData();
        // The widths in the table hold only if the scroll area takes the full width of the view,
        // without frame or margin.
        QCOMPARE(m_view->ui->scrollArea->contentsRect().width(), width);
        QFETCH(int, columns);
        QCOMPARE(m_view->columns(), columns);
        QFETCH(int, rows);
        QCOMPARE(m_view->rows(), rows);
        QFETCH(int, gap);
        QCOMPARE(m_view->spacing(), QSize(gap, 10));
        // With several columns cell 1 stands to the right of cell 0, at x = 5 + 142 + 15 = 162 for
        // the 780 case. With one column it stands below, one row pitch of 111 + 10 further down.
        QCOMPARE(m_view->cells().at(1)->geometry(),
                 m_view->columns() > 1 ? QRect(5 + 142 + m_view->spacing().width(), 5, 142, 111)
                                       : QRect(5, 5 + 121, 142, 111));
    }

    void hitTest_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("index");
        // 780 wide, 7 cells: pitch 157 x 121.
        QTest::newRow("cell 0") << QPoint(50, 50) << 0;
        // x = 162 is the first pixel of cell 1's geometry and still counts as a miss. The next
        // case, one pixel further, hits.
        QTest::newRow("left edge of cell 1") << QPoint(5 + 157, 50) << -1;
        QTest::newRow("just inside cell 1") << QPoint(5 + 158, 50) << 1;
        QTest::newRow("gap") << QPoint(5 + 142 + 3, 50) << -1;
        QTest::newRow("left margin") << QPoint(3, 50) << -1;
        QTest::newRow("top margin") << QPoint(50, 4) << -1;
        QTest::newRow("row gap") << QPoint(50, 5 + 111 + 4) << -1;
        // The point (207, 146) lies in column 1 of row 1, which gives index 1 * 5 + 1 = 6, the
        // last cell.
        QTest::newRow("second row") << QPoint(50 + 157, 5 + 121 + 20) << 6;
        // One column further would be index 7, but there are just 7 cells, so the place is empty.
        QTest::newRow("past the last cell") << QPoint(50 + 2 * 157, 5 + 121 + 20) << -1;
        // Cell 4 starts at 5 + 4 * 157 = 633 and ends at 774. The point at 776 is in the right
        // margin and must not count as a sixth column.
        QTest::newRow("spare pixels right") << QPoint(776, 50) << -1;
    }
    void hitTest()
    {
        m_source.resize(7);
        m_view->reloadData();
        QFETCH(QPoint, point);
        QFETCH(int, index);
        QCOMPARE(m_view->indexAtPoint(point), index);
    }

    void mouseSelection_data()
    {
        // Steps: cell index (or -1 for a gap), then modifiers; "ctrl", "shift".
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<QStringList>("mods");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("click") << QList<int>{3} << QStringList{""} << QList<int>{3};
        QTest::newRow("click moves") << QList<int>{3, 5} << QStringList{"", ""} << QList<int>{5};
        // Ctrl toggles: the list goes from {1} to {1, 4} and {1, 4, 6}, and the second click on 4
        // takes it out again.
        QTest::newRow("ctrl adds and removes") << QList<int>{1, 4, 6, 4} << QStringList{"", "ctrl", "ctrl", "ctrl"}
                                               << QList<int>{1, 6};
        QTest::newRow("ctrl in a gap keeps") << QList<int>{1, -1} << QStringList{"", "ctrl"} << QList<int>{1};
        QTest::newRow("plain release in a gap clears") << QList<int>{1, -1} << QStringList{"", ""} << QList<int>{};
        QTest::newRow("shift alone selects one") << QList<int>{4} << QStringList{"shift"} << QList<int>{4};
        // The range starts at the first index in the selection, 7, and not at the 2 clicked last.
        // It runs down to 4, replaces the old selection and keeps its direction, since the lists
        // are compared in order.
        QTest::newRow("shift down from anchor 7") << QList<int>{7, 2, 4} << QStringList{"", "ctrl", "shift"}
                                                  << QList<int>{7, 6, 5, 4};
        QTest::newRow("shift up") << QList<int>{2, 5} << QStringList{"", "shift"} << QList<int>{2, 3, 4, 5};
        QTest::newRow("shift in a gap keeps") << QList<int>{2, 5, -1} << QStringList{"", "shift", "shift"}
                                              << QList<int>{2, 3, 4, 5};
        QTest::newRow("ctrl+shift is a plain click") << QList<int>{2, 5} << QStringList{"", "ctrlshift"}
                                                     << QList<int>{5};
        QTest::newRow("unselectable cell") << QList<int>{9} << QStringList{""} << QList<int>{};
    }
    void mouseSelection()
    {
        QFETCH(QList<int>, cells);
        QFETCH(QStringList, mods);
        m_source.resize(10);
        m_source.unselectableIndex = 9;
        m_view->reloadData();
        fixCells();
        for (int i = 0; i < cells.size(); ++i) {
            Qt::KeyboardModifiers m;
            // Both tests look for a part of the string, so "ctrlshift" sets both modifiers and an
            // empty string none.
            if (mods.at(i).contains(QLatin1String("ctrl")))
                m |= Qt::ControlModifier;
            if (mods.at(i).contains(QLatin1String("shift")))
                m |= Qt::ShiftModifier;
            // A step of -1 releases at x = 150, between cell 0, which ends at 146, and cell 1,
            // which starts at 162.
            release(cells.at(i) < 0 ? QPoint(5 + 142 + 3, 50) : centre(cells.at(i)), m);
        }
        QFETCH(QList<int>, expected);
        QCOMPARE(m_view->selectedIndexes(), expected);
        checkFlags();
    }

    void keys()
    {
        m_source.resize(6);
        m_source.unselectableIndex = 5;
        m_view->reloadData();
        fixCells();
        QSignalSpy del(m_view.get(), &RnListView::deleteKeyAction);
        QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier);
        // Cell 5 is not selectable, so selecting everything stops at five of the six cells.
        QCOMPARE(m_view->selectedIndexes(), (QList<int>{0, 1, 2, 3, 4}));
        checkFlags();
        QTest::keyClick(m_view.get(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(m_view.get(), Qt::Key_Delete, Qt::ShiftModifier);
        // The one signal comes from Shift+Delete, so Delete works with a modifier too. The view
        // merely reports the key: cells and selection stay, and removing items is left to the
        // receiver.
        QCOMPARE(del.count(), 1);
        QCOMPARE(m_view->cells().size(), 6);
        QCOMPARE(m_view->selectedIndexes().size(), 5);
    }

    // A reload keeps the positions; one with fewer cells drops the indexes
    // past the end and leaves every flag in line with the list.
    void reloadKeepsAndTrimsSelection()
    {
        m_source.resize(8);
        m_view->reloadData();
        release(centre(1));
        release(centre(6), Qt::ControlModifier);
        release(centre(7), Qt::ControlModifier);
        m_view->reloadData();
        QCOMPARE(m_view->selectedIndexes(), (QList<int>{1, 6, 7}));
        // A QPointer becomes null when its object is deleted, so these tell later which cells are
        // still the same objects and which are gone.
        QList<QPointer<RnListViewItem>> cells;
        for (auto *c : m_view->cells())
            cells << c;

        m_source.resize(6);
        m_view->reloadData();
        QCOMPARE(m_view->selectedIndexes(), (QList<int>{1}));
        QCOMPARE(m_view->cells().size(), 6);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(m_view->cells().at(i), cells.at(i).data()); // surplus from the back
        checkFlags();
        // Surplus cells are deleted later, through the event queue. The test does not return to
        // the event loop, so it delivers the deletions itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!cells.at(6) && !cells.at(7));
        // Later calls touch only existing cells.
        m_view->selectRange(5);
        QCOMPARE(m_view->selectedIndexes(), (QList<int>{1, 2, 3, 4, 5}));
        m_view->clearSelection();
        checkFlags();
    }

    // A cell whose own click handler shrinks the grid survives its handler.
    void cellDeletedFromItsOwnHandler()
    {
        m_source.resize(3);
        m_view->reloadData();
        QPointer<RnListViewItem> last = m_view->cells().at(2);
        auto *button = new QPushButton(last);
        bool ranToEnd = false;
        // The button is a child of the cell that this reload makes surplus. Deleting the cell at
        // once would destroy the button while its own click is still being handled.
        connect(button, &QPushButton::clicked, m_view.get(), [&] {
            m_source.resize(2);
            m_view->reloadData();
            ranToEnd = last && button->isWidgetType();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(ranToEnd);
        // The cell is still alive after the click has returned. It goes when the deferred deletion
        // is delivered below.
        QVERIFY(last);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!last);
        QCOMPARE(m_view->cells().size(), 2);
    }

    // A cell's button that adds cells from its own handler (the add tile)
    // keeps the keyboard focus; every cell, old and new, is on view, and
    // the Delete key still reaches the view.
    void cellsAddedFromACellKeepTheFocus()
    {
        m_source.resize(2);
        m_view->reloadData();
        auto *button = new QPushButton(m_view->cells().at(1));
        // A child added to a parent that is already on view stays hidden until it is shown
        // explicitly, and a hidden button cannot hold the focus.
        button->show();
        connect(button, &QPushButton::clicked, m_view.get(), [&] {
            m_source.resize(30);
            m_view->reloadData();
        });
        // Focus is given to widgets of an active window, so the view has to be on screen and
        // activated before the button asks for it.
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        m_view->activateWindow();
        button->setFocus();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_view->cells().size(), 30);
        for (RnListViewItem *cell : m_view->cells())
            QVERIFY(cell->isVisible());
        QVERIFY(m_view->content()->isVisible());
        // Qt moves the focus away when a widget or one of its parents is hidden. A reload that hid
        // the canvas while adding cells would therefore fail here, even if it showed it again
        // afterwards.
        QCOMPARE(QApplication::focusWidget(), button);
        QSignalSpy deletes(m_view.get(), &RnListView::deleteKeyAction);
        QTest::keyClick(m_view.get(), Qt::Key_Delete);
        QCOMPARE(deletes.count(), 1);
    }

    void manyRowsScroll()
    {
        m_source.resize(40);
        m_view->resize(780, 300);
        m_view->reloadData();
        // At most five columns fit in 780, so 40 cells take at least 8 rows of 111 with gaps of
        // 10, well over the 300 available.
        QVERIFY(m_view->content()->height() > 300);
        // The cells leave the scroll bar's width free.
        const QRect last = m_view->cells().at(m_view->columns() - 1)->geometry();
        // The cell checked is the last one of the first row. If the columns were worked out from
        // the full width, the scroll bar would cover its right edge.
        QVERIFY2(last.right() < m_view->ui->scrollArea->viewport()->width(),
                 qPrintable(QStringLiteral("%1 / %2").arg(last.right()).arg(m_view->ui->scrollArea->viewport()->width())));
        QCOMPARE(m_view->ui->scrollArea->verticalScrollBar()->value(), 0);
        QCOMPARE(m_source.created, 40);
        m_view->reloadData();
        QCOMPARE(m_source.created, 40); // cells are reused
    }
};

KM_TEST_MAIN(TestListView)
#include "tst_listview.moc"
