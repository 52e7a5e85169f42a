/*
 * Drives the web block page through its buttons, menus and slots, and checks the outcome in the
 * model's list, in the saved settings file and in the mailbox that announces changes. A test
 * starts from the fresh model and page of init(), fills the model, binds it to the page, calls
 * mark() where it needs a baseline, acts and then compares. Imports read on a worker and add
 * entries through the GUI thread's event loop, so a test has to spin events before it can see
 * their result. File dialogs are answered by KmDialogScript, and an answer must be queued before
 * the action that asks for it.
 */
#include "KmDialogScript.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmTestEnv.h"
#include "PagesTestSupport.h"
#include "RnChangeNotifier.h"
#include "RnAppMgr.h"
#include "RnLanguageMgr.h"
#include "RnPopularUrls.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnProgressCtr.h"
#include "RnSearchTextCtr.h"
#include "RnTextUrlFile.h"
#include "RnWebBlockCtr.h"

#include "ui_RnSearchTextCtr.h"
#include "ui_RnWebBlockCtr.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QThreadPool>
#include <QtEndian>

#include <algorithm>
#include <memory>

namespace {

// The mailbox as it stood each time the settings file had just been saved.
struct SaveWatch
{
    struct Seen
    {
        quint32 sequence;
        int type;
    };
    // Static because a Qt message handler is a plain function pointer and cannot carry an object.
    // For the same reason only one SaveWatch may live at a time: a second would store handler() as
    // its own predecessor and recurse.
    static inline QList<Seen> seen;
    static inline QtMessageHandler previous = nullptr;
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // The save is recognised by its log text, character for character. If that message is
        // reworded, seen stays empty and the size checks in the tests fail.
        if (text.contains(QLatin1String("info:save preferss file")))
            seen << Seen{mailboxSequence(), mailboxType()};
        // Passing the message on keeps the test framework's own logging working while the watch is
        // installed.
        if (previous)
            previous(type, context, text);
    }
    SaveWatch()
    {
        // The list outlives the object, so entries from an earlier data row have to go before the
        // handler starts collecting.
        seen.clear();
        previous = qInstallMessageHandler(handler);
    }
    ~SaveWatch() { qInstallMessageHandler(previous); }
};

// Reads the settings file into a separate model, so a check sees what reached the disk and not
// what the page's model holds. Returns null when the file cannot be loaded.
std::unique_ptr<RnPreferences> loadStored()
{
    auto stored = std::make_unique<RnPreferences>(false);
    if (!stored->loadPreferencesFromFile(RnProductInfo::configFilePath()))
        return nullptr;
    return stored;
}

// A set ignores order and hides repeated keys, so tests that care about duplicates compare
// countOfItems() as well.
QSet<QString> keysOf(KmMonitorItemsMgr *list)
{
    QSet<QString> keys;
    for (KmMonitorItem *item : list->items())
        keys << item->key();
    return keys;
}

// Replaces the file under the test root and returns its path for the dialog script. A failed open
// or a short write aborts the run, since a test on half a file would mislead.
QString writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(KmTest::rootDir()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // The marker text keeps an unreadable file apart from an empty one, which is a valid export of
    // an empty list.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Zero-padded to five digits, so site(7) is "site00007.example" and key order matches number
// order.
QString site(int i)
{
    return QStringLiteral("site%1.example").arg(i, 5, 10, QChar('0'));
}

} // namespace

class TestWebBlockPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<RnPreferences> m_prefs;
    // Declared after m_prefs, so it is destroyed first; the page is handed a raw pointer to the
    // model.
    std::unique_ptr<RnWebBlockCtr> m_page;
    // Mailbox counter at the last mark(), the baseline for announced().
    quint32 m_sequence = 0;

    Ui::RnWebBlockCtrClass *ui() { return m_page->ui; }
    KmPlan *plan() { return m_prefs->planManager()->planAtIndex(0); }
    // Looked up afresh on each call, so after a test swaps m_prefs the helpers work on the new
    // model's list.
    KmMonitorItemsMgr *list() { return plan()->webItemsMgrCfg().blackItemsMgr(); }
    // The start offset keeps groups apart: fill(100, 20000) adds site20000 to site20099 and cannot
    // collide with lower numbers in an import file.
    void fill(int count, int from = 0)
    {
        for (int i = from; i < from + count; ++i)
            list()->addItem(new KmMonitorItem(QUrl(site(i)), nullptr));
    }
    void bind()
    {
        m_page->setPreferences(m_prefs.get());
        // The filter delivers its results later through the event loop, so binding is complete
        // only once the result count has caught up with the list.
        QTRY_COMPARE_WITH_TIMEOUT(m_page->resultCount(), list()->countOfItems(), 20000);
    }
    // Deleting the settings file turns its mere existence into proof of a save since this point.
    // Call it after filling and binding, so that the setup is not counted.
    void mark()
    {
        QFile::remove(RnProductInfo::configFilePath());
        m_sequence = mailboxSequence();
    }
    bool saved() const { return QFile::exists(RnProductInfo::configFilePath()); }
    // Unsigned subtraction gives the right distance even if the counter wraps around between the
    // two readings.
    int announced() const { return int(mailboxSequence() - m_sequence); }
    // The tests never show the page, so isVisible() would be false for its children whatever their
    // state. isHidden() tells whether the overlay itself was hidden.
    bool overlayShown() const { return !m_page->m_progress->isHidden(); }
    // Imports the file through the menu's "TXT file" and waits for the end.
    void importFile(KmDialogScript &dialogs, const QString &path)
    {
        // Queued first, because the trigger below opens the dialog and takes its answer before it
        // returns.
        dialogs.chooseFile(path);
        m_page->m_importMenu.actions().first()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->importRunning(), 20000);
    }
    // Lets the first additions of a running import arrive, not all of them.
    void waitForFirstAdditions(int before)
    {
        QElapsedTimer timer;
        timer.start();
        // The one-millisecond limit hands control back often, so the loop can stop soon after the
        // count first changes instead of draining the whole import.
        while (list()->countOfItems() == before && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QVERIFY(list()->countOfItems() > before);
        // Without this a finished import would pass unnoticed and the caller would no longer test
        // an interruption.
        QVERIFY(m_page->importRunning());
    }
    QAction *categoryAction(const QString &name)
    {
        // Category actions carry an index into m_categoryNames as their data. The text file action
        // carries none, and isValid() skips it, since toInt() would turn the missing value into 0,
        // the first category. Returns null when no category has that name.
        for (QAction *action : m_page->m_importMenu.actions())
            if (action->data().isValid() && m_page->m_categoryNames.at(action->data().toInt()) == name)
                return action;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        // Changes reach the mailbox as in the program.
        RnAppMgr::instance();
    }
    void init()
    {
        // The tests compare English menu texts and dialog titles.
        RnLanguageMgr::instance()->setLanguage("English");
        m_prefs = std::make_unique<RnPreferences>(false);
        m_page = std::make_unique<RnWebBlockCtr>();
        m_page->setFilterPacing(0, 200);
        m_page->resize(562, 355);
    }
    void cleanup()
    {
        // The page goes before the model it points to. Then the pool is waited for, so no worker
        // runs on into the next test, and last the events are processed that the worker may have
        // posted in the meantime.
        m_page.reset();
        m_prefs.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    // --- block all and the adult-site mode ---------------------------------

    void blockAll_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("message");
        // Turning block all on means going from the black-list rule to the white-list rule. The
        // last column is the message type expected in the mailbox.
        QTest::newRow("on") << int(KmBlockRuleBlack) << int(KmBlockRuleWhite) << 4;
        QTest::newRow("off") << int(KmBlockRuleWhite) << int(KmBlockRuleBlack) << 5;
    }
    void blockAll()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(int, message);
        fill(3);
        plan()->webItemsMgrCfg().setBlockRule(KmBlockRuleType(before));
        m_page->setPreferences(m_prefs.get());
        // Block all lists the white list, which the page never fills.
        QTRY_COMPARE(m_page->resultCount(), before == KmBlockRuleWhite ? 0 : 3);
        const int rows = ui()->listWidget->count();
        mark();
        SaveWatch watch;
        QTest::mouseClick(ui()->btnBlockAllCheck, Qt::LeftButton);
        QCOMPARE(int(plan()->webItemsMgrCfg().blockRule()), after);
        // One message, written before the save; no "rules changed" after it.
        QCOMPARE(announced(), 1);
        QCOMPARE(mailboxType(), message);
        QCOMPARE(SaveWatch::seen.size(), 1);
        // The save already sees the new message: with a baseline of 10 it finds 11.
        // adultSiteMode() expects the opposite order, where the save still finds 10.
        QCOMPARE(SaveWatch::seen.first().sequence, m_sequence + 1);
        QCOMPARE(SaveWatch::seen.first().type, message);
        auto stored = loadStored();
        QVERIFY(stored);
        QCOMPARE(int(stored->planManager()->planAtIndex(0)->webItemsMgrCfg().blockRule()), after);
        // With block all on, the widgets that edit, search or transfer the list are disabled,
        // while the adult-site and exceptions buttons stay usable in both states.
        const bool on = after == KmBlockRuleWhite;
        QCOMPARE(ui()->textUrl->isEnabled(), !on);
        QCOMPARE(ui()->btnImport->isEnabled(), !on);
        QCOMPARE(ui()->btnExport->isEnabled(), !on);
        QCOMPARE(ui()->listWidget->isEnabled(), !on);
        QCOMPARE(m_page->m_searchBox->ui->lineEdit->isEnabled(), !on);
        QVERIFY(ui()->btnBlockPorn->isEnabled());
        QVERIFY(ui()->btnExceptions->isEnabled());
        // The rows stay as they were: the filter was not restarted.
        QTest::qWait(50);
        // The two rules list different lists, three entries against none, so a restarted filter
        // would show up as a changed row count.
        QCOMPARE(ui()->listWidget->count(), rows);
    }

    void adultSiteMode_data()
    {
        QTest::addColumn<int>("mode");
        // The row name is also the expected menu text, and the number is both the stored mode and
        // the position in the menu.
        QTest::newRow("Unblock") << 0;
        QTest::newRow("Follow Schedule") << 1;
        QTest::newRow("Always Block") << 2;
    }
    void adultSiteMode()
    {
        QFETCH(int, mode);
        // Starts from a different mode, 2 for row 0 and 0 for the others, so the trigger is a real
        // change in each row.
        m_prefs->setBlockPornType(mode == 0 ? 2 : 0);
        bind();
        const QList<QAction *> actions = m_page->m_pornMenu.actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions.at(mode)->text(), QString::fromLatin1(QTest::currentDataTag()));
        mark();
        SaveWatch watch;
        actions.at(mode)->trigger();
        QCOMPARE(m_prefs->blockPornType(), mode);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(actions.at(i)->isChecked(), i == mode);
        // Saved first, then announced.
        QCOMPARE(SaveWatch::seen.size(), 1);
        // The counter still stands at the baseline during the save, so the message came
        // afterwards.
        QCOMPARE(SaveWatch::seen.first().sequence, m_sequence);
        QCOMPARE(announced(), 1);
        QCOMPARE(mailboxType(), 1);
        auto stored = loadStored();
        QVERIFY(stored);
        QCOMPARE(stored->blockPornType(), mode);
        // A new model ticks its own mode.
        RnPreferences other(false);
        // Gives 1, 2 and 0 for modes 0, 1 and 2, which is never the mode just set.
        other.setBlockPornType((mode + 1) % 3);
        m_page->setPreferences(&other);
        QVERIFY(actions.at((mode + 1) % 3)->isChecked());
        QVERIFY(!actions.at(mode)->isChecked());
        // The page has to let go of the local model before that goes out of scope.
        m_page->setPreferences(m_prefs.get());
    }

    void enablePornSlot()
    {
        bind();
        QVERIFY(!m_prefs->enableBlockPorn());
        mark();
        m_page->checkChangeEnablePorn(Qt::Unchecked); // unchanged: nothing
        QVERIFY(!saved());
        QCOMPARE(announced(), 0);
        m_page->checkChangeEnablePorn(Qt::Checked);
        QVERIFY(m_prefs->enableBlockPorn());
        QVERIFY(saved());
        QCOMPARE(announced(), 1);
        QVERIFY(loadStored()->enableBlockPorn());
    }

    // --- import -------------------------------------------------------------

    void importMenu()
    {
        const QList<QAction *> actions = m_page->m_importMenu.actions();
        // The text file entry plus ten categories.
        QCOMPARE(actions.size(), 11);
        QCOMPARE(actions.first()->text(), QStringLiteral("TXT file"));
        QCOMPARE(m_page->m_importMenu.font().pointSize(), 10);
        QStringList expected = RnPopularUrls::instance().categoryNames();
        // The adult category is left out of this menu, so the index stored in an action counts in
        // the list without it: action 1 holds 0, action 2 holds 1.
        expected.removeOne("Porn Sites");
        for (int i = 1; i < actions.size(); ++i) {
            QCOMPARE(actions.at(i)->data().toInt(), i - 1);
            QCOMPARE(actions.at(i)->text(), RnPopularUrls::translatedCategoryName(expected.at(i - 1)));
        }
    }

    void importTextFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("two addresses, an empty line, www.")
            << QByteArray("https://www.a.example\r\n\r\nwww.\r\nb.example") << QStringList{"a.example", "b.example"};
        QTest::newRow("lone cr ends") << QByteArray("a.example\rb.example\r") << QStringList{"a.example", "b.example"};
        QTest::newRow("non-Latin") << QStringLiteral("https://пример.рф\nwww.例え.jp\n").toUtf8()
                                   << QStringList{QStringLiteral("пример.рф"), QStringLiteral("例え.jp")};
        // The byte FC is not valid UTF-8 but is "ü" in Latin-1, which the expected name requires
        // as the fallback. The literal is split because the following "c" would otherwise be read
        // as another hex digit of the escape.
        QTest::newRow("invalid utf-8") << QByteArray("b\xFC" "cher.de\n") << QStringList{QStringLiteral("bücher.de")};
        QTest::newRow("addresses without a key") << QByteArray("1:2\n[::1]\n192.168.1.1:8080\n   \nhttp://\nok.example\n")
                                                 << QStringList{"ok.example"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        // The test fills the list with site00000 and site00001 first, so the first line repeats an
        // existing entry. The last line repeats new.example once its scheme is stripped.
        QTest::newRow("duplicates") << QByteArray("site00000.example\nnew.example\nhttps://new.example\n")
                                    << QStringList{"new.example"};
    }
    void importTextFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, added);
        fill(2);
        bind();
        const QSet<QString> before = keysOf(list());
        const QString path = writeFile("import.txt", bytes);
        KmDialogScript dialogs;
        mark();
        importFile(dialogs, path);
        QCOMPARE(dialogs.requests().size(), 1);
        const RnDialogSeam::Request &request = dialogs.requests().first();
        QCOMPARE(request.kind, RnDialogSeam::Kind::OpenFile);
        QCOMPARE(request.title, QStringLiteral("Import Txt"));
        QCOMPARE(request.filter, QStringLiteral("*.txt"));
        QVERIFY(!request.parent);
        // For the duplicates row this is site00000, site00001 and new.example: what was there
        // stays, and a repeated address is merged.
        QCOMPARE(keysOf(list()), before + QSet<QString>(added.begin(), added.end()));
        QVERIFY(!overlayShown());
        QTRY_COMPARE(m_page->resultCount(), list()->countOfItems());
        // The rows are waited for separately from the result count, as the widget may be filled
        // after the results are known.
        QTRY_COMPARE(ui()->listWidget->count(), list()->countOfItems());
        // Saved and announced at the end, even with nothing added.
        QVERIFY(saved());
        QCOMPARE(announced(), 1);
        QCOMPARE(keysOf(loadStored()->planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr()), keysOf(list()));
    }

    // One report per entry added, rising with the lines read to about 100.
    void importProgressRisesToTheEnd()
    {
        QStringList lines;
        // Each fourth line is empty, so 400 lines leave 300 entries.
        for (int i = 0; i < 400; ++i)
            lines << (i % 4 == 3 ? QString() : QStringLiteral("site%1.example").arg(i));
        std::vector<int> progress;
        const QStringList entries = RnWebBlockCtr::cleanImportLines(lines, &progress);
        QCOMPARE(entries.size(), 300);
        QCOMPARE(progress.size(), std::size_t(300));
        QVERIFY(progress.front() <= 1);
        QVERIFY2(progress.back() >= 99 && progress.back() <= 100, qPrintable(QString::number(progress.back())));
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        QCOMPARE(progress.at(150), 50); // line 200 of 400
    }

    // Tells two cases apart: with no answer queued the dialog counts as cancelled and no import
    // starts, while a chosen path that cannot be read still runs through to the save and the
    // message.
    void importWithoutFile()
    {
        fill(1);
        bind();
        KmDialogScript dialogs;
        mark();
        // Cancelled: nothing at all.
        m_page->importTxtAction();
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(!m_page->importRunning());
        QVERIFY(!overlayShown());
        QVERIFY(!saved());
        // A missing file adds nothing but the import still ends.
        importFile(dialogs, QDir(KmTest::rootDir()).filePath("missing.txt"));
        QCOMPARE(list()->countOfItems(), 1);
        QVERIFY(!overlayShown());
        QVERIFY(saved());
        QCOMPARE(announced(), 1);
        QVERIFY(dialogs.messages().isEmpty());
    }

    void importCategoryKeepsExisting()
    {
        const QStringList urls = RnPopularUrls::instance().urlsOfCategory("Gambling Sites");
        QVERIFY(urls.size() > 2);
        // Stripped the way the expected keys below are, so this entry has the same key as one the
        // category brings in.
        const QString existing = stripUrlPrefix(urls.at(1));
        list()->addItem(new KmMonitorItem(QUrl(existing, QUrl::TolerantMode), nullptr));
        KmMonitorItem *kept = list()->items().first();
        bind();
        mark();
        QAction *action = categoryAction("Gambling Sites");
        QVERIFY(action);
        QVERIFY(!categoryAction("Porn Sites"));
        action->trigger();
        // Checked before any events run: the import counts as running, with its overlay up, as
        // soon as the trigger returns.
        QVERIFY(m_page->importRunning());
        QVERIFY(overlayShown());
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->importRunning(), 20000);
        QSet<QString> expected;
        for (const QString &url : urls)
            expected << QUrl(stripUrlPrefix(url), QUrl::TolerantMode).toString();
        QCOMPARE(keysOf(list()), expected);
        // Compares pointers, not keys: the entry that was there must survive as the same object,
        // not be replaced by an equal one.
        QCOMPARE(list()->monitorItemWithUrl(QUrl(existing, QUrl::TolerantMode)), kept);
        QVERIFY(saved());
        QCOMPARE(announced(), 1);
    }

    // 1990 entries and 20 imported ones make 2010. They stay in the model and are listed, but at
    // this size the import is expected to end with neither a save nor a message, unlike the small
    // imports above.
    void importOverTheSizeRule()
    {
        fill(1990);
        bind();
        QByteArray bytes;
        for (int i = 1990; i < 2010; ++i)
            bytes += site(i).toLatin1() + "\n";
        KmDialogScript dialogs;
        mark();
        importFile(dialogs, writeFile("twenty.txt", bytes));
        QCOMPARE(list()->countOfItems(), 2010);
        QVERIFY(!overlayShown());
        QTRY_COMPARE_WITH_TIMEOUT(m_page->resultCount(), 2010, 20000);
        QVERIFY(!saved());
        QCOMPARE(announced(), 0);
    }

    // The worker reads while the user types into the search and adds by
    // hand; every addition happens on the GUI thread, so the result is the
    // union of all of them, whatever the interleaving.
    void importWhileTheUserWorks()
    {
        fill(100, 20000);
        bind();
        // Small batches spread the additions over many events, which leaves room for the user's
        // actions in between.
        m_page->setImportBatchSize(3);
        QSet<QString> expected = keysOf(list());
        QByteArray bytes;
        const char *prefixes[] = {"", "https://", "http://www.", "www.", "https://www."};
        const char *junk[] = {"", "www.", "https://", "1:2", "[::1]", "   ", "http://www."};
        int n = 0;
        // n counts lines, junk included. Nine addresses bring one junk line, so the loop ends
        // after 9000 addresses and 1000 junk lines. With i % 6000 those are 6000 different
        // addresses and 3000 repeats.
        for (int i = 0; n < 10000; ++i) {
            const QString address = site(i % 6000); // duplicates from line 6000 on
            // Mixes the five prefixes and both line endings within one file; whatever the form,
            // the entry must come out as the bare address.
            bytes += QByteArray(prefixes[i % 5]) + address.toUtf8() + (i % 3 ? "\n" : "\r\n");
            expected << address;
            ++n;
            if (i % 9 == 0) {
                bytes += QByteArray(junk[i % 7]) + "\n";
                ++n;
            }
        }
        const QString path = writeFile("big.txt", bytes);
        KmDialogScript dialogs;
        dialogs.chooseFile(path);
        m_page->importTxtAction();
        QVERIFY(m_page->importRunning());
        // While the worker reads and the additions arrive: search, add by
        // hand, ask for a second import (refused while this one runs).
        QLineEdit *search = m_page->m_searchBox->ui->lineEdit;
        QTest::keyClicks(search, "site");
        ui()->textUrl->setText("https://www.by-hand.example");
        m_page->btnActionAdd();
        expected << "by-hand.example";
        // The category's addresses are not put into expected, so a second import that was let in
        // would fail the comparison at the end.
        categoryAction("Gambling Sites")->trigger();
        int handAddsDuringImport = 0;
        // The step limit keeps a hanging import from looping forever; the wait after the loop then
        // reports it.
        for (int step = 0; m_page->importRunning() && step < 100000; ++step) {
            if (step % 7 == 0 && handAddsDuringImport < 12 && m_page->importRunning()) {
                // Even steps type a 0 and odd ones delete it, so the search text alternates
                // between "site0" and "site" and each hand-made addition comes with a changed
                // search.
                QTest::keyClick(search, step % 2 ? Qt::Key_Backspace : Qt::Key_0);
                const QString hand = QStringLiteral("hand%1.example").arg(step);
                ui()->textUrl->setText(hand);
                m_page->btnActionAdd();
                expected << hand;
                ++handAddsDuringImport;
                categoryAction("Gambling Sites")->trigger();
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        QVERIFY(handAddsDuringImport > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->importRunning(), 30000);
        QCOMPARE(keysOf(list()), expected);
        // 6000 file addresses, 100 entries from fill(), by-hand.example and the names added in the
        // loop. The count would reveal a doubled entry that the set comparison hides.
        QCOMPARE(list()->countOfItems(), 6000 + 100 + 1 + handAddsDuringImport);
        // The listing follows the search text over the whole list.
        m_page->m_searchBox->ui->lineEdit->clear();
        QTRY_COMPARE_WITH_TIMEOUT(m_page->resultCount(), list()->countOfItems(), 30000);
        QVERIFY(!overlayShown());
    }

    // A configuration import binds a new model while an import runs: the
    // rest of the old import is dropped, the new model stays as imported.
    void modelReplacedDuringImport()
    {
        fill(5);
        bind();
        // Two entries at a time from 20000 lines keep the import running long enough to be
        // interrupted.
        m_page->setImportBatchSize(2);
        QByteArray bytes;
        for (int i = 100; i < 20100; ++i)
            bytes += site(i).toLatin1() + "\n";
        KmDialogScript dialogs;
        dialogs.chooseFile(writeFile("long.txt", bytes));
        m_page->importTxtAction();
        waitForFirstAdditions(5);
        auto replacement = std::make_unique<RnPreferences>(false);
        replacement->planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr()->addItem(
            new KmMonitorItem(QUrl("imported.example"), nullptr));
        // The new model is bound before the old one is deleted below, so the page is never left
        // with a pointer to a deleted model.
        m_page->setPreferences(replacement.get());
        m_prefs.reset(); // the old model goes, as the configuration import deletes it
        // Moving the unique_ptr leaves the object where it is, so the pointer the page was given
        // stays valid, and list() now reads the new model.
        m_prefs = std::move(replacement);
        // Marked only after the swap, so a save or message from here on could only come from the
        // remains of the old import.
        mark();
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->importRunning(), 20000);
        QCOMPARE(keysOf(list()), QSet<QString>{"imported.example"});
        QVERIFY(!overlayShown());
        QTRY_COMPARE(m_page->resultCount(), 1);
        // Nothing of the old import is saved over the new model.
        QVERIFY(!saved());
        QCOMPARE(announced(), 0);
    }

    // Quit in the middle of an import saves what the model holds; the page
    // going away with additions still queued loses nothing that was saved.
    void quitDuringImport()
    {
        fill(5);
        bind();
        m_page->setImportBatchSize(2);
        QByteArray bytes;
        for (int i = 100; i < 20100; ++i)
            bytes += site(i).toLatin1() + "\n";
        KmDialogScript dialogs;
        dialogs.chooseFile(writeFile("long.txt", bytes));
        m_page->importTxtAction();
        waitForFirstAdditions(5);
        // The notifier holds this test's model just for quitApp(). It is set back to null because
        // the model is deleted further down.
        RnChangeNotifier::setPreferences(m_prefs.get());
        RnAppMgr::instance().quitApp();
        RnChangeNotifier::setPreferences(nullptr);
        const QSet<QString> atQuit = keysOf(list());
        // 5 entries and 20000 lines would make 20005, so a smaller number shows that the import
        // was cut short.
        QVERIFY(atQuit.size() < 20005);
        // The main window goes with the page, then the model.
        m_page.reset();
        m_prefs.reset();
        // Lets the worker finish and delivers what it had queued although page and model are gone.
        // The file must still hold exactly the entries present at the quit.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        auto stored = loadStored();
        QVERIFY(stored);
        QCOMPARE(keysOf(stored->planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr()), atQuit);
    }

    // --- export -------------------------------------------------------------

    void exportRoundTrip()
    {
        const QStringList names{"a.example", QStringLiteral("пример.рф"), QStringLiteral("bücher.de"),
                                QStringLiteral("例え.jp"), "z.example/path"};
        for (const QString &name : names)
            list()->addItem(new KmMonitorItem(QUrl(name, QUrl::TolerantMode), nullptr));
        bind();
        KmDialogScript dialogs;
        const QString path = writeFile("export.txt", "an older, longer file that is replaced\n");
        dialogs.chooseFile(path);
        m_page->btnActionExport();
        QCOMPARE(dialogs.requests().size(), 1);
        const RnDialogSeam::Request &request = dialogs.requests().first();
        QCOMPARE(request.kind, RnDialogSeam::Kind::SaveFile);
        QCOMPARE(request.title, QStringLiteral("Save File"));
        QCOMPARE(request.dirOrName, QStringLiteral("untitle.txt"));
        QCOMPARE(request.filter, QStringLiteral("text(*.txt)"));
        QVERIFY(!request.parent);
        QByteArray expected;
        // Built in the list's own order as UTF-8, each name followed by a bare line feed, and
        // compared with the raw bytes of the file.
        for (KmMonitorItem *item : list()->items())
            expected += item->name().toUtf8() + "\n";
        QCOMPARE(readFile(path), expected);

        // Read back into an empty list: the same entries.
        const QSet<QString> exported = keysOf(list());
        list()->ClearItems();
        // The list was emptied directly in the model, behind the page's back, so the page has to
        // filter again before the import.
        m_page->resetFilter();
        importFile(dialogs, path);
        QCOMPARE(keysOf(list()), exported);
        QVERIFY(dialogs.messages().isEmpty());
    }

    void exportAsciiBytes_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty list") << QStringList{} << QByteArray();
        // Key order, each name and "\n": the bytes of the Latin-1 form.
        QTest::newRow("ascii") << QStringList{"b.example", "a.example", "games"}
                               << QByteArray("a.example\nb.example\ngames\n");
    }
    void exportAsciiBytes()
    {
        QFETCH(QStringList, names);
        QFETCH(QByteArray, bytes);
        for (const QString &name : names)
            list()->addItem(new KmMonitorItem(QUrl(name, QUrl::TolerantMode), nullptr));
        bind();
        // Gives the file old content, so that exporting an empty list has to truncate it to zero
        // bytes; leftovers would show in the comparison.
        const QString path = writeFile("ascii.txt", "old\n");
        QVERIFY(m_page->exportToFile(path));
        QCOMPARE(readFile(path), bytes);
        // Importing it again changes nothing.
        KmDialogScript dialogs;
        const QSet<QString> before = keysOf(list());
        importFile(dialogs, path);
        QCOMPARE(keysOf(list()), before);
        // A second export after the import must give the same bytes, so neither content nor order
        // may have shifted.
        QVERIFY(m_page->exportToFile(path));
        QCOMPARE(readFile(path), bytes);
    }

    void exportFailureIsTold()
    {
        fill(2);
        bind();
        KmDialogScript dialogs;
        // Cancelled: nothing written, nothing said.
        m_page->btnActionExport();
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.messages().isEmpty());
        // A folder in place of the file.
        dialogs.chooseFile(KmTest::rootDir());
        m_page->btnActionExport();
        QCOMPARE(dialogs.messages().size(), 1);
        // The script records message boxes among its requests too, so the last one is the warning
        // and not the file dialog.
        QCOMPARE(dialogs.requests().last().title, QStringLiteral("Warning"));
        QCOMPARE(dialogs.requests().last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(QFileInfo(KmTest::rootDir()).isDir());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here,
// after the definition it refers to.
KM_TEST_MAIN(TestWebBlockPage)
#include "tst_webimport_page.moc"
