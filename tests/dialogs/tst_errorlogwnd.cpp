/*
 * Checks the failed-attempt window against the log it displays, both reached through their
 * singletons. Each test starts from three fresh records with the window open and acts on it
 * through selection, keys or row buttons. The deletion tests then compare the table rows with the
 * names that a second RnErrorLogMgr loads from storage, which shows that a deletion was saved and
 * not just taken off the screen.
 */
#include "KmTestEnv.h"

#include "RnErrorLogMgr.h"
#include "RnErrorLogWndCtr.h"
#include "RnLanguageMgr.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

namespace {

RnErrorLogMgr &log() { return RnErrorLogMgr::instance(); }
RnErrorLogWndCtr *wnd() { return RnErrorLogWndCtr::instance(); }
QTableWidget *table() { return wnd()->findChild<QTableWidget *>(QStringLiteral("tableWidget")); }

// Day, minute and second are single digits, so the expected texts show the zero padding. "C",
// recorded 2 minutes later, reads 14:05:09.
const QDateTime kBase(QDate(2026, 3, 5), QTime(14, 3, 9));

void switchLanguage(const QString &language)
{
    RnLanguageMgr::instance()->setLanguage(language);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void record(const QString &name, int minutes)
{
    log().insertItem(new RnErrorLogItem(name, kBase.addSecs(60 * minutes)));
}

QStringList rowNames()
{
    QStringList names;
    for (int row = 0; row < table()->rowCount(); ++row)
        names << table()->item(row, 0)->text();
    return names;
}

// The names in "erlg.cfg" as a new start reads them.
QStringList storedNames()
{
    RnErrorLogMgr reread;
    QStringList names;
    // Two blanks are put before each name because the table shows them so; the result can then be
    // compared directly with rowNames(), order included.
    for (int i = 0; i < reread.count(); ++i)
        names << QStringLiteral("  ") + reread.itemAt(i)->name();
    return names;
}

// Gives null when the row has no cell widget or the widget has no such child. buttonsShown() uses
// the result unchecked, so it needs a button in each row.
QPushButton *deleteButton(int row)
{
    QWidget *cell = table()->cellWidget(row, 1);
    return cell ? cell->findChild<QPushButton *>(QStringLiteral("deleteButton")) : nullptr;
}

QList<bool> buttonsShown()
{
    QList<bool> shown;
    for (int row = 0; row < table()->rowCount(); ++row)
        shown << !deleteButton(row)->isHidden();
    return shown;
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(wnd(), key, modifiers);
}

} // namespace

// The failed-attempt log window.
class TestErrorLogWnd : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        switchLanguage(QStringLiteral("English"));
        // The log outlives each test, so leftovers go first. All indexes are passed in one call,
        // as removing one by one would shift those still to come.
        QList<int> all;
        for (int i = 0; i < log().count(); ++i)
            all << i;
        log().removeItems(all);
        // Oldest first: "C" is the newest.
        record(QStringLiteral("A"), 0);
        record(QStringLiteral("B"), 1);
        record(QStringLiteral("C"), 2);
        wnd()->showLog();
    }

    void cleanup() { wnd()->hide(); }

    void form()
    {
        QCOMPARE(wnd()->objectName(), QStringLiteral("RnErrorLogWndCtrClass"));
        QCOMPARE(wnd()->windowTitle(), QStringLiteral("Failed Attempt Log"));
        QCOMPARE(wnd()->minimumSize(), QSize(550, 500));
        QCOMPARE(wnd()->maximumSize(), QSize(550, 500));
        QVERIFY(!wnd()->isModal());
        QVERIFY(table()->showGrid());
        QVERIFY(table()->verticalHeader()->isHidden());
        QCOMPARE(table()->focusPolicy(), Qt::NoFocus);
        QAbstractItemModel *header = table()->horizontalHeader()->model();
        QCOMPARE(header->headerData(0, Qt::Horizontal).toString(), QStringLiteral("App Name"));
        QCOMPARE(header->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Failed Time"));
    }

    void rowsNewestFirstInEnglishMonths_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QStringLiteral("English");
        QTest::newRow("Deutsch") << QStringLiteral("Deutsch");
    }

    void rowsNewestFirstInEnglishMonths()
    {
        QFETCH(QString, language);
        switchLanguage(language);
        // Shown again after the switch, so the rows are checked as the window presents them under
        // the tested language; the German run must still say March.
        wnd()->showLog();
        QCOMPARE(rowNames(), (QStringList{"  C", "  B", "  A"}));
        QCOMPARE(table()->item(0, 1)->text(), QStringLiteral("March 05, 2026 14:05:09"));
        QCOMPARE(table()->item(2, 1)->text(), QStringLiteral("March 05, 2026 14:03:09"));
        QVERIFY(!(table()->item(0, 0)->flags() & Qt::ItemIsEditable));
        QCOMPARE(deleteButton(1)->windowTitle(), QStringLiteral("1"));
        QCOMPARE(buttonsShown(), (QList<bool>{false, false, false}));
        table()->selectRow(1);
        QCOMPARE(buttonsShown(), (QList<bool>{false, true, false}));
    }

    void languageChangeReplacesHeaderModel()
    {
        // QPointer turns null once the old model is destroyed, which a plain pointer could not
        // show. The three rows survive, so the headings live in a model of their own.
        QPointer<QAbstractItemModel> before = table()->horizontalHeader()->model();
        switchLanguage(QStringLiteral("Deutsch"));
        QVERIFY(before.isNull());
        QAbstractItemModel *after = table()->horizontalHeader()->model();
        QVERIFY(after);
        QCOMPARE(after->columnCount(), 2);
        QVERIFY(after->headerData(0, Qt::Horizontal).toString() != QStringLiteral("App Name"));
        QCOMPARE(table()->rowCount(), 3);
    }

    void deleteButtonRemovesItsRowAndSaves()
    {
        table()->selectRow(2);
        QTest::mouseClick(deleteButton(2), Qt::LeftButton);
        QCOMPARE(rowNames(), (QStringList{"  C", "  B"}));
        QCOMPARE(storedNames(), rowNames());
        QVERIFY(table()->selectedItems().isEmpty());
    }

    void deleteKeyRemovesSelectedRows()
    {
        table()->selectRow(0);
        // Adds row 2 to the selection and keeps row 0. With "C" and "A" chosen, taking out row 0
        // first would move "A" from 2 to 1, so a delete that ignored the shift would miss it.
        table()->selectionModel()->select(table()->model()->index(2, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(buttonsShown(), (QList<bool>{true, false, true}));
        pressKey(Qt::Key_Delete);
        QCOMPARE(rowNames(), QStringList{"  B"});
        QCOMPARE(storedNames(), rowNames());
        QCOMPARE(buttonsShown(), QList<bool>{false});
        QVERIFY(table()->selectedItems().isEmpty());
    }

    void ctrlASelectsAllThenDeleteEmpties()
    {
        // With Shift held as well the shortcut must not fire; plain Ctrl+A selects.
        pressKey(Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(table()->selectedItems().isEmpty());
        pressKey(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(buttonsShown(), (QList<bool>{true, true, true}));
        pressKey(Qt::Key_Delete);
        QCOMPARE(table()->rowCount(), 0);
        QCOMPARE(log().count(), 0);
        QVERIFY(storedNames().isEmpty());
        // Nothing left: the keys do nothing.
        pressKey(Qt::Key_A, Qt::ControlModifier);
        pressKey(Qt::Key_Delete);
        QCOMPARE(table()->rowCount(), 0);
    }

    void newAttemptWhileOpen_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("row button") << true;
        QTest::newRow("Delete key") << false;
    }

    // The new record lands on top and moves "B" from row 1 to row 2. The selection has to follow
    // the attempt, not the row number, or the delete would hit "C".
    void newAttemptWhileOpen()
    {
        QFETCH(bool, byButton);
        // "B" is selected; a wrong password arrives before the delete.
        table()->selectRow(1);
        // The refill may destroy this button, hence the QPointer and the null test before the
        // click.
        QPointer<QPushButton> oldButton = deleteButton(1);
        record(QStringLiteral("D"), 3);
        QCOMPARE(rowNames(), (QStringList{"  D", "  C", "  B", "  A"}));
        QCOMPARE(buttonsShown(), (QList<bool>{false, false, true, false}));
        // The button of the earlier fill names row 1, now "C": it does nothing.
        if (oldButton)
            emit oldButton->clicked();
        QCOMPARE(log().count(), 4);
        if (byButton)
            QTest::mouseClick(deleteButton(2), Qt::LeftButton);
        else
            pressKey(Qt::Key_Delete);
        QCOMPARE(rowNames(), (QStringList{"  D", "  C", "  A"}));
        QCOMPARE(storedNames(), rowNames());
    }

    void staleButtonRemovesNothingElse()
    {
        // A button whose attempt went by another way removes nothing.
        QPushButton *button = deleteButton(0);
        // The log stays silent until the test ends, so the window is not told that "C" has gone
        // and its button is still there to click. The click must delete no other attempt, and the
        // table must catch up without a signal from the log.
        const QSignalBlocker quiet(&log());
        log().removeAt(0);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(rowNames(), (QStringList{"  B", "  A"}));
        QCOMPARE(storedNames(), rowNames());
    }

    void escapeKeepsItOpenCloseHides()
    {
        // Escape closes an ordinary QDialog; this window has to stay open.
        pressKey(Qt::Key_Escape);
        pressKey(Qt::Key_Return);
        QVERIFY(wnd()->isVisible());
        wnd()->close();
        QVERIFY(wnd()->isHidden());
        QCOMPARE(table()->rowCount(), 3);
    }
};

KM_TEST_MAIN(TestErrorLogWnd)
#include "tst_errorlogwnd.moc"
