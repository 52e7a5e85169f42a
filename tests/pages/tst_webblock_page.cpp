/*
 * Qt Test suite that drives the RnWebBlockCtr page through an RnPreferences model and checks what
 * an action does to the model, the config file and the shared mailbox. A typical test calls fill()
 * to put entries in the block list of plan 0, bind() to attach the model, mark() to reset the file
 * and mailbox baseline, then acts and calls settle(). Model, file and mailbox are read right after
 * the action, while the listed rows arrive through the event loop and have to be awaited. init()
 * builds a new model and page before each test and cleanup() drops them, page first.
 */
#include "KmDialogScript.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmTestEnv.h"
#include "PagesTestSupport.h"
#include "RnAppMgr.h"
#include "RnBrowserMsgMgr.h"
#include "RnLanguageMgr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnProgressCtr.h"
#include "RnScheduleWndCtr.h"
#include "RnSearchTextCtr.h"
#include "RnWebBlockCtr.h"
#include "RnWebItemCtr.h"

#include "ui_RnSearchTextCtr.h"
#include "ui_RnWebBlockCtr.h"
#include "ui_RnWebItemCtr.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QtEndian>

#include <memory>

namespace {

// Loads the config file into a separate RnPreferences, so the keys show what reached the disk and
// not what the page holds in memory. A failed load gives one marker entry instead of an empty
// list; a test that expects an empty stored list therefore fails when the file is missing.
QStringList storedKeys()
{
    RnPreferences stored(false);
    if (!stored.loadPreferencesFromFile(RnProductInfo::configFilePath()))
        return {QStringLiteral("<no file>")};
    QStringList keys;
    for (KmMonitorItem *item : stored.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr()->items())
        keys << item->key();
    return keys;
}

} // namespace

// Qt Test uses one object for the whole run, so members keep their values between tests unless
// init() or cleanup() replaces them.
class TestWebBlockPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<RnPreferences> m_prefs;
    // The page is given a raw pointer to m_prefs and so has to be destroyed first. Being declared
    // after m_prefs gives that order in the destructor, and cleanup() follows the same order by
    // hand.
    std::unique_ptr<RnWebBlockCtr> m_page;
    // Mailbox sequence taken by mark(); announced() has a meaning only after that call.
    quint32 m_sequence = 0;

    Ui::RnWebBlockCtrClass *ui() { return m_page->ui; }
    // The in-memory counterpart of the list that storedKeys() reads from disk.
    KmMonitorItemsMgr *list() { return m_prefs->planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr(); }
    // Adds straight to the model, past the page and its saving. Numbers are padded to five digits,
    // so fill(12) gives site00000.example to site00011.example and a search text has a predictable
    // set of matches. Counting starts at 0 on each call, so a second call in the same test would
    // repeat keys.
    void fill(int count)
    {
        for (int i = 0; i < count; ++i)
            list()->addItem(new KmMonitorItem(QUrl(QStringLiteral("site%1.example").arg(i, 5, 10, QChar('0'))), nullptr));
    }
    // Binds the model and waits until the page lists every match.
    void bind(int expected)
    {
        m_page->setPreferences(m_prefs.get());
        // A failed wait returns from this helper only; the calling test continues, although it is
        // already recorded as failed.
        QTRY_COMPARE_WITH_TIMEOUT(m_page->resultCount(), expected, 20000);
    }
    // Waits for the matches held by the page and then for the rows built from them, since the two
    // can differ for a moment. Only counts are compared, so a new list of the same size as the old
    // one passes at once; such a test has to check names as well.
    void settle(int expected)
    {
        QTRY_COMPARE_WITH_TIMEOUT(m_page->resultCount(), expected, 20000);
        QTRY_COMPARE(ui()->listWidget->count(), expected);
    }
    // Forgets the file and the mailbox state before an action.
    void mark()
    {
        // saved() just asks whether the file exists, so the old one must be gone before the
        // action. Call mark() after the setup and directly before the step under test, or saves
        // made by the setup are counted too.
        QFile::remove(RnProductInfo::configFilePath());
        m_sequence = mailboxSequence();
    }
    bool saved() const { return QFile::exists(RnProductInfo::configFilePath()); }
    // A difference from the value taken by mark(), so announcements made by earlier tests do not
    // matter.
    int announced() const { return int(mailboxSequence() - m_sequence); }
    // Gives null for a row that has no widget yet, which is how the lazy creation of rows is
    // observed.
    RnWebItemCtr *rowWidget(int row)
    {
        return qobject_cast<RnWebItemCtr *>(ui()->listWidget->itemWidget(ui()->listWidget->item(row)));
    }
    // Counts the rows that own a widget, in contrast to listWidget->count(), which counts all
    // rows.
    int rowWidgets()
    {
        int n = 0;
        for (int i = 0; i < ui()->listWidget->count(); ++i)
            n += ui()->listWidget->itemWidget(ui()->listWidget->item(i)) != nullptr;
        return n;
    }
    // Sends the key to the page itself, so the keyboard focus plays no part. sendEvent() returns
    // after the handler has run, which lets a test read the model on the next line.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(m_page.get(), &event);
    }

private slots:
    void initTestCase()
    {
        // Changes reach the mailbox as in the program.
        RnAppMgr::instance();
    }
    void init()
    {
        // Texts are compared in English. Setting the language here also covers a languages() row
        // that stopped early and left another one active.
        RnLanguageMgr::instance()->setLanguage("English");
        m_prefs = std::make_unique<RnPreferences>(false);
        m_page = std::make_unique<RnWebBlockCtr>();
        m_page->setFilterPacing(0, 20);
        // A fixed size keeps positions predictable: with a height of 355 the search box is
        // expected at y = 355 - 76 = 279.
        m_page->resize(562, 355);
    }
    void cleanup()
    {
        m_page.reset();
        m_prefs.reset();
    }

    // Runs without bind(), so it covers the texts and settings that come from the constructor and
    // the one action that has to cope with a page that has no model.
    void formBeforeBinding()
    {
        QCOMPARE(ui()->listWidget->selectionMode(), QAbstractItemView::ContiguousSelection);
        QVERIFY(ui()->listWidget->alternatingRowColors());
        QCOMPARE(ui()->btnAdd->text(), QStringLiteral("Add"));
        QCOMPARE(ui()->btnBlockPorn->text(), QString::fromUtf8("Block porn sites ▼"));
        QCOMPARE(ui()->textUrl->placeholderText(), QStringLiteral("Enter URL or keyword"));
        QCOMPARE(m_page->m_searchBox->ui->lineEdit->placeholderText(), QStringLiteral("Search"));
        // The shipped file has eleven categories. "Porn Sites" is left out of these names, which
        // makes ten, and the page has btnBlockPorn for it.
        QCOMPARE(m_page->m_categoryNames.size(), 10);
        QVERIFY(!m_page->m_categoryNames.contains("Porn Sites"));
        // Qt holds back the resize event of a hidden widget until it is shown, so positions are
        // checked after this call.
        m_page->show();
        QCOMPARE(m_page->m_searchBox->pos(), QPoint(10, m_page->height() - 76));
        QCOMPARE(m_page->m_progress->geometry(), m_page->rect());
        QVERIFY(m_page->m_progress->isHidden());
        // Nothing happens without a model.
        ui()->textUrl->setText("a.example");
        m_page->btnActionAdd();
        QCOMPARE(m_page->resultCount(), 0);
    }

    void add_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: nothing stored
        QTest::addColumn<bool>("warned");
        QTest::newRow("prefixes go") << "https://www.facebook.com" << "facebook.com" << false;
        QTest::newRow("keyword") << "games" << "games" << false;
        // The list becomes a single entry whose key is the cleaned text. Blank parts and the
        // trailing comma go, and the count rises from 2 to 3, not to 4.
        QTest::newRow("comma list") << "a.example, , b.example ," << "a.example,b.example" << false;
        QTest::newRow("non-ASCII") << QString::fromUtf8("https://café.example") << QString::fromUtf8("café.example") << false;
        QTest::newRow("only www") << "www." << "" << false;
        QTest::newRow("blanks") << "   " << "" << true;
        QTest::newRow("commas and blanks") << " , ," << "" << true;
        QTest::newRow("digits and colon") << "1:2" << "" << true;
        QTest::newRow("address with port") << "192.168.1.1:8080" << "" << true;
        QTest::newRow("bracketed address") << "[::1]" << "" << true;
    }

    void add()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, warned);
        // Has to exist before the action, because it records the message boxes that the page
        // requests.
        KmDialogScript dialogs;
        fill(2);
        bind(2);
        mark();
        ui()->textUrl->setText(typed);
        m_page->btnActionAdd();
        // Refused input stays in the field, and neither the model, the file nor the mailbox
        // changes.
        if (stored.isEmpty()) {
            QCOMPARE(ui()->textUrl->text(), typed);
            QCOMPARE(list()->countOfItems(), 2);
            QVERIFY(!saved());
            QCOMPARE(announced(), 0);
            QCOMPARE(dialogs.requests().size(), warned ? 1 : 0);
            if (warned) {
                QCOMPARE(dialogs.requests().first().title, QStringLiteral("Warning"));
                QCOMPARE(dialogs.requests().first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
                QVERIFY(!dialogs.requests().first().text.isEmpty());
            }
            return;
        }
        QVERIFY(dialogs.requests().isEmpty());
        QCOMPARE(ui()->textUrl->text(), QString());
        // The model, the file and the mailbox are already up to date when btnActionAdd() returns.
        // The visible list follows through the event loop and is therefore checked last, with a
        // wait.
        QVERIFY(list()->monitorItemWithUrl(QUrl(stored, QUrl::TolerantMode)));
        QVERIFY(saved());
        QVERIFY(storedKeys().contains(stored));
        QCOMPARE(announced(), 1);
        QCOMPARE(mailboxType(), 1);
        settle(3); // seen at once in the list
    }

    void addButtonState()
    {
        list()->addItem(new KmMonitorItem(QUrl("facebook.com"), nullptr));
        bind(1);
        // The button compares the text without its prefixes: this one becomes facebook.com, which
        // is already listed, so Add is off. The comparison covers the whole key, so facebook.co
        // counts as new although facebook.com begins with it.
        ui()->textUrl->setText("https://www.facebook.com");
        QVERIFY(!ui()->btnAdd->isEnabled());
        ui()->textUrl->setText("facebook.co");
        QVERIFY(ui()->btnAdd->isEnabled());
        ui()->textUrl->clear();
        QVERIFY(!ui()->btnAdd->isEnabled());
        // A duplicate added anyway stays one entry and is still saved.
        ui()->textUrl->setText("facebook.com");
        mark();
        // Calls the slot directly, since a click on the disabled button would not get this far.
        m_page->btnActionAdd();
        QCOMPARE(list()->countOfItems(), 1);
        QVERIFY(saved());

        // The rule is changed in the model behind the page's back, so updateFace() is needed to
        // bring the controls in line with it.
        m_prefs->planManager()->planAtIndex(0)->webItemsMgrCfg().setBlockRule(KmBlockRuleWhite);
        m_page->updateFace();
        // A new, valid text does not enable Add while the white rule is set. The text stays in the
        // field, so Add comes back with the black rule and no further typing.
        ui()->textUrl->setText("other.example");
        QVERIFY(!ui()->btnAdd->isEnabled());
        QVERIFY(!ui()->textUrl->isEnabled());
        QVERIFY(!ui()->listWidget->isEnabled());
        QVERIFY(!m_page->m_searchBox->ui->lineEdit->isEnabled());
        QVERIFY(ui()->btnExceptions->isEnabled());
        m_prefs->planManager()->planAtIndex(0)->webItemsMgrCfg().setBlockRule(KmBlockRuleBlack);
        m_page->updateFace();
        QVERIFY(ui()->btnAdd->isEnabled());
    }

    // Checks that rows get their widgets when they come near the viewport. Eight visible rows lead
    // to 13 widgets, five more than fit, and row 13 is still bare.
    void lazyRows()
    {
        fill(25);
        m_page->show();
        // A viewport of eight rows.
        ui()->listWidget->setFixedHeight(8 * 30);
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        bind(25);
        QTRY_COMPARE(rowWidgets(), 13); // rows 0 to 12
        for (int i = 0; i <= 12; ++i)
            QVERIFY(rowWidget(i));
        QVERIFY(!rowWidget(13));
        QScrollBar *bar = ui()->listWidget->verticalScrollBar();
        // Moving by single steps brings the rows into view one after another. Widgets made earlier
        // are kept, so the count ends at 25 and not at the size of one viewport.
        while (bar->value() < bar->maximum())
            bar->setValue(bar->value() + bar->singleStep());
        QCOMPARE(rowWidgets(), 25);
        // The last row must still point at the last model entry, which shows that filtering keeps
        // the model's order.
        QCOMPARE(rowWidget(24)->item(), list()->itemAtIndex(24));
    }

    // 25 rows of 30 pixels take 750, so in a page 1000 high the list can reach below its last row
    // and its bottom edge meets no item. Here the number of widgets is 21, even though 25 entries
    // exist.
    void lazyRowsWithoutBottomRow()
    {
        fill(25);
        m_page->resize(562, 1000);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        bind(25);
        QTRY_COMPARE(rowWidgets(), 21); // rows 0 to 20
        QVERIFY(!rowWidget(21));
    }

    void manyEntriesFewWidgets()
    {
        fill(3000);
        m_page->show();
        bind(3000);
        // An upper bound instead of an exact number: what matters is that the widget count does
        // not grow with the 3000 entries.
        QVERIFY(rowWidgets() <= 40);
        QCOMPARE(ui()->listWidget->count(), 3000);
    }

    void deleteByRowButton()
    {
        fill(3);
        m_page->show();
        bind(3);
        // The buttons of a row are hidden or disabled until the row is selected, so the click
        // below needs this selection.
        ui()->listWidget->item(1)->setSelected(true);
        // QPointer turns null when the widget is destroyed, so its lifetime can be followed
        // without touching freed memory.
        QPointer<RnWebItemCtr> row = rowWidget(1);
        QVERIFY(row);
        mark();
        QTest::mouseClick(row->ui->btnDelete, Qt::LeftButton);
        QCOMPARE(list()->countOfItems(), 2);
        QVERIFY(!list()->monitorItemWithUrl(QUrl("site00001.example")));
        QVERIFY(saved());
        QCOMPARE(announced(), 1);
        settle(2);
        // The clicked row went with the event loop, not inside its handler.
        QTRY_VERIFY(row.isNull());
    }

    void deleteByKeyAndMenu()
    {
        fill(6);
        m_page->show();
        bind(6);
        ui()->listWidget->item(0)->setSelected(true);
        ui()->listWidget->item(1)->setSelected(true);
        mark();
        press(Qt::Key_Delete);
        QCOMPARE(list()->countOfItems(), 4);
        // Two entries went in one action, and that gives one announcement, not two.
        QCOMPARE(announced(), 1);
        settle(4);
        // Row 3 is the last of the four that remain. The settle(4) before this matters: selecting
        // while the list is still being rebuilt could hit a row of the old list.
        ui()->listWidget->item(3)->setSelected(true);
        // Triggers the action without opening the menu. The position is what counts here: 0
        // deletes the selection and 1 clears the list, as the texts checked further down confirm.
        m_page->m_contextMenu.actions().at(0)->trigger(); // "Delete"
        QCOMPARE(list()->countOfItems(), 3);
        settle(3);
        // Delete with nothing selected still saves and announces.
        ui()->listWidget->clearSelection();
        mark();
        press(Qt::Key_Delete);
        QCOMPARE(list()->countOfItems(), 3);
        QVERIFY(saved());
        QCOMPARE(announced(), 1);
        QCOMPARE(m_page->m_contextMenu.actions().at(0)->text(), QStringLiteral("Delete"));
        QCOMPARE(m_page->m_contextMenu.actions().at(1)->text(), QStringLiteral("Clear"));
        mark();
        m_page->m_contextMenu.actions().at(1)->trigger(); // "Clear"
        QCOMPARE(list()->countOfItems(), 0);
        QVERIFY(saved());
        QCOMPARE(announced(), 1);
        settle(0);
    }

    void rightClickOpensMenu()
    {
        fill(3);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        bind(3);
        // The click uses viewport coordinates, which is why the window has to be exposed and the
        // rows listed first.
        QTest::mouseClick(ui()->listWidget->viewport(), Qt::RightButton, {},
                          ui()->listWidget->visualItemRect(ui()->listWidget->item(1)).center());
        QTRY_VERIFY(m_page->m_contextMenu.isVisible());
        // The menu must be closed again, or the check after the second click would see the one
        // opened here.
        m_page->m_contextMenu.close();
        // Three rows of 30 pixels end at y = 90, so y = 200 is empty space below them, where no
        // menu may open.
        QTest::mouseClick(ui()->listWidget->viewport(), Qt::RightButton, {}, QPoint(5, 200));
        QVERIFY(!m_page->m_contextMenu.isVisible());
    }

    void selectAllDeletesWhatIsListed()
    {
        fill(30);
        list()->addItem(new KmMonitorItem(QUrl("keep.example"), nullptr));
        m_page->show();
        bind(31);
        m_page->m_searchBox->ui->lineEdit->setText("site");
        settle(30);
        // Selecting all requires Ctrl alone; with Shift added the key has no effect.
        press(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ui()->listWidget->selectedItems().size(), 0);
        press(Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(ui()->listWidget->selectedItems().size(), 30); // with and without row widgets
        press(Qt::Key_Delete);
        QCOMPARE(list()->countOfItems(), 1);
        QVERIFY(list()->monitorItemWithUrl(QUrl("keep.example")));
        // The search text is still "site", so the list is empty while the model holds
        // keep.example. That entry shows up once the text is cleared.
        settle(0);
        m_page->m_searchBox->ui->lineEdit->clear();
        settle(1);
    }

    void search()
    {
        fill(12);
        // Without a scheme QUrl treats the text as a path and keeps its capital letter. "Site"
        // then matches this entry alone, because the search is case-sensitive.
        list()->addItem(new KmMonitorItem(QUrl("Site.upper"), nullptr));
        list()->addItem(new KmMonitorItem(QUrl(QString::fromUtf8("日本.example")), nullptr));
        bind(14);
        // Typed letter by letter, so the text changes eight times and the last change has to win.
        QTest::keyClicks(m_page->m_searchBox->ui->lineEdit, "site0001");
        settle(2); // site00010, site00011
        m_page->m_searchBox->ui->lineEdit->setText("Site");
        // The count is tested first because front() must not be called on an empty result. The
        // name is tested too, since the next search also has one match and the count alone would
        // accept the old result.
        QTRY_VERIFY(m_page->resultCount() == 1 && m_page->m_results.front()->name() == QStringLiteral("Site.upper"));
        m_page->m_searchBox->ui->lineEdit->setText(QString::fromUtf8("日本"));
        QTRY_VERIFY(m_page->resultCount() == 1 && m_page->m_results.front()->name() == QString::fromUtf8("日本.example"));
        m_page->m_searchBox->ui->lineEdit->clear();
        settle(14);
    }

    void oldPassesNeverReachThePage()
    {
        fill(1600);
        bind(1600);
        // Each text restarts the pass while older batches are still queued.
        for (const char *text : {"site0", "site01", "site0", "", "site015", "site01"}) {
            // The match counts go up and down on purpose: 1600, 600, 1600, 1600, 100 and 600. One
            // processEvents() per text lets part of a pass arrive before the next text replaces
            // it.
            m_page->m_searchBox->ui->lineEdit->setText(QString::fromLatin1(text));
            QCoreApplication::processEvents();
        }
        settle(600); // site01000 to site01599
        // Gives late batches time to arrive after the list seemed complete; the count has to stay
        // at 600.
        QThread::msleep(50);
        QCoreApplication::processEvents();
        QCOMPARE(m_page->resultCount(), 600);
        QCOMPARE(ui()->listWidget->count(), 600);
        // The right count could still hide a mix of two passes, so each position is checked, from
        // site01000 at 0 to site01599 at 599.
        for (int i = 0; i < 600; ++i)
            QCOMPARE(m_page->m_results[std::size_t(i)]->name(), QStringLiteral("site%1.example").arg(1000 + i, 5, 10, QChar('0')));
    }

    // The number of entries left after the deletion decides: up to 2000 the page saves at once,
    // with 2001 it does not.
    void sizeRule_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("saves");
        QTest::newRow("1999 -> 1998") << 1999 << true;
        QTest::newRow("2000 -> 1999") << 2000 << true;
        QTest::newRow("2001 -> 2000") << 2001 << true;
        QTest::newRow("2002 -> 2001") << 2002 << false;
    }

    void sizeRule()
    {
        QFETCH(int, count);
        QFETCH(bool, saves);
        fill(count);
        bind(count);
        ui()->listWidget->item(0)->setSelected(true);
        mark();
        // The entry leaves the model in each case; only saving and announcing depend on the size.
        // An unsaved deletion stays in memory until the next save writes it.
        press(Qt::Key_Delete);
        QCOMPARE(list()->countOfItems(), count - 1);
        QCOMPARE(saved(), saves);
        QCOMPARE(announced(), saves ? 1 : 0);
        if (saves)
            QCOMPARE(storedKeys().size(), count - 1);
        // Adding always saves, and then with the earlier deletion.
        mark();
        ui()->textUrl->setText("added.example");
        m_page->btnActionAdd();
        QVERIFY(saved());
        QCOMPARE(announced(), 1);
        // One deleted and one added bring the stored number back to count. For 2002 this is the
        // first write, and the missing site00000.example proves that the earlier deletion went
        // with it.
        QCOMPARE(storedKeys().size(), count);
        QVERIFY(!storedKeys().contains("site00000.example"));
    }

    void clearAlwaysSaves()
    {
        // Starts well above 2000 entries, where deleting a single one would not be saved.
        fill(5000);
        bind(5000);
        mark();
        m_page->Clear();
        QCOMPARE(list()->countOfItems(), 0);
        QVERIFY(saved());
        QCOMPARE(announced(), 1);
        QCOMPARE(storedKeys(), QStringList());
        settle(0);
    }

    void scheduleButtonOpensTheEditor()
    {
        fill(2);
        m_page->show();
        bind(2);
        ui()->listWidget->item(1)->setSelected(true);
        QTest::mouseClick(rowWidget(1)->ui->btnSchedule, Qt::LeftButton);
        // The editor belongs to the page, so this pointer is good only while m_page exists.
        RnScheduleWndCtr *editor = m_page->m_scheduleWnd.get();
        QCOMPARE(editor->monitorItem(), list()->itemAtIndex(1));
        // Compares addresses: the editor must get the schedule of the plan itself, not a copy.
        QCOMPARE(editor->scheduleGroup(), &m_prefs->planManager()->planAtIndex(0)->regularSchedule());
        QVERIFY(editor->isVisible());
        editor->hide();
    }

    // A page that waits for its first showing lists nothing before it; from
    // then on every model is listed at once, shown or not.
    void listWaitsForTheFirstShowing()
    {
        fill(3);
        m_page->setFilterWhenShown(true);
        m_page->setPreferences(m_prefs.get());
        // Runs the event loop long enough for a pass that started too early to show its rows.
        QTest::qWait(200);
        QCOMPARE(m_page->resultCount(), 0);
        QCOMPARE(ui()->listWidget->count(), 0);
        m_page->show();
        settle(3);

        m_page->hide();
        RnPreferences other(false);
        other.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr()->addItem(
            new KmMonitorItem(QUrl("other.example"), nullptr));
        m_page->setPreferences(&other);
        settle(1);
        // The page must be given m_prefs again before the end of the test, because it lives until
        // cleanup() while the local model is destroyed here.
        m_page->setPreferences(m_prefs.get());
        settle(3);
    }

    void newModelRestartsTheList()
    {
        fill(4);
        bind(4);
        RnPreferences other(false);
        other.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr()->addItem(
            new KmMonitorItem(QUrl("other.example"), nullptr));
        m_page->setPreferences(&other);
        settle(1);
        // The page has to follow the new model's own list. The counts 4, 1 and 4 differ from step
        // to step, so settle() cannot pass on the previous rows.
        QCOMPARE(m_page->currentList(), other.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr());
        m_page->setPreferences(m_prefs.get());
        settle(4);
    }

    void languages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QList<int>>("widths"); // Add, Import, Export, Exceptions
        QTest::newRow("English") << "English" << QList<int>{75, 75, 75, 75};
        QTest::newRow("Deutsch") << "Deutsch" << QList<int>{85, 92, 85, 85};
        QTest::newRow("Español") << QString::fromUtf8("Español") << QList<int>{75, 80, 75, 90};
        QTest::newRow("Français") << QString::fromUtf8("Français") << QList<int>{75, 80, 75, 80};
        QTest::newRow("Italiano") << "Italiano" << QList<int>{75, 80, 75, 75};
        QTest::newRow("Português") << QString::fromUtf8("Português") << QList<int>{80, 75, 75, 75};
        QTest::newRow("Japanese") << QString::fromUtf8("日本語") << QList<int>{65, 90, 90, 75};
    }

    // A button is as wide as the larger of its listed width and its size hint. German Import, for
    // example, is exactly 92 when its text needs no more than that, and at least the size hint
    // otherwise.
    void languages()
    {
        QFETCH(QString, language);
        QFETCH(QList<int>, widths);
        RnLanguageMgr::instance()->setLanguage(language);
        // Delivers posted language events at once, so the page has its new texts and widths before
        // they are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        const QList<QPushButton *> buttons{ui()->btnAdd, ui()->btnImport, ui()->btnExport, ui()->btnExceptions};
        for (int i = 0; i < buttons.size(); ++i) {
            QVERIFY2(buttons[i]->width() >= widths[i], qPrintable(buttons[i]->objectName()));
            QVERIFY2(buttons[i]->width() >= buttons[i]->sizeHint().width(), qPrintable(buttons[i]->objectName()));
            // Only a text that does not fit widens its button.
            if (buttons[i]->sizeHint().width() <= widths[i])
                QCOMPARE(buttons[i]->width(), widths[i]);
        }
        if (language != QStringLiteral("English")) {
            QVERIFY(ui()->btnAdd->text() != QStringLiteral("Add"));
            QVERIFY(ui()->labelBlockAll->text() != QStringLiteral("Block all websites"));
            QVERIFY(m_page->m_searchBox->ui->lineEdit->placeholderText() != QStringLiteral("Search"));
        }
        // The arrow is not part of the translated words and must follow them in each language.
        QVERIFY(ui()->btnBlockPorn->text().endsWith(QString::fromUtf8(" ▼")));
        RnLanguageMgr::instance()->setLanguage("English");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
};

// The class with Q_OBJECT is defined in a source file and not in a header, so its moc code has to
// be included after it.
KM_TEST_MAIN(TestWebBlockPage)
#include "tst_webblock_page.moc"
