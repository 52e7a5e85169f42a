/*
 * Exercises a title bar through its public accessors, signals and synthetic mouse input, without
 * the main window around it. Methods paired by the _data suffix run once per table row, and each
 * run builds its own bar, so widget state does not carry over. The language does: it lives in one
 * manager object shared by the whole process, and the captions compared elsewhere in the class are
 * the English ones. The mouse tests check that the bar reports clicks through signals, while
 * dragging it and its close button act directly on the enclosing window.
 */
#include "KmTestEnv.h"
#include "RnButton.h"
#include "RnLanguageMgr.h"
#include "RnTextFit.h"
#include "RnTitleBar.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

class TestTitleBar : public QObject
{
    Q_OBJECT

private slots:
    void tabWidthsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QList<int>>("widths"); // App Lock, Web Block, Schedule, Preferences, Menu
        QTest::newRow("Deutsch") << QStringLiteral("Deutsch") << QList<int>{80, 80, 80, 80, 50};
        QTest::newRow("English") << QStringLiteral("English") << QList<int>{70, 75, 80, 80, 50};
        QTest::newRow("Español") << QStringLiteral("Español") << QList<int>{140, 90, 80, 80, 50};
        QTest::newRow("Français") << QStringLiteral("Français") << QList<int>{126, 90, 80, 80, 50};
        QTest::newRow("Italiano") << QStringLiteral("Italiano") << QList<int>{70, 75, 80, 80, 50};
        QTest::newRow("Português") << QStringLiteral("Português") << QList<int>{110, 90, 80, 80, 50};
        QTest::newRow("日本語") << QStringLiteral("日本語") << QList<int>{80, 90, 80, 60, 60};
    }

    void tabWidthsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QList<int>, widths);
        // The bar has to start in English so that the switch below happens to an existing bar; in
        // the English row the widths must simply stay right.
        RnLanguageMgr::instance()->setLanguage(QStringLiteral("English"));
        RnTitleBar bar;
        // A bar built before the change follows it through the change event.
        RnLanguageMgr::instance()->setLanguage(language);
        // Lets events queued by the language change reach the bar before its widths are read.
        QCoreApplication::processEvents();
        RnButton *buttons[] = {bar.appLockButton(), bar.webBlockButton(), bar.scheduleButton(),
                               bar.preferencesButton(), bar.menuButton()};
        // The given width, or what the caption needs where that is more.
        for (int i = 0; i < 5; ++i) {
            // The table holds lower limits: with 70 given and a caption needing 83, the button
            // must be 83 wide, while one needing 60 stays at 70.
            const int width = qMax(widths[i], RnTextFit::neededWidth(buttons[i]));
            QCOMPARE(buttons[i]->minimumWidth(), width);
            QCOMPARE(buttons[i]->maximumWidth(), width);
            // Strictly less, so the caption's bare text leaves at least one pixel over.
            QVERIFY(QFontMetrics(buttons[i]->font()).horizontalAdvance(buttons[i]->text()) < width);
        }
        // A bar built afterwards starts with the same widths.
        RnTitleBar fresh;
        QCOMPARE(fresh.appLockButton()->maximumWidth(), buttons[0]->maximumWidth());
        // Widths alone could match with untranslated captions, so one language also proves that
        // the text changed.
        if (language == QStringLiteral("Deutsch"))
            QVERIFY(fresh.appLockButton()->text() != QStringLiteral("App Lock"));
        // Later tests compare English captions without choosing a language themselves.
        RnLanguageMgr::instance()->setLanguage(QStringLiteral("English"));
    }

    void captionsAndLooksAfterConstruction()
    {
        RnTitleBar bar;
        QCOMPARE(bar.objectName(), QStringLiteral("RnTitlebarClass"));
        QCOMPARE(bar.height(), 90);
        QCOMPARE(bar.appLockButton()->text(), QStringLiteral("App Lock"));
        QCOMPARE(bar.webBlockButton()->text(), QStringLiteral("Web Block"));
        QCOMPARE(bar.menuButton()->text(), QStringLiteral("Menu"));
        // Hover belongs to the two buttons that setCurrentTab() can select; the other three have
        // it off.
        QVERIFY(bar.appLockButton()->isHoverEnabled());
        QVERIFY(bar.webBlockButton()->isHoverEnabled());
        QVERIFY(!bar.scheduleButton()->isHoverEnabled());
        QVERIFY(!bar.preferencesButton()->isHoverEnabled());
        QVERIFY(!bar.menuButton()->isHoverEnabled());
        QCOMPARE(bar.currentTab(), 0);
    }

    void clicksAreOnlyReported_data()
    {
        // An index into both arrays of the test below, which therefore have to keep the same
        // order.
        QTest::addColumn<int>("button");
        QTest::newRow("App Lock") << 0;
        QTest::newRow("Web Block") << 1;
        QTest::newRow("Schedule") << 2;
        QTest::newRow("Preferences") << 3;
        QTest::newRow("Menu") << 4;
    }

    void clicksAreOnlyReported()
    {
        QFETCH(int, button);
        RnTitleBar bar;
        bar.show();
        RnButton *buttons[] = {bar.appLockButton(), bar.webBlockButton(), bar.scheduleButton(),
                               bar.preferencesButton(), bar.menuButton()};
        void (RnTitleBar::*clicks[])() = {&RnTitleBar::clickAppLock, &RnTitleBar::clickWebBLock,
                                           &RnTitleBar::clickSchedule, &RnTitleBar::clickPreferences,
                                           &RnTitleBar::clickMenu};
        // Held by pointer because a QSignalSpy, being a QObject, cannot be copied into a list.
        QList<QSignalSpy *> spies;
        for (auto s : clicks)
            spies << new QSignalSpy(&bar, s);
        QTest::mouseClick(buttons[button], Qt::LeftButton);
        // Checks the silent signals too: clicking button 2 must give the counts 0, 0, 1, 0, 0.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(spies[i]->count(), i == button ? 1 : 0);
        qDeleteAll(spies);
        // Selection is the main window's business.
        QCOMPARE(bar.currentTab(), 0);
        // Holds even in the Web Block row, where a bar that switched tabs by itself would fail.
        QVERIFY(bar.appLockButton()->isSelected());
    }

    void setCurrentTabSelectsExactlyOne_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("appLock");
        QTest::addColumn<bool>("webBlock");
        QTest::addColumn<int>("current");
        QTest::newRow("0") << 0 << true << false << 0;
        QTest::newRow("1") << 1 << false << true << 1;
        // A value that is neither 0 nor 1 deselects both tabs, yet currentTab() then gives 1, not
        // the 5 passed in and not the 0 a new bar starts with.
        QTest::newRow("other") << 5 << false << false << 1;
    }

    void setCurrentTabSelectsExactlyOne()
    {
        QFETCH(int, tab);
        QFETCH(bool, appLock);
        QFETCH(bool, webBlock);
        QFETCH(int, current);
        RnTitleBar bar;
        bar.setCurrentTab(tab);
        QCOMPARE(bar.appLockButton()->isSelected(), appLock);
        QCOMPARE(bar.webBlockButton()->isSelected(), webBlock);
        QCOMPARE(bar.currentTab(), current);
    }

    void windowButtonsActOnTheWindow()
    {
        QWidget window;
        auto *central = new QWidget(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(central);
        // The bar sits two levels below the window, so dragging and closing must reach the
        // top-level window and not just the bar's parent.
        auto *bar = new RnTitleBar(central);
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QSignalSpy maxSpy(bar, &RnTitleBar::clickMaxWindow);
        auto *full = bar->findChild<QPushButton *>(QStringLiteral("btnFull"));
        QTest::mouseClick(full, Qt::LeftButton);
        QCOMPARE(maxSpy.count(), 1);
        QTest::mouseDClick(bar, Qt::LeftButton, {}, QPoint(300, 20));
        // The spy keeps counting, so this is one from the button plus one from the double click.
        QCOMPARE(maxSpy.count(), 2);

        // Dragging moves the window by the pointer's movement.
        const QPoint before = window.pos();
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(300, 20));
        // Built by hand to show the left button as held during the move, while no button caused
        // the event itself. The global position is worked out before the window moves.
        QMouseEvent move(QEvent::MouseMove, QPointF(330, 45), bar->mapToGlobal(QPointF(330, 45)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(330, 45));
        // From (300, 20) to (330, 45) is 30 to the right and 25 down.
        QCOMPARE(window.pos(), before + QPoint(30, 25));

        auto *close = bar->findChild<QPushButton *>(QStringLiteral("btnClose"));
        // Comes last because it hides the window the earlier steps need.
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(window.isHidden());
    }
};

// The moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
KM_TEST_MAIN(TestTitleBar)
#include "tst_titlebar.moc"
