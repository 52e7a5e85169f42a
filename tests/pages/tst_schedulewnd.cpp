#include "KmDialogScript.h"
#include "KmMonitorItem.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "KmTestEnv.h"
#include "PagesTestSupport.h"
#include "RnChangeNotifier.h"
#include "RnScheduleListItem.h"
#include "RnScheduleListView.h"
#include "RnScheduleWndCtr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTimeEdit>

#include "ui_RnScheduleListItem.h"
#include "ui_RnScheduleListView.h"
#include "ui_RnScheduleWndCtr.h"

namespace {

// Builds an entry without checking it, so a start after the end can be stored as well. In the mask
// bit 0 is Monday and bit 6 Sunday: 31 = 1 + 2 + 4 + 8 + 16 is Monday to Friday, 96 = 32 + 64 the
// weekend, 5 = 1 + 4 Monday and Wednesday. The callers pass the result straight to addItem() and
// never delete it.
KmScheduleItem *entry(int config, int mask, QTime start, QTime end)
{
    auto *item = new KmScheduleItem;
    item->setConfig(KmScheduleItemConfigue(config));
    item->setRepeatMask(mask);
    item->setStartTime(start);
    item->setEndTime(end);
    return item;
}

// Box d belongs to mask bit 1 << d. The loops over the days rely on this order.
QList<QCheckBox *> dayBoxes(Ui::RnScheduleListItemClass *ui)
{
    return {ui->checkMonday, ui->checkTuesday,  ui->checkWednesday, ui->checkTursday,
            ui->checkFriday, ui->checkSaturday, ui->checkSunday};
}

} // namespace

// The schedule rows (one entry each) and the editor window around them.
class TestScheduleWnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<RnPreferences> m_prefs;
    // One watch serves the whole run. init() resets it, and a test that checks two changes in a
    // row has to reset it in between, or the first save would hide a missing second one.
    std::unique_ptr<KmSaveWatch> m_watch;

    static Ui::RnScheduleListItemClass *ui(RnScheduleListItem *row) { return row->ui; }
    static Ui::RnScheduleWndCtrClass *ui(RnScheduleWndCtr *w) { return w->ui; }
    static RnScheduleListView *list(RnScheduleWndCtr *w) { return w->ui->scheduleListView; }
    // y = 10 lies in the title part of a row, open or closed. Only a release is sent, without a
    // press.
    static void clickHeader(RnScheduleListItem *row, int y = 10)
    {
        QTest::mouseRelease(row, Qt::LeftButton, Qt::NoModifier, QPoint(100, y));
    }
    // Returns a reference into the current model, so it must not be called or kept while m_prefs
    // is empty.
    KmScheduleGroup &general() { return m_prefs->planManager()->planAtIndex(0)->regularSchedule(); }

private slots:
    void initTestCase()
    {
        m_watch = std::make_unique<KmSaveWatch>();
    }
    void init()
    {
        switchLanguage(QStringLiteral("English"));
        m_prefs = std::make_unique<RnPreferences>(false);
        while (general().countOfItems())
            general().removeItemAtIndex(0);
        RnChangeNotifier::setPreferences(m_prefs.get());
        m_watch->reset();
    }
    void cleanup()
    {
        RnChangeNotifier::setPreferences(nullptr);
        m_prefs.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- rows ----------------------------------------------------------

    void rowShowsEntryWithoutSaving_data()
    {
        QTest::addColumn<int>("config");
        QTest::addColumn<int>("mask");
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("daysEnabled");
        // The day boxes are locked for the fixed kinds; only kind 3, the custom one, lets the user
        // tick single days.
        QTest::newRow("working days") << 0 << 31 << QTime(9, 0) << QTime(17, 0) << "09:00 - 17:00, Working Day" << false;
        QTest::newRow("weekend") << 1 << 96 << QTime(8, 0) << QTime(12, 30) << "08:00 - 12:30, Weekend" << false;
        QTest::newRow("custom days") << 3 << 5 << QTime(1, 0) << QTime(2, 0) << "01:00 - 02:00, Mon,Wed" << true;
        // With an empty mask no day name follows, so the title ends in a comma and a space.
        QTest::newRow("no days") << 3 << 0 << QTime(1, 0) << QTime(2, 0) << "01:00 - 02:00, " << true;
        // Stored by an imported file: shown as it is, nothing refused.
        QTest::newRow("start after end") << 2 << 127 << QTime(22, 0) << QTime(2, 0) << "22:00 - 02:00, Every Day"
                                         << false;
    }
    void rowShowsEntryWithoutSaving()
    {
        QFETCH(int, config);
        QFETCH(int, mask);
        QFETCH(QTime, start);
        QFETCH(QTime, end);
        // Set up before the row exists, so a warning raised while the row fills its widgets would
        // be recorded too.
        KmDialogScript boxes;
        // Declared before the view, so the view is destroyed first and never outlives the group it
        // shows.
        KmScheduleGroup group;
        group.addItem(entry(config, mask, start, end));
        RnScheduleListView view;
        view.resize(449, 300);
        view.setScheduleGroup(&group);
        RnScheduleListItem *row = view.rows().at(0);
        clickHeader(row);
        QVERIFY(row->isExpanded());
        QFETCH(QString, title);
        QCOMPARE(ui(row)->textTitle->text(), title);
        QCOMPARE(ui(row)->comboBox->currentIndex(), config);
        QCOMPARE(ui(row)->timeEditStart->time(), start);
        QCOMPARE(ui(row)->timeEditEnd->time(), end);
        const QList<QCheckBox *> boxesOfDays = dayBoxes(ui(row));
        for (int d = 0; d < 7; ++d) {
            // For mask 5 the bits 1 and 4 are set, so the boxes at d = 0 and d = 2 are ticked and
            // the rest are not.
            QCOMPARE(boxesOfDays.at(d)->isChecked(), bool(mask & (1 << d)));
            QFETCH(bool, daysEnabled);
            QCOMPARE(boxesOfDays.at(d)->isEnabled(), daysEnabled);
        }
        QVERIFY(!ui(row)->deleteBtn->isHidden());
        // Filling the editors sets times and boxes just as a user would. That must not count as an
        // edit, not even for 22:00 to 02:00, which would be refused if entered by hand.
        QVERIFY(boxes.requests().isEmpty());
        QVERIFY(!m_watch->saved());
        // -1 means that no message was sent since the last reset.
        QCOMPARE(m_watch->sentType(), -1);
        QCOMPARE(group.itemAtIndex(0)->startTime(), start);
        QCOMPARE(group.itemAtIndex(0)->repeatMask(), mask);
    }

    void kindsAndWeekdays()
    {
        KmScheduleGroup group;
        group.addItem(entry(0, 31, QTime(9, 0), QTime(17, 0)));
        RnScheduleListView view;
        view.setScheduleGroup(&group);
        RnScheduleListItem *row = view.rows().at(0);
        view.setExpandedIndex(0);
        KmScheduleItem *item = group.itemAtIndex(0);

        // Choosing a fixed kind overwrites the mask with that kind's days and keeps the boxes
        // locked.
        ui(row)->comboBox->setCurrentIndex(1);
        QCOMPARE(item->config(), KmScheduleItemConfigueWeekend);
        QCOMPARE(item->repeatMask(), 96);
        const QList<QCheckBox *> days = dayBoxes(ui(row));
        for (int d = 0; d < 7; ++d) {
            QCOMPARE(days.at(d)->isChecked(), d >= 5);
            QVERIFY(!days.at(d)->isEnabled());
        }
        QVERIFY(m_watch->saved());
        QCOMPARE(m_watch->sentType(), int(RnMessageDataChange));

        m_watch->reset();
        ui(row)->comboBox->setCurrentIndex(3);
        // Switching to the custom kind only unlocks the boxes; the weekend days stay as a starting
        // point.
        QCOMPARE(item->repeatMask(), 96);
        for (QCheckBox *box : days)
            QVERIFY(box->isEnabled());
        days.at(0)->setChecked(true);
        days.at(6)->setChecked(false);
        // From 96, ticking Monday adds 1 and clearing Sunday takes away 64, which leaves 33:
        // Monday and Saturday.
        QCOMPARE(item->repeatMask(), 1 + 32);
        QCOMPARE(item->config(), KmScheduleItemConfigueCustom);
        QCOMPARE(ui(row)->textTitle->text(), QStringLiteral("09:00 - 17:00, Mon,Sat"));
        days.at(0)->setChecked(false);
        days.at(5)->setChecked(false);
        QCOMPARE(item->repeatMask(), 0); // no day at all is allowed
        QVERIFY(m_watch->saved());
    }

    void times_data()
    {
        QTest::addColumn<bool>("startEdit");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("stored");
        // The entry under test runs from 9:00 to 17:00. The end must be later than the start, so
        // equal times are refused as well.
        QTest::newRow("end to the start") << false << QTime(9, 0) << false;
        QTest::newRow("end before the start") << false << QTime(8, 0) << false;
        QTest::newRow("start to the end") << true << QTime(17, 0) << false;
        QTest::newRow("start a minute earlier") << true << QTime(8, 59) << true;
        QTest::newRow("end later") << false << QTime(23, 59) << true;
    }
    void times()
    {
        QFETCH(bool, startEdit);
        QFETCH(QTime, time);
        QFETCH(bool, stored);
        KmDialogScript boxes;
        KmScheduleGroup group;
        group.addItem(entry(0, 31, QTime(9, 0), QTime(17, 0)));
        RnScheduleListView view;
        view.setScheduleGroup(&group);
        view.setExpandedIndex(0);
        RnScheduleListItem *row = view.rows().at(0);
        QTimeEdit *edit = startEdit ? ui(row)->timeEditStart : ui(row)->timeEditEnd;
        // The value the entry was created with; a refused edit has to return to it.
        const QTime before = startEdit ? QTime(9, 0) : QTime(17, 0);
        edit->setTime(time);
        KmScheduleItem *item = group.itemAtIndex(0);
        // After a refusal both the stored entry and the edit field show the old time, so the two
        // cannot drift apart.
        QCOMPARE(startEdit ? item->startTime() : item->endTime(), stored ? time : before);
        QCOMPARE(edit->time(), stored ? time : before);
        if (stored) {
            QVERIFY(boxes.requests().isEmpty());
        } else {
            QCOMPARE(boxes.messages(), QStringList{QStringLiteral("Invalid time schedule!")});
            QCOMPARE(boxes.requests().at(0).title, QStringLiteral("Warning"));
            // The warning belongs to the row that was edited, not to the list around it.
            QCOMPARE(boxes.requests().at(0).parent, row);
        }
        // Holds for the refused rows of the table as well as for the accepted ones.
        QVERIFY(m_watch->saved());
    }

    void openingAndClosing()
    {
        KmScheduleGroup group;
        // The start minutes 0, 1 and 2 differ, so the entries can be told apart.
        for (int i = 0; i < 3; ++i)
            group.addItem(entry(0, 31, QTime(9, i), QTime(17, 0)));
        RnScheduleListView view;
        view.resize(449, 300);
        view.setScheduleGroup(&group);
        const QList<RnScheduleListItem *> rows = view.rows();
        // Closed rows are 30 pixels high and stacked without a gap, so the second one starts at y
        // = 30.
        QCOMPARE(rows.at(1)->geometry(), QRect(0, 30, rows.at(1)->width(), 30));
        clickHeader(rows.at(0));
        QCOMPARE(view.expandedIndex(), 0);
        QVERIFY(!ui(rows.at(0))->contentWidget->isHidden());
        QVERIFY(rows.at(0)->height() >= 125);
        // Opening a row pushes the next one down by the full new height.
        QCOMPARE(rows.at(1)->y(), rows.at(0)->height());
        clickHeader(rows.at(0), 80); // the lower part of an open row
        QCOMPARE(view.expandedIndex(), 0);
        // At most one row is open: opening the third closes the first.
        clickHeader(rows.at(2));
        QCOMPARE(view.expandedIndex(), 2);
        QVERIFY(!rows.at(0)->isExpanded());
        QVERIFY(ui(rows.at(0))->contentWidget->isHidden());
        clickHeader(rows.at(2));
        // A second click on the title closes the row again, and -1 then means that none is open.
        QCOMPARE(view.expandedIndex(), -1);
        // A group without entries: an empty canvas as large as the viewport.
        KmScheduleGroup empty;
        view.setScheduleGroup(&empty);
        QCOMPARE(view.ui->scrollAreaWidgetContents->size(), view.ui->scrollArea->contentsRect().size());
    }

    void readOnlyRows()
    {
        KmScheduleGroup group;
        group.addItem(entry(3, 5, QTime(9, 0), QTime(17, 0)));
        RnScheduleListView view;
        // Set before the group, so the rows are built for a list that is already read-only.
        view.setEditable(false);
        view.setScheduleGroup(&group);
        view.setExpandedIndex(0);
        auto *u = ui(view.rows().at(0));
        // A read-only row can still be opened to look at its details.
        QVERIFY(!u->contentWidget->isHidden());
        QVERIFY(u->deleteBtn->isHidden());
        QVERIFY(!u->timeEditStart->isEnabled() && !u->timeEditEnd->isEnabled() && !u->comboBox->isEnabled());
        // The entry is of the custom kind, which normally unlocks the day boxes. Read-only takes
        // precedence over that.
        for (QCheckBox *box : dayBoxes(u))
            QVERIFY(!box->isEnabled());
    }

    // The middle of three rows deleted by its own button: the row outlives
    // its handler, two closed rows stay.
    void deleteMiddleRow()
    {
        KmScheduleGroup group;
        for (int i = 0; i < 3; ++i)
            group.addItem(entry(0, 31, QTime(9, i), QTime(17, 0)));
        RnScheduleListView view;
        view.setScheduleGroup(&group);
        view.setExpandedIndex(1);
        QSignalSpy changed(&view, &RnScheduleListView::changeValue);
        // Guarded pointers show which row widgets are destroyed and when; plain ones could not be
        // tested after the deletion.
        QList<QPointer<RnScheduleListItem>> rows;
        for (auto *r : view.rows())
            rows << r;
        QTest::mouseClick(ui(rows.at(1).data())->deleteBtn, Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(group.countOfItems(), 2);
        // The former third entry has moved up to index 1, recognisable by its start at 9:02.
        QCOMPARE(group.itemAtIndex(1)->startTime(), QTime(9, 2));
        QCOMPARE(view.rows().size(), 2);
        // The open row was the deleted one. The entry that takes its place must not appear open.
        QCOMPARE(view.expandedIndex(), -1);
        for (auto *r : view.rows())
            QVERIFY(!r->isExpanded());
        // The widget that goes is the last one, not the one clicked: the remaining widgets are
        // filled again with the remaining entries.
        QVERIFY(rows.at(2)); // deleted later, not inside the click
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!rows.at(2));
    }

    void titleTranslated()
    {
        switchLanguage(QStringLiteral("Deutsch"));
        KmScheduleGroup group;
        group.addItem(entry(3, 5, QTime(9, 0), QTime(17, 0)));
        group.addItem(entry(1, 96, QTime(9, 0), QTime(17, 0)));
        RnScheduleListView view;
        view.setScheduleGroup(&group);
        // The day names in the title come from the mask: bits 0 and 2 give "Mo" and "Mi".
        QCOMPARE(ui(view.rows().at(0))->textTitle->text(), QStringLiteral("09:00 - 17:00, Mo,Mi"));
        QCOMPARE(ui(view.rows().at(1))->textTitle->text(), QStringLiteral("09:00 - 17:00, Wochenende"));
        QCOMPARE(ui(view.rows().at(0))->checkTursday->text(), QStringLiteral("Donnerstag"));
        // Changing the language with the rows already built must also rewrite their composed
        // titles.
        switchLanguage(QStringLiteral("English"));
        QCOMPARE(ui(view.rows().at(0))->textTitle->text(), QStringLiteral("09:00 - 17:00, Mon,Wed"));
    }

    // ---- the window ----------------------------------------------------

    void generalWindow()
    {
        RnScheduleWndCtr w;
        QCOMPARE(w.objectName(), QStringLiteral("RnScheduleWndCtrClass"));
        QCOMPARE(w.size(), QSize(449, 354));
        w.setScheduleGroup(&general());
        w.showSchedule();
        QCOMPARE(w.windowTitle(), QStringLiteral("General Schedule"));
        QVERIFY(ui(&w)->textNote->isVisible());
        QCOMPARE(ui(&w)->textNote->text(), QStringLiteral("Click the \"Add Schedule\" button to create your schedule."));
        QVERIFY(ui(&w)->addScheduleBtn->isVisible());
        QVERIFY(!ui(&w)->btnCheck->isVisible() && !ui(&w)->textCustom->isVisible());
        QVERIFY(!m_watch->saved());

        QTest::mouseClick(ui(&w)->addScheduleBtn, Qt::LeftButton);
        QVERIFY(!ui(&w)->textNote->isVisible());
        QCOMPARE(general().countOfItems(), 1);
        QCOMPARE(list(&w)->expandedIndex(), 0);
        RnScheduleListItem *row = list(&w)->rows().at(0);
        QVERIFY(row->isExpanded());
        QCOMPARE(ui(row)->timeEditStart->time(), QTime(9, 0));
        QCOMPARE(ui(row)->timeEditEnd->time(), QTime(17, 0));
        QCOMPARE(general().itemAtIndex(0)->repeatMask(), 31);
        QVERIFY(m_watch->saved());
        QCOMPARE(m_watch->sentType(), int(RnMessageDataChange));

        // Deleting the row brings the note back and saves.
        m_watch->reset();
        QTest::mouseClick(ui(row)->deleteBtn, Qt::LeftButton);
        QCOMPARE(general().countOfItems(), 0);
        QVERIFY(ui(&w)->textNote->isVisible());
        QVERIFY(m_watch->saved());

        // Close and Escape only hide; opening again collapses every row.
        general().addItem(entry(0, 31, QTime(9, 0), QTime(17, 0)));
        w.showSchedule();
        list(&w)->setExpandedIndex(0);
        w.close();
        QVERIFY(w.isHidden());
        w.showSchedule();
        QCOMPARE(list(&w)->expandedIndex(), -1);
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isHidden());
    }

    void itemWindow_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("generalEmpty");
        QTest::addColumn<QString>("note");
        QTest::newRow("website, general empty")
            << QUrl(QStringLiteral("https://example.org")) << true
            << "Slide on \"Custom Schedule\" to start customizing the schedule for this website.";
        QTest::newRow("program, general empty")
            << QUrl::fromLocalFile(QStringLiteral("/usr/bin/true")) << true
            << "Slide on \"Custom Schedule\" to start customizing the schedule for this app.";
        QTest::newRow("website, general rows") << QUrl(QStringLiteral("https://example.org")) << false << "";
    }
    void itemWindow()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, generalEmpty);
        QFETCH(QString, note);
        if (!generalEmpty)
            general().addItem(entry(0, 31, QTime(9, 0), QTime(17, 0)));
        const QString name = QStringLiteral("Tool");
        KmMonitorItem item(url, &name);
        RnScheduleWndCtr w;
        w.setScheduleGroup(&general());
        w.setMonitorItem(&item);
        w.showSchedule();
        QCOMPARE(w.windowTitle(), QStringLiteral("Tool Schedule"));
        QVERIFY(ui(&w)->btnCheck->isVisible() && ui(&w)->textCustom->isVisible());
        QVERIFY(!ui(&w)->addScheduleBtn->isVisible());
        QCOMPARE(ui(&w)->textNote->isVisible(), generalEmpty);
        if (generalEmpty)
            QCOMPARE(ui(&w)->textNote->text(), note);
        if (!generalEmpty) {
            // The general rows, read-only.
            list(&w)->setExpandedIndex(0);
            auto *u = ui(list(&w)->rows().at(0));
            QVERIFY(u->deleteBtn->isHidden());
            QVERIFY(!u->comboBox->isEnabled());
        }

        // Switched on: the item's own, empty list with its note and button.
        QTest::mouseClick(ui(&w)->btnCheck, Qt::LeftButton);
        QVERIFY(item.useSelfSchedule());
        QVERIFY(m_watch->saved());
        QVERIFY(ui(&w)->addScheduleBtn->isVisible());
        QVERIFY(ui(&w)->textNote->isVisible());
        QCOMPARE(ui(&w)->textNote->text(), QStringLiteral("Click the \"Add Schedule\" button to create your schedule."));
        QCOMPARE(list(&w)->scheduleGroup(), &item.schedule());
        QTest::mouseClick(ui(&w)->addScheduleBtn, Qt::LeftButton);
        QCOMPARE(item.schedule().countOfItems(), 1);
        QCOMPARE(general().countOfItems(), generalEmpty ? 0 : 1);

        // Switched off again: the own rows stay for later.
        QTest::mouseClick(ui(&w)->btnCheck, Qt::LeftButton);
        QVERIFY(!item.useSelfSchedule());
        QCOMPARE(item.schedule().countOfItems(), 1);
        QCOMPARE(list(&w)->scheduleGroup(), &general());
        QTest::mouseClick(ui(&w)->btnCheck, Qt::LeftButton);
        QCOMPARE(list(&w)->rows().size(), 1);
    }

    void addButtonWidth_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        // The widths are lower limits. A font that needs more room for the text makes the button
        // wider.
        QTest::newRow("English") << "English" << 100;
        QTest::newRow("Deutsch") << "Deutsch" << 135;
        QTest::newRow("Español") << "Español" << 110;
        QTest::newRow("Français") << "Français" << 150;
        QTest::newRow("Italiano") << "Italiano" << 145;
        QTest::newRow("Português") << "Português" << 120;
        QTest::newRow("日本語") << "日本語" << 130;
    }
    void addButtonWidth()
    {
        QFETCH(QString, language);
        RnScheduleWndCtr w;
        // Switched after the window was built, so the width must be set again on a language
        // change, not only on construction.
        switchLanguage(language);
        QPushButton *button = ui(&w)->addScheduleBtn;
        // The language's width, wider only where the text would be cut.
        QFETCH(int, width);
        // If the text needs 140 pixels in German, 140 wins over 135; if it needs 120, the button
        // stays at 135.
        QCOMPARE(button->width(), qMax(width, button->sizeHint().width()));
        QVERIFY(button->width() >= button->sizeHint().width());
        const QString name = QStringLiteral("Tool");
        KmMonitorItem item(QUrl::fromLocalFile(QStringLiteral("/usr/bin/true")), &name);
        w.setScheduleGroup(&general());
        w.setMonitorItem(&item);
        w.showSchedule();
        // Uses the window's own translation context, so the expected title follows the language
        // under test.
        QCOMPARE(w.windowTitle(), QStringLiteral("Tool ") + RnScheduleWndCtr::tr("Schedule"));
        // Translated notes can wrap into more lines than the English one, so the height needed at
        // the label's width is compared with its real height.
        QVERIFY(ui(&w)->textNote->heightForWidth(ui(&w)->textNote->width()) <= ui(&w)->textNote->height());
    }

    // The window's item deleted while it is up, or the model replaced by an
    // import: it closes and touches nothing that is gone.
    void boundObjectsDeletedWhileOpen()
    {
        auto *item = new KmMonitorItem(QUrl::fromLocalFile(QStringLiteral("/usr/bin/true")), nullptr);
        item->setUseSelfSchedule(true);
        item->schedule().addItem(entry(0, 31, QTime(9, 0), QTime(17, 0)));
        RnScheduleWndCtr w;
        w.setScheduleGroup(&general());
        w.setMonitorItem(item);
        w.showSchedule();
        list(&w)->setExpandedIndex(0);
        QPointer<RnScheduleListItem> row = list(&w)->rows().at(0);
        delete item;
        QVERIFY(w.isHidden());
        QVERIFY(!w.monitorItem());
        QVERIFY(!row || !row->scheduleItem());
        w.refreshWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        w.setScheduleGroup(&general());
        w.setMonitorItem(nullptr);
        general().addItem(entry(0, 31, QTime(9, 0), QTime(17, 0)));
        w.showSchedule();
        QCOMPARE(list(&w)->rows().size(), 1);
        RnChangeNotifier::setPreferences(nullptr);
        m_prefs.reset(); // as an import replaces the model
        QVERIFY(w.isHidden());
        QVERIFY(!w.scheduleGroup());
        w.showSchedule();
        QVERIFY(list(&w)->rows().isEmpty() || !list(&w)->rows().at(0)->scheduleItem());
        m_prefs = std::make_unique<RnPreferences>(false);
    }
};

KM_TEST_MAIN(TestScheduleWnd)
#include "tst_schedulewnd.moc"
