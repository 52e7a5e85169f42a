/*
 * Drives the exceptions dialog and its two list editors, one for blocked and one for allowed
 * addresses, with a fresh preferences model for each test. Input goes in through the editors'
 * fields, key events, menu actions and imported files. Results are read from the model's lists,
 * the rows on display, the configuration file and the mailbox sequence number. mark() resets the
 * baseline for the last two, so it has to run right before the step whose saving and announcing is
 * measured. Imports go on in the background, so tests wait for them before comparing, and teardown
 * drains the thread pool between freeing the dialog and the model.
 */
#include "KmDialogScript.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmTestEnv.h"
#include "PagesTestSupport.h"
#include "RnAppMgr.h"
#include "RnExceptionsWndCtr.h"
#include "RnLanguageMgr.h"
#include "RnPopularUrls.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnProgressCtr.h"
#include "RnScheduleWndCtr.h"
#include "RnSearchTextCtr.h"
#include "RnWebItemCtr.h"
#include "RnWebListCtr.h"

#include "ui_RnExceptionsWndCtr.h"
#include "ui_RnSearchTextCtr.h"
#include "ui_RnWebListCtr.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtEndian>

#include <memory>

namespace {

// The keys come in list order, so comparing the result directly also checks the order. Tests of
// large imports turn it into a set first.
QStringList keysOf(KmMonitorItemsMgr &list)
{
    QStringList keys;
    for (KmMonitorItem *item : list.items())
        keys << item->key();
    return keys;
}

// Loads the configuration file into a throwaway model, so the answer is what reached the disk and
// not what the dialog's model holds. A file that cannot be loaded gives a one-entry marker list,
// which keeps it apart from a stored list that is empty.
QStringList stored(bool block)
{
    RnPreferences model(false);
    if (!model.loadPreferencesFromFile(RnProductInfo::configFilePath()))
        return {QStringLiteral("<no file>")};
    KmPlan *plan = model.planManager()->planAtIndex(0);
    return keysOf(block ? plan->foreveBlockItemsMgr() : plan->neverBlockItemsMgr());
}

// Goes straight to the model and past the editor. Tests that want to see such entries as rows call
// setPreferences() again with the same model before they look.
void addTo(KmMonitorItemsMgr &list, const QString &url)
{
    list.addItem(new KmMonitorItem(QUrl(url, QUrl::TolerantMode), nullptr));
}

} // namespace

class TestExceptionLists : public QObject
{
    Q_OBJECT

    std::unique_ptr<RnPreferences> m_prefs;
    // Declared after m_prefs, so that it is destroyed first: the dialog is given a plain pointer
    // to the model and must not outlive it.
    std::unique_ptr<RnExceptionsWndCtr> m_dialog;
    // Mailbox number at the last mark(). The count goes on across tests, so just the difference to
    // it means something.
    quint32 m_sequence = 0;
    // One directory serves the whole test object, and files stay in it from one test to the next.
    // Each test that writes a file therefore uses its own name.
    QTemporaryDir m_dir;

    // Looked up anew at each call and never cached, so after modelReplacedDuringImport() swaps
    // m_prefs these helpers read the new model.
    KmPlan *plan() { return m_prefs->planManager()->planAtIndex(0); }
    KmMonitorItemsMgr &blockList() { return plan()->foreveBlockItemsMgr(); }
    KmMonitorItemsMgr &allowList() { return plan()->neverBlockItemsMgr(); }
    RnWebListCtr *editor(bool block) { return block ? m_dialog->blockListCtr() : m_dialog->allowListCtr(); }
    static Ui::RnWebListCtrClass *ui(RnWebListCtr *e) { return e->ui; }
    // Reads the editor's list of shown entries, which is what the search leaves over. Entry i
    // belongs to row i of the list widget, as longListRowsOnView() checks.
    static QStringList rows(RnWebListCtr *e)
    {
        QStringList names;
        for (KmMonitorItem *item : e->m_shown)
            names << item->name();
        return names;
    }
    // setText() emits textChanged() but not textEdited(), so the Add button's state is tested here
    // without any real typing.
    static void type(RnWebListCtr *e, const QString &text) { e->ui->textUrl->setText(text); }
    static void search(RnWebListCtr *e, const QString &text) { e->m_searchBox->findChild<QLineEdit *>()->setText(text); }
    // sendEvent() calls the widget's handler directly and returns when it is done. No focus or
    // visible window is needed, and the effect can be checked on the next line.
    static void press(QWidget *w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(w, &event);
    }
    // With the file removed, its existence later proves a save, and stored() can read nothing
    // older than this call.
    void mark()
    {
        QFile::remove(RnProductInfo::configFilePath());
        m_sequence = mailboxSequence();
    }
    bool saved() const { return QFile::exists(RnProductInfo::configFilePath()); }
    // A count and not a flag, so that a test can tell one announcement for a whole batch from one
    // per entry. Deleting two selected rows, for example, must give 1.
    int announced() const { return int(mailboxSequence() - m_sequence); }
    // Replaces a file of the same name. The QFile goes out of scope on return, which flushes and
    // closes it before the caller passes the path to an import.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // The macro processes events while it waits, which lets the background work report its end to
    // this thread. A plain sleep would block that.
    void waitImport(RnWebListCtr *e)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!e->importRunning(), 20000);
    }

private slots:
    void initTestCase()
    {
        // Changes reach the mailbox as in the program.
        RnAppMgr::instance();
    }
    void init()
    {
        // The language is shared by the whole process and dialogTabsAndTexts() leaves it on
        // German. It is set before the dialog is built, because the English captions are compared
        // without a further language change.
        RnLanguageMgr::instance()->setLanguage("English");
        m_prefs = std::make_unique<RnPreferences>(false);
        m_dialog = std::make_unique<RnExceptionsWndCtr>();
        m_dialog->setPreferences(m_prefs.get());
        // A fixed size keeps the number of rows that fit the same, which the widget limits in
        // longListRowsOnView() depend on.
        m_dialog->resize(492, 514);
    }
    void cleanup()
    {
        // The order matters: the dialog goes first because it uses the model, then the workers of
        // an unfinished import are waited for, and the model goes last. Resetting a dialog that a
        // test has already dropped does nothing.
        m_dialog.reset();
        QThreadPool::globalInstance()->waitForDone();
        m_prefs.reset();
    }

    void dialogTabsAndTexts()
    {
        Ui::RnExceptionsCtrClass *form = m_dialog->ui;
        QCOMPARE(form->tabWidget->count(), 2);
        QCOMPARE(form->tabWidget->widget(0), editor(true));
        QCOMPARE(form->tabWidget->widget(1), editor(false));
        QCOMPARE(form->tabWidget->tabText(0), QStringLiteral("Always Block"));
        QCOMPARE(form->tabWidget->tabText(1), QStringLiteral("Always Allow"));
        QCOMPARE(form->tabWidget->currentIndex(), 0);
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Exceptions"));
        // Addresses are compared, not contents. An editor working on a copy of the list would fail
        // here, even though both lists are empty.
        QCOMPARE(editor(true)->itemsMgr(), &blockList());
        QCOMPARE(editor(true)->otherItemsMgr(), &allowList());
        QCOMPARE(editor(false)->itemsMgr(), &allowList());
        QCOMPARE(editor(false)->otherItemsMgr(), &blockList());
        // Texts and menus are there before any language change.
        QCOMPARE(editor(false)->m_searchBox->findChild<QLineEdit *>()->placeholderText(), QStringLiteral("Search"));
        QCOMPARE(ui(editor(false))->textUrl->placeholderText(), QStringLiteral("Enter URL or keyword"));
        QStringList menu;
        for (QAction *a : editor(true)->m_importMenu.actions())
            menu << a->text();
        QCOMPARE(menu, QStringList({"TXT file", "Gambling Sites", "Games Sites", "Porn Sites"}));

        RnLanguageMgr::instance()->setLanguage("Deutsch");
        // Delivers the waiting language events at once, since the test does not return to the
        // event loop before it compares the German texts. Posted events of other types stay in the
        // queue.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(form->tabWidget->tabText(1), QStringLiteral("Immer zulassen"));
        QCOMPARE(ui(editor(true))->btnAdd->text(), QStringLiteral("Hinzufügen"));
        QVERIFY(ui(editor(true))->btnImport->width() >= 92);
        // The file dialogs' captions as well.
        KmDialogScript dialogs;
        // No file was chosen in the script, so both dialogs end as cancelled. Their requests are
        // recorded all the same, in call order: import at 0, export at 1.
        editor(true)->importTxtAction();
        editor(true)->btnActionExport();
        QCOMPARE(dialogs.requests().size(), 2);
        QCOMPARE(dialogs.requests().at(0).title, QStringLiteral("TXT importieren"));
        QCOMPARE(dialogs.requests().at(1).title, QStringLiteral("Datei speichern"));
    }

    void closingOnlyHides()
    {
        m_dialog->showExceptions();
        m_dialog->ui->tabWidget->setCurrentIndex(1);
        search(editor(false), "abc");
        // close() returns false when the widget ignores the close event. Together with isHidden()
        // this shows that the dialog hid itself instead of accepting the close.
        QVERIFY(!m_dialog->close());
        QVERIFY(m_dialog->isHidden());
        m_dialog->showExceptions();
        press(m_dialog.get(), Qt::Key_Escape);
        QVERIFY(m_dialog->isHidden());
        m_dialog->showExceptions();
        QCOMPARE(m_dialog->ui->tabWidget->currentIndex(), 1);
        QCOMPARE(editor(false)->m_searchBox->text(), QStringLiteral("abc"));
    }

    // Each list refuses what the other one holds, typed or imported.
    void refusesTheOtherList_data()
    {
        QTest::addColumn<bool>("intoBlock");
        QTest::newRow("always block refuses allowed") << true;
        QTest::newRow("always allow refuses blocked") << false;
    }
    void refusesTheOtherList()
    {
        QFETCH(bool, intoBlock);
        KmMonitorItemsMgr &own = intoBlock ? blockList() : allowList();
        KmMonitorItemsMgr &other = intoBlock ? allowList() : blockList();
        addTo(other, "school.example");
        RnWebListCtr *e = editor(intoBlock);
        // The other list holds the bare name, so a refusal here means that the prefix is taken off
        // before the lists are compared.
        type(e, "https://www.school.example");
        QVERIFY(!ui(e)->btnAdd->isEnabled());
        mark();
        // Called directly because click() does nothing on a disabled button. The action has to
        // refuse the entry by itself.
        e->btnActionAdd();
        QCOMPARE(own.countOfItems(), 0);
        QVERIFY(!saved());
        type(e, "new.example");
        QVERIFY(ui(e)->btnAdd->isEnabled());

        // The first line is in the other list and is dropped; the second loses its prefix and is
        // added as new.example. The field still holds new.example from above, so the last check
        // shows that the button follows a change of the list without new typing.
        e->importTextFile(writeFile("in.txt", "school.example\nwww.new.example\n"));
        waitImport(e);
        QCOMPARE(keysOf(own), QStringList({"new.example"}));
        QCOMPARE(keysOf(other), QStringList({"school.example"}));
        // Now in the own list: refused again.
        QVERIFY(!ui(e)->btnAdd->isEnabled());
    }

    void addStoresOneEntryAndAnnounces()
    {
        RnWebListCtr *e = editor(true);
        type(e, "https://www.a.example,b.example");
        mark();
        ui(e)->btnAdd->click();
        QCOMPARE(keysOf(blockList()), QStringList({"a.example,b.example"}));
        QCOMPARE(rows(e), QStringList({"a.example,b.example"}));
        QVERIFY(ui(e)->textUrl->text().isEmpty());
        QCOMPARE(stored(true), QStringList({"a.example,b.example"}));
        QCOMPARE(announced(), 1);
        QCOMPARE(mailboxType(), 1);

        // Nothing but prefixes, or an address that gives no key: nothing stored.
        KmDialogScript dialogs;
        for (const char *text : {"www.", "http://[::1"}) {
            type(e, QString::fromLatin1(text));
            mark();
            e->btnActionAdd();
            QCOMPARE(blockList().countOfItems(), 1);
            QVERIFY(!saved());
        }
        // The two attempts raise one message between them. The refused text stays in the field,
        // where a successful add would have cleared it.
        QCOMPARE(dialogs.messages().size(), 1);
        QCOMPARE(ui(e)->textUrl->text(), QStringLiteral("http://[::1"));
    }

    void searchIsCaseSensitive()
    {
        // Without a scheme QUrl takes such a text as a path and keeps its case, while it would put
        // a host name in lower case. So games.example and Games.example are two entries, and the
        // search can tell them apart.
        for (const char *url : {"games.example", "Games.example", "news.example"})
            addTo(blockList(), QString::fromLatin1(url));
        m_dialog->setPreferences(m_prefs.get());
        RnWebListCtr *e = editor(true);
        QCOMPARE(rows(e).size(), 3);
        search(e, "Games");
        QCOMPARE(rows(e), QStringList({"Games.example"}));
        QCOMPARE(ui(e)->listWidget->count(), 1);
        search(e, "GAMES");
        QVERIFY(rows(e).isEmpty());
        search(e, "");
        QCOMPARE(rows(e).size(), 3);
        // The other tab is not filtered.
        QVERIFY(rows(editor(false)).isEmpty());
    }

    // The list shrinks from 4 entries to 3 by the row button, to 1 by two selected rows, stays at
    // 1 with no selection, and ends at 0. mark() before each deletion makes the expected
    // announcement count 1 every time.
    void deleteByRowSelectionAndKeys()
    {
        for (const char *url : {"a.example", "b.example", "c.example", "d.example"})
            addTo(allowList(), QString::fromLatin1(url));
        m_dialog->setPreferences(m_prefs.get());
        RnWebListCtr *e = editor(false);
        QListWidget *list = ui(e)->listWidget;
        QCOMPARE(list->count(), 4);

        // The row's own delete button.
        auto *row = qobject_cast<RnWebItemCtr *>(list->itemWidget(list->item(0)));
        mark();
        row->btnActionDelete();
        QCOMPARE(keysOf(allowList()), QStringList({"b.example", "c.example", "d.example"}));
        QCOMPARE(list->count(), 3);
        QCOMPARE(announced(), 1);
        QCOMPARE(stored(false).size(), 3);

        // The Delete key removes the selected rows.
        list->item(0)->setSelected(true);
        // Rows were renumbered by the deletion above, so 0 and 1 are now b.example and c.example.
        list->item(1)->setSelected(true);
        mark();
        press(e, Qt::Key_Delete);
        QCOMPARE(keysOf(allowList()), QStringList({"d.example"}));
        QCOMPARE(announced(), 1);

        // With nothing selected it still saves and announces.
        mark();
        press(e, Qt::Key_Delete);
        QCOMPARE(allowList().countOfItems(), 1);
        QVERIFY(saved());
        QCOMPARE(announced(), 1);

        // Ctrl+Shift+A selects nothing; Ctrl+A and Delete clear the list.
        press(e, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(list->selectedItems().isEmpty());
        press(e, Qt::Key_A, Qt::ControlModifier);
        mark();
        press(e, Qt::Key_Delete);
        QCOMPARE(allowList().countOfItems(), 0);
        QCOMPARE(list->count(), 0);
        // An empty list has to be written too. Had no file been saved after mark(), stored() would
        // return its marker and not an empty list.
        QVERIFY(stored(false).isEmpty());
        QCOMPARE(announced(), 1);
        QCOMPARE(mailboxType(), 1);
    }

    // A long list: every row on view carries the widget of its own entry,
    // after scrolling and growing too; rows off view need none to be
    // selected and deleted.
    void longListRowsOnView()
    {
        for (int i = 0; i < 600; ++i)
            addTo(blockList(), QStringLiteral("site%1.example").arg(i, 3, 10, QLatin1Char('0')));
        m_dialog->setPreferences(m_prefs.get());
        m_dialog->showExceptions();
        // Which rows are on view follows from the viewport's real geometry, so the window has to
        // be on screen before rows are counted.
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        RnWebListCtr *e = editor(true);
        QListWidget *list = ui(e)->listWidget;
        QCOMPARE(list->count(), 600);
        // Events are processed first, so that work queued by a scroll or resize is done. Then each
        // row that touches the viewport must carry a widget for the entry of the same index.
        // Finding no row on view counts as a failure, or the check would pass without testing
        // anything.
        auto rowsOnViewCarryTheirEntries = [&] {
            QCoreApplication::processEvents();
            const QRect view = list->viewport()->rect();
            int onView = 0;
            for (int i = 0; i < list->count(); ++i) {
                if (!list->visualItemRect(list->item(i)).intersects(view))
                    continue;
                ++onView;
                auto *row = qobject_cast<RnWebItemCtr *>(list->itemWidget(list->item(i)));
                if (!row || row->item() != e->m_shown.at(i))
                    return false;
            }
            return onView > 0;
        };
        auto widgets = [&] {
            int n = 0;
            for (int i = 0; i < list->count(); ++i)
                n += list->itemWidget(list->item(i)) != nullptr;
            return n;
        };
        QVERIFY(rowsOnViewCarryTheirEntries());
        // Far fewer widgets than the 600 rows: they are made for rows near the view, not for the
        // whole list.
        QVERIFY(widgets() < 60);
        // setValue() jumps to the middle without showing the rows between. That keeps rows 100 to
        // 102 without widgets for the deletion test below.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
        QVERIFY(rowsOnViewCarryTheirEntries());
        list->scrollToBottom();
        QVERIFY(rowsOnViewCarryTheirEntries());
        // Growing the window brings new rows into view without moving the scroll bar, so it has to
        // trigger the creation of widgets as well.
        m_dialog->resize(492, 900);
        QVERIFY(rowsOnViewCarryTheirEntries());
        // The limit is higher than before because rows seen at the earlier positions may still
        // have their widgets.
        QVERIFY(widgets() < 150);

        // Rows 100 to 102 were never on view.
        list->scrollToTop();
        QVERIFY(!list->itemWidget(list->item(101)));
        for (int i = 100; i <= 102; ++i)
            list->item(i)->setSelected(true);
        mark();
        press(e, Qt::Key_Delete);
        QCOMPARE(blockList().countOfItems(), 597);
        for (const char *gone : {"site100.example", "site101.example", "site102.example"})
            QVERIFY(!blockList().monitorItemWithUrl(QUrl(QString::fromLatin1(gone))));
        // The direct neighbour of the deleted range must remain, which catches a range that is one
        // too long.
        QVERIFY(blockList().monitorItemWithUrl(QUrl(QStringLiteral("site103.example"))));
        QCOMPARE(list->count(), 597);
        QCOMPARE(announced(), 1);
        // The search result alone goes with Ctrl+A and Delete.
        search(e, "site5");
        // Names are padded to three digits, so "site5" matches site500 to site599 and not site005.
        // That is 100 rows, none of them deleted above, and 597 - 100 leaves 497.
        QCOMPARE(list->count(), 100);
        press(e, Qt::Key_A, Qt::ControlModifier);
        press(e, Qt::Key_Delete);
        QCOMPARE(blockList().countOfItems(), 497);
        search(e, "");
        QVERIFY(rowsOnViewCarryTheirEntries());
        m_dialog->hide();
    }

    // A file of 5000 addresses with duplicates, prefixes, blanks, junk and
    // entries of the other list: exactly the new ones land, with no size rule,
    // saved and announced once at the end.
    void importTextFile()
    {
        addTo(allowList(), "allowed.example");
        addTo(blockList(), "site00007.example");
        QByteArray bytes;
        QSet<QString> expected{"site00007.example"};
        for (int i = 0; i < 5000; ++i) {
            const QString name = QStringLiteral("site%1.example").arg(i, 5, 10, QChar('0'));
            expected << name;
            bytes += (i % 3 ? "https://www." : "") + name.toUtf8() + (i % 2 ? "\r\n" : "\n");
            if (i % 100 == 0)
                bytes += "\n\nwww.\nhttp://[::1\nallowed.example\n" + name.toUtf8() + "\n";
        }
        // The last line ends in a lone carriage return, which must not become part of the key. The
        // umlaut checks that the file is read as UTF-8.
        bytes += QByteArray("bücher.example\r");
        expected << QString::fromUtf8("bücher.example");
        KmDialogScript dialogs;
        dialogs.chooseFile(writeFile("many.txt", bytes));
        RnWebListCtr *e = editor(true);
        QSignalSpy finished(e, &RnWebListCtr::importFinished);
        mark();
        e->importTxtAction();
        QCOMPARE(dialogs.requests().value(0).title, QStringLiteral("Import Txt"));
        QVERIFY(e->importRunning());
        // isHidden() is asked because the dialog itself is not shown here: isVisible() would be
        // false for a child widget in any case.
        QVERIFY(!e->m_progress->isHidden());
        waitImport(e);
        QCOMPARE(finished.size(), 1);
        QVERIFY(e->m_progress->isHidden());
        const QStringList keys = keysOf(blockList());
        const QSet<QString> got(keys.begin(), keys.end());
        // Comparing each difference with an empty list makes a failure print a stray or missing
        // name, where two sets of this size would tell little.
        QCOMPARE(QStringList((got - expected).values()), QStringList());
        QCOMPARE(QStringList((expected - got).values()), QStringList());
        QCOMPARE(keysOf(allowList()), QStringList({"allowed.example"}));
        // Sets hide repeats, so the row count is checked too: 5000 numbered names, one of them
        // there before, and the one with the umlaut make 5001.
        QCOMPARE(rows(e).size(), expected.size());
        QCOMPARE(stored(true).size(), expected.size());
        QCOMPARE(announced(), 1);
    }

    void importCategoryAndCancelledFile()
    {
        KmDialogScript dialogs;
        RnWebListCtr *e = editor(false);
        mark();
        e->importTxtAction(); // cancelled
        QVERIFY(!e->importRunning());
        QVERIFY(!saved());

        const QStringList urls = RnPopularUrls::instance().urlsOfCategory("Games Sites");
        QVERIFY(!urls.isEmpty());
        // The category's first address goes into the opposite list, so the import has to leave out
        // exactly this one.
        addTo(blockList(), stripUrlPrefix(urls.first()));
        // Entry 2 of the menu comes after the text file and the gambling entry. Its data is 1
        // because the text file entry is not counted among the categories.
        QAction *games = e->m_importMenu.actions().at(2);
        QCOMPARE(games->data().toInt(), 1);
        games->trigger();
        waitImport(e);
        QSet<QString> expected;
        // Keys are built the way the import is expected to build them, and the set absorbs
        // addresses that become equal once the prefix is gone.
        for (const QString &url : urls)
            expected << QUrl(stripUrlPrefix(url), QUrl::TolerantMode).toString();
        expected.remove(stripUrlPrefix(urls.first()));
        const QStringList keys = keysOf(allowList());
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()), expected);
        QCOMPARE(announced(), 1);
    }

    // Entries read for a model that was replaced meanwhile go nowhere; the
    // new model's lists are shown at once.
    void modelReplacedDuringImport()
    {
        QByteArray bytes;
        for (int i = 0; i < 3000; ++i)
            bytes += QStringLiteral("old%1.example\n").arg(i).toUtf8();
        const QString path = writeFile("old.txt", bytes);
        RnWebListCtr *e = editor(true);
        e->importTextFile(path);
        QVERIFY(e->importRunning());

        auto next = std::make_unique<RnPreferences>(false);
        addTo(next->planManager()->planAtIndex(0)->neverBlockItemsMgr(), "kept.example");
        mark();
        // Setting the new model has to end the import for this editor at once, while its worker
        // may still be reading.
        m_dialog->setPreferences(next.get());
        QVERIFY(!e->importRunning());
        QVERIFY(e->m_progress->isHidden());
        // After the swap m_prefs owns the new model and next the old one. The old model is then
        // freed with the worker possibly still running, so a late result that touched it would use
        // freed memory.
        m_prefs.swap(next);
        next.reset(); // the old model goes, as after a configuration import
        // First the worker finishes, then its queued results are delivered. Only after both steps
        // does an empty list prove that late entries were dropped.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(blockList().countOfItems(), 0);
        QCOMPARE(rows(editor(false)), QStringList({"kept.example"}));
        QVERIFY(!saved());
        QCOMPARE(announced(), 0);

        // The dialog goes in the middle of an import (Quit): nothing crashes.
        e->importTextFile(path);
        m_dialog.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(blockList().countOfItems(), 0);
    }

    void exportRoundTrip()
    {
        for (const char *url : {"a.example", "b.example"})
            addTo(blockList(), QString::fromLatin1(url));
        addTo(blockList(), QString::fromUtf8("日本.example"));
        m_dialog->setPreferences(m_prefs.get());
        KmDialogScript dialogs;
        const QString path = m_dir.filePath("out.txt");
        dialogs.chooseFile(path);
        editor(true)->btnActionExport();
        QCOMPARE(dialogs.requests().value(0).dirOrName, QStringLiteral("untitle.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Raw bytes are compared: one key per line, in list order, as UTF-8, with a line feed
        // after the last one too.
        QCOMPARE(file.readAll(), QString::fromUtf8("a.example\nb.example\n日本.example\n").toUtf8());
        file.close();

        editor(false)->importTextFile(path);
        waitImport(editor(false));
        QVERIFY(allowList().countOfItems() == 0); // all in the other list

        // A file that cannot be written is reported and left alone.
        dialogs.chooseFile(m_dir.filePath("no/such/folder/out.txt"));
        editor(true)->btnActionExport();
        QCOMPARE(dialogs.messages().size(), 1);
    }

    void scheduleOfAnEntry()
    {
        addTo(blockList(), "a.example");
        m_dialog->setPreferences(m_prefs.get());
        RnWebListCtr *e = editor(true);
        auto *row = qobject_cast<RnWebItemCtr *>(ui(e)->listWidget->itemWidget(ui(e)->listWidget->item(0)));
        QVERIFY(row->findChild<QPushButton *>(QStringLiteral("btnSchedule"))->isHidden());
        e->itemScheduleClickAction(blockList().itemAtIndex(0));
        // The entry has no schedule of its own, so the window opens on the plan's regular one. The
        // address is compared, as a copy would not carry changes back to the plan.
        QCOMPARE(e->m_scheduleWnd->scheduleGroup(), &plan()->regularSchedule());
        QCOMPARE(e->m_scheduleWnd->monitorItem(), blockList().itemAtIndex(0));
        e->m_scheduleWnd->hide();
    }
};

KM_TEST_MAIN(TestExceptionLists)
#include "tst_exceptions.moc"
