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
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnQuickAddURLCtr.h"
#include "RnWebBlockCtr.h"

#include "ui_RnQuickAddURLCtr.h"

#include <QFile>
#include <QKeyEvent>
#include <QtEndian>

#include <memory>

namespace {

// Looks the list up anew on each call, so it follows m_prefs when a test swaps the model. The
// pointer should not be kept across such a swap.
KmMonitorItemsMgr *blackList(RnPreferences *model)
{
    return model->planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr();
}

QStringList keysOf(KmMonitorItemsMgr *list)
{
    QStringList keys;
    for (KmMonitorItem *item : list->items())
        keys << item->key();
    return keys;
}

} // namespace

class TestQuickAdd : public QObject
{
    Q_OBJECT

    std::unique_ptr<RnPreferences> m_prefs;
    // Counter value just before the last Add click; announced() returns the distance from it.
    quint32 m_sequence = 0;

    static RnQuickAddURLCtr *dialog() { return RnQuickAddURLCtr::instance().get(); }
    static Ui::RnQuickAddURLCtrClass *ui() { return dialog()->ui; }
    // Opens the dialog as the menu does, types the text and presses Add.
    void add(const QString &text)
    {
        // The model is set on every call because the shared dialog may still hold the one from the
        // previous test.
        dialog()->setPreferences(m_prefs.get());
        dialog()->showQuickAdd();
        // The dialog is reused, so text left from an earlier opening must be gone.
        QVERIFY(ui()->textEdit->toPlainText().isEmpty());
        ui()->textEdit->setPlainText(text);
        // Done after opening and before the click, so a file or counter change made during setup
        // cannot pass for a save by Add.
        QFile::remove(RnProductInfo::configFilePath());
        m_sequence = mailboxSequence();
        ui()->pushButtonAdd->click();
        QVERIFY(dialog()->isHidden());
    }
    bool saved() const { return QFile::exists(RnProductInfo::configFilePath()); }
    int announced() const { return int(mailboxSequence() - m_sequence); }

private slots:
    void initTestCase()
    {
        // Changes reach the mailbox as in the program.
        RnAppMgr::instance();
    }
    void init()
    {
        RnLanguageMgr::instance()->setLanguage("English");
        m_prefs = std::make_unique<RnPreferences>(false);
        RnChangeNotifier::setPreferences(m_prefs.get());
    }
    void cleanup()
    {
        dialog()->hide();
        RnChangeNotifier::setPreferences(nullptr);
        m_prefs.reset();
    }

    void oneDialogWithItsTexts()
    {
        QCOMPARE(RnQuickAddURLCtr::instance().get(), dialog());
        QCOMPARE(dialog()->windowTitle(), QStringLiteral("Quickly Add URLs"));
        QCOMPARE(ui()->label->text(), QStringLiteral("You can add up to 100 websites at a time"));
        QCOMPARE(ui()->pushButtonCancel->text(), QStringLiteral("Cancel"));
        RnLanguageMgr::instance()->setLanguage("Deutsch");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(ui()->pushButtonAdd->text(), QStringLiteral("Hinzufügen"));
        QCOMPARE(ui()->pushButtonCancel->text(), QStringLiteral("Abbrechen"));

        // Cancel, the close button and Escape only hide it.
        dialog()->showQuickAdd();
        ui()->pushButtonCancel->click();
        QVERIFY(dialog()->isHidden());
        dialog()->showQuickAdd();
        QVERIFY(!dialog()->close());
        QVERIFY(dialog()->isHidden());
        dialog()->showQuickAdd();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog(), &escape);
        QVERIFY(dialog()->isHidden());
    }

    void lines_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("saves");

        QTest::newRow("prefixes and blanks") << QStringList() << "https://www. exa mple.com\n\thttp://b.example"
                                             << QStringList({"b.example", "example.com"}) << true;
        // Commas do not split a line: the whole line becomes one entry, cleaned of its spaces and
        // its empty part.
        QTest::newRow("comma list") << QStringList() << "a.example , ,b.example"
                                    << QStringList({"a.example,b.example"}) << true;
        QTest::newRow("blank lines, duplicates, bad addresses")
            << QStringList({"old.example"})
            << "\n\nold.example\nwww.\n   \nhttp://[::1\n1:x\nnew.example\nhttps://new.example\n\n"
            << QStringList({"new.example", "old.example"}) << true;
        // Both lines reduce to a key that is already listed, so nothing changes and nothing is
        // saved.
        QTest::newRow("only listed") << QStringList({"old.example"}) << "old.example\nwww.old.example"
                                     << QStringList({"old.example"}) << false;
        QTest::newRow("empty") << QStringList() << "" << QStringList() << false;
    }
    void lines()
    {
        QFETCH(QStringList, listed);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QFETCH(bool, saves);
        // These entries are in place before add() takes its baseline, so they do not count as a
        // save.
        for (const QString &url : listed)
            blackList(m_prefs.get())->addItem(new KmMonitorItem(QUrl(url), nullptr));
        add(text);
        QCOMPARE(keysOf(blackList(m_prefs.get())), expected);
        QCOMPARE(saved(), saves);
        QCOMPARE(announced(), saves ? 1 : 0);
    }

    // The first 100 new addresses; duplicates do not count; one save.
    void hundredAtATime()
    {
        QStringList lines;
        // site000 follows every address, giving 300 lines. If duplicates used up the limit, the
        // list would end at site049 instead of site099. The padding to three digits keeps
        // alphabetical and numeric order the same.
        for (int i = 0; i < 150; ++i)
            lines << QStringLiteral("site%1.example").arg(i, 3, 10, QChar('0')) << QStringLiteral("site000.example");
        // With block-all on they still go to the black list.
        m_prefs->planManager()->planAtIndex(0)->webItemsMgrCfg().setBlockRule(KmBlockRuleWhite);
        add(lines.join('\n'));
        const QStringList keys = keysOf(blackList(m_prefs.get()));
        QCOMPARE(keys.size(), 100);
        QCOMPARE(keys.last(), QStringLiteral("site099.example"));
        // One announcement for the whole batch, not one per address.
        QCOMPARE(announced(), 1);
    }

    // A configuration import replaces the model while the dialog is open: Add
    // goes into the new model, and the page lists it.
    void modelReplacedWhileOpen()
    {
        RnWebBlockCtr page;
        page.setFilterPacing(0, 20);
        dialog()->setWebBlockCtr(&page);
        page.setPreferences(m_prefs.get());
        dialog()->setPreferences(m_prefs.get());
        dialog()->showQuickAdd();
        ui()->textEdit->setPlainText("a.example\nb.example");

        auto next = std::make_unique<RnPreferences>(false);
        page.setPreferences(next.get());
        RnChangeNotifier::setPreferences(next.get());
        m_prefs.swap(next);
        next.reset();

        ui()->pushButtonAdd->click();
        QCOMPARE(keysOf(blackList(m_prefs.get())), QStringList({"a.example", "b.example"}));
        QTRY_COMPARE_WITH_TIMEOUT(page.resultCount(), 2, 20000);

        // Without a model nothing happens and the dialog stays.
        RnChangeNotifier::setPreferences(nullptr);
        dialog()->showQuickAdd();
        ui()->textEdit->setPlainText("c.example");
        ui()->pushButtonAdd->click();
        QVERIFY(dialog()->isVisible());
        QCOMPARE(blackList(m_prefs.get())->countOfItems(), 2);
        dialog()->setWebBlockCtr(nullptr);
    }

    void pageGoneBeforeAdd()
    {
        {
            RnWebBlockCtr page;
            dialog()->setWebBlockCtr(&page);
        }
        // The inner scope has destroyed the page; the dialog's pointer must have become null by
        // itself.
        QVERIFY(!dialog()->webBlockCtr);
        add("a.example");
        QCOMPARE(blackList(m_prefs.get())->countOfItems(), 1);
    }
};

KM_TEST_MAIN(TestQuickAdd)
#include "tst_quickadd.moc"
