/*
 * Shows the application's windows, menus and message boxes one after another in each listed
 * language and collects what KmTest::fitProblems reports about their texts. The setup builds one
 * main window on top of a fake system and fake power events, and all language rows share it, so
 * state set on its preferences in one row is still there in the next. Each row switches the
 * language, empties the problem list, brings the windows into states with much text and passes
 * them to one helper that shows, optionally pictures and checks them. The row fails only at its
 * end, with the findings of all its windows together. A separate test proves on two small fields
 * that the checker reads grey hints.
 */
#include "Corvanta.h"
#include "KmFakePowerEvents.h"
#include "KmFakeSystem.h"
#include "KmFitCheck.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "KmTestEnv.h"
#include "RnAppLockCtr.h"
#include "RnDialogSeam.h"
#include "RnListView.h"
#include "RnScheduleListView.h"
#include "RnScheduleWndCtr.h"
#include "RnAboutCtr.h"
#include "RnAppMgr.h"
#include "RnAllInfoWriter.h"
#include "RnCheckExtensionWndCtr.h"
#include "RnErrorLogMgr.h"
#include "RnErrorLogWndCtr.h"
#include "RnForgetWndCtr.h"
#include "RnFonts.h"
#include "RnLanguageMgr.h"
#include "RnPasswordEnterWndCtr.h"
#include "RnPasswordSetWndCtr.h"
#include "RnPreferences.h"
#include "RnPreferencesWndCtr.h"
#include "RnProductInfo.h"
#include "RnStartupGuard.h"
#include "RnDialogSeam.h"
#include "RnExceptionsWndCtr.h"
#include "RnQuickAddURLCtr.h"
#include "RnWebBlockCtr.h"
#include "RnWebListCtr.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"

#include <QCheckBox>
#include <QListWidget>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QUrl>

// Every window in every language: no text cut, overlapping or drawn as boxes.
// With KM_PICTURE_DIR set, a picture of each window goes there.
class TestWindowFit : public QObject
{
    Q_OBJECT

    KmFakeSystem *system = nullptr;
    // Created in initTestCase before the main window and deleted after it in cleanupTestCase.
    KmFakePowerEvents *power = nullptr;
    Corvanta *main = nullptr;
    // Borrowed from the main window, which must outlive its use; it is not deleted here.
    RnPreferences *prefs = nullptr;
    QStringList problems; // of all windows in the current language

    // The same string serves as the argument of setLanguage, as the language given to the fit
    // check and as the name of the test row, so a language added here gets its own run of
    // windows().
    static QStringList languages()
    {
        return {QStringLiteral("English"), QStringLiteral("Deutsch"),  QStringLiteral("Español"),
                QStringLiteral("Français"), QStringLiteral("Italiano"), QStringLiteral("Português"),
                QStringLiteral("日本語")};
    }

    // Setting the language leaves LanguageChange events in the queue. They are delivered first, to
    // all receivers, and the second call then handles what the new texts caused, such as layout
    // and repaint, so that windows are not measured with the old texts.
    static void switchLanguage(const QString &language)
    {
        RnLanguageMgr::instance()->setLanguage(language);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCoreApplication::processEvents();
    }

    // Findings are added to the shared list instead of failing at once, so one bad window does not
    // keep the later ones from being looked at. The window stays visible afterwards; hiding or
    // closing it is up to the caller.
    void check(QWidget *window, const QString &name, const QString &language)
    {
        // For a window or popup that is already visible this changes nothing, so callers may open
        // it their own way first.
        window->show();
        // Before the picture and the check: the window drawn on the display, and
        // a full-screen window made so by a window manager (waits that never fail).
        QTest::qWaitForWindowExposed(window, 1000);
        // The full-screen state can be set before the geometry has followed. The wait ends as soon
        // as the window covers its screen, or after two seconds, and the check then runs with
        // whatever size there is.
        if (window->windowState() & Qt::WindowFullScreen)
            QTest::qWaitFor([window] { return window->geometry() == window->screen()->geometry(); }, 2000);
        QCoreApplication::processEvents();
        // Unset and empty are treated alike: no picture, but the check still runs. The name and
        // language are joined, so the window "about" in German is saved under "about-Deutsch".
        const QString dir = qEnvironmentVariable("KM_PICTURE_DIR");
        if (!dir.isEmpty())
            KmTest::savePicture(window, dir, name + QLatin1Char('-') + language);
        // Every window is looked at; the language's test fails at its end.
        const QStringList found = KmTest::fitProblems(window, language);
        // One entry per window, with its findings indented below the name: two findings for
        // "about" give "about:", then two lines that start with two spaces.
        if (!found.isEmpty())
            problems << name + QStringLiteral(":\n  ") + found.join(QStringLiteral("\n  "));
    }

private slots:
    // Runs once before the tests. The order matters: fonts, application manager, fakes and the
    // stored password are in place before the main window is constructed.
    void initTestCase()
    {
        RnFonts::install();
        RnAppMgr::instance();
        system = new KmFakeSystem;
        system->addProcess(system->currentPid(), QStringLiteral("/opt/corvanta/Varnel Corvanta"));
        power = new KmFakePowerEvents;
        {
            // The inner block ends this object's life before the main window is made, so the two
            // preferences objects do not exist side by side.
            RnPreferences stored(false);
            stored.setPassword(QStringLiteral("pw"));
        }
        main = new Corvanta;
        prefs = main->currentPreferences();
        // Two detected browsers for the extension check, one with the extension.
        for (const char *name : {"Google Chrome", "Firefox"}) {
            const QString dir = QDir::home().filePath(QStringLiteral(".local/share/applications"));
            QDir().mkpath(dir);
            // Only the file name has its space replaced: "Google Chrome" becomes
            // Google-Chrome.desktop, while the Name entry keeps the space. The file is closed, and
            // so fully written, when it leaves scope at the end of each pass.
            QFile entry(QDir(dir).filePath(QString::fromLatin1(name).replace(QLatin1Char(' '), QLatin1Char('-')) + QStringLiteral(".desktop")));
            QVERIFY(entry.open(QIODevice::WriteOnly));
            entry.write("[Desktop Entry]\nType=Application\nExec=x\nName=" + QByteArray(name) + "\n");
        }
        // The profile folder has to match Path in profiles.ini. With IsRelative=1 that path counts
        // from the folder holding the ini file, so a.default-release leads to this same directory.
        const QString profile = QDir::home().filePath(QStringLiteral(".mozilla/firefox/a.default-release"));
        QDir().mkpath(profile + QStringLiteral("/extensions"));
        QFile profiles(QDir::home().filePath(QStringLiteral(".mozilla/firefox/profiles.ini")));
        QVERIFY(profiles.open(QIODevice::WriteOnly));
        profiles.write("[Profile0]\nName=default-release\nIsRelative=1\nPath=a.default-release\nDefault=1\n");
        // Closed by hand because the object lives until the function ends, and buffered text might
        // not be in the file before then.
        profiles.close();
        // Opening for writing is enough to create the file. It stays empty, and its name carries
        // the extension's id.
        QFile xpi(profile + QStringLiteral("/extensions/") + RnProductInfo::firefoxExtensionId() + QStringLiteral(".xpi"));
        QVERIFY(xpi.open(QIODevice::WriteOnly));
        // Two entries give the error log window rows to show; the windows test selects the first
        // row.
        RnErrorLogMgr::instance().insertItem(new RnErrorLogItem(QStringLiteral("xclock"), QDateTime(QDate(2026, 9, 30), QTime(23, 59, 58))));
        RnErrorLogMgr::instance().insertItem(new RnErrorLogItem(QStringLiteral("Varnel Corvanta"), QDateTime(QDate(2026, 12, 1), QTime(8, 0, 1))));
    }

    void cleanupTestCase()
    {
        // Reverse order of creation: the main window goes first, while the fakes it was built with
        // still exist.
        delete main;
        delete power;
        delete system;
    }

    // The check reads entry fields' grey hints: one line for a line edit,
    // wrapped in a text box.
    void hintsAreChecked()
    {
        // Uses its own small window and a local result list, so the main window and the shared
        // list play no part.
        QWidget top;
        top.resize(400, 200);
        auto *field = new QLineEdit(&top);
        field->setGeometry(10, 10, 300, 25);
        field->setPlaceholderText(QStringLiteral("Enter a web address or a keyword"));
        auto *box = new QTextEdit(&top);
        box->setGeometry(10, 50, 300, 120);
        box->setPlaceholderText(QStringLiteral("One address a line"));
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        // The starting state must be free of findings. Otherwise the two expected below would not
        // prove that the smaller sizes cause them.
        QCOMPARE(KmTest::fitProblems(&top, QStringLiteral("English")), QStringList());
        // The typed text does not hide a hint that is shown once it is gone.
        field->setText(QStringLiteral("a.example"));
        // The 32 characters of the hint no longer fit on one line of a field 120 pixels wide. The
        // text box below wraps its hint instead, so it is made both narrow and low and given a
        // longer hint, which then lacks height.
        field->resize(120, 25);
        box->resize(80, 40);
        box->setPlaceholderText(QStringLiteral("One address a line, as many lines as you like"));
        const QStringList problems = KmTest::fitProblems(&top, QStringLiteral("English"));
        // Exactly one finding per field is expected, the line edit's first. The two checks after
        // this depend on that order and on the wording of the checker's messages.
        QCOMPARE(problems.size(), 2);
        QVERIFY2(problems.at(0).contains(QLatin1String("hint \"Enter a web address")), qPrintable(problems.at(0)));
        QVERIFY2(problems.at(1).contains(QLatin1String("px of height")), qPrintable(problems.at(1)));
    }

    // Supplies one row per language, so windows() runs seven times and a failure names its
    // language.
    void windows_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : languages())
            QTest::newRow(qPrintable(language)) << language;
    }

    void windows()
    {
        QFETCH(QString, language);
        switchLanguage(language);
        // A row that failed leaves its entries behind, and they must not count against the next
        // language.
        problems.clear();

        check(main, QStringLiteral("main"), language);

        // The App Lock page with its tiles, one selected.
        KmPlan *plan = prefs->planManager()->planAtIndex(0);
        // The plan belongs to the shared preferences, so the three programs are added by the first
        // row only and later rows find them in place. Without the test for zero, the seventh
        // language would try to add them for the seventh time.
        KmMonitorItemsMgr *apps = plan->appItemsMgrCfg().currentItemsMgr();
        if (apps->countOfItems() == 0)
            for (const char *path : {"/usr/bin/xclock", "/usr/bin/a-program-with-a-long-name", "/usr/bin/env"})
                apps->addItem(new KmMonitorItem(QUrl::fromLocalFile(QLatin1String(path)), nullptr));
        RnAppLockCtr *page = main->appLockCtr();
        page->listView()->reloadData();
        // Index 1 is the second of the three tiles. The selection follows the reload, which brings
        // the added programs into the view.
        page->listView()->selectSingle(1);
        check(main, QStringLiteral("main-applock"), language);
        // The Web Block page at the main window's size.
        main->clickWebBLock();
        check(main, QStringLiteral("main-webblock"), language);
        // Goes back to the App Lock page before hiding, so the next language starts from that page
        // as well.
        main->clickAppLock();
        main->hide();

        // The schedule editor: the general schedule with a custom row open,
        // and an item's window with its note.
        RnScheduleWndCtr &editor = page->scheduleWindow();
        // This group and the item created further down live on the stack while the editor, reached
        // through the main window, outlives them. The editor is given null pointers once both
        // pictures are done.
        KmScheduleGroup general;
        general.addItem(KmScheduleItem::createEveryDayFullTimeItem());
        KmScheduleItem *custom = KmScheduleItem::createWorkDayWorkTimeItem();
        custom->setConfig(KmScheduleItemConfigueCustom);
        // 0x55 is binary 1010101, so bits 0, 2, 4 and 6 are set and the selection alternates.
        custom->setRepeatMask(0x55);
        general.addItem(custom);
        editor.setScheduleGroup(&general);
        editor.setMonitorItem(nullptr);
        editor.showSchedule();
        // The full-time item was added first and the custom one second, so index 1 opens the
        // custom row. This is done after showSchedule, when the list has the group to show.
        editor.findChild<RnScheduleListView *>()->setExpandedIndex(1);
        check(&editor, QStringLiteral("schedule"), language);
        KmScheduleGroup empty;
        KmMonitorItem site(QUrl(QStringLiteral("https://example.org")), nullptr);
        // The second picture replaces both the group and the item before showing again: an empty
        // schedule that belongs to one web address.
        editor.setScheduleGroup(&empty);
        editor.setMonitorItem(&site);
        editor.showSchedule();
        check(&editor, QStringLiteral("schedule-item"), language);
        editor.hide();
        editor.setMonitorItem(nullptr);
        editor.setScheduleGroup(nullptr);

        QMenu *tray = main->trayMenu();
        // popup returns at once, where exec would block until the menu closes and the check could
        // not run.
        tray->popup(QPoint(10, 10));
        check(tray, QStringLiteral("traymenu"), language);
        tray->hide();
        QMenu *menu = main->mainMenuWidget();
        menu->popup(QPoint(10, 10));
        check(menu, QStringLiteral("mainmenu"), language);
        // Actions without a submenu are skipped. The main menu stays open while each submenu is
        // shown beside it, and the object name keeps their results and pictures apart.
        for (QAction *a : menu->actions())
            if (a->menu()) {
                a->menu()->popup(QPoint(200, 10));
                check(a->menu(), QStringLiteral("submenu-") + a->menu()->objectName(), language);
                a->menu()->hide();
            }
        menu->hide();

        check(RnAboutCtr::instance(), QStringLiteral("about"), language);
        RnAboutCtr::instance()->hide();

        RnPasswordSetWndCtr *set = RnPasswordSetWndCtr::instance();
        set->setPreferences(prefs);
        set->showForReset();
        check(set, QStringLiteral("setpassword"), language);
        // With the note under the fields.
        set->findChild<QLineEdit *>(QStringLiteral("textPwd1"))->setText(QStringLiteral("one"));
        // The second entry differs from the first on purpose, so the submit click below ends in
        // the mismatch note and the window is measured with this extra text.
        set->findChild<QLineEdit *>(QStringLiteral("textPwd2"))->setText(QStringLiteral("two"));
        set->findChild<QCheckBox *>(QStringLiteral("checkAccept"))->setChecked(true);
        set->findChild<QPushButton *>(QStringLiteral("btnSubmit"))->click();
        check(set, QStringLiteral("setpassword-mismatch"), language);
        set->hide();

        {
            // The Web Block page with a few entries, one of them selected.
            RnPreferences web(false);
            KmMonitorItemsMgr *list = web.planManager()->planAtIndex(0)->webItemsMgrCfg().blackItemsMgr();
            // Four entries make four rows: the pair with the comma is a single entry and takes one
            // row. The last is made too long for a row.
            for (const char *url : {"facebook.com", "games", "a.example,b.example",
                                    "news.example/a/very/long/path/that/does/not/fit/in/one/row/of/the/page/at/all.html"})
                list->addItem(new KmMonitorItem(QUrl(QString::fromLatin1(url)), nullptr));
            RnWebBlockCtr page;
            page.setFilterPacing(0, 20);
            page.resize(562, 355);
            page.setPreferences(&web);
            auto *rows = page.findChild<QListWidget *>(QStringLiteral("listWidget"));
            // The rows need not be there right after the preferences are set, so the count is
            // polled until it is four. Selecting earlier could find no row at index 1.
            QTRY_COMPARE(rows->count(), 4);
            rows->item(1)->setSelected(true);
            check(&page, QStringLiteral("webblock"), language);
            for (QMenu *pageMenu : {page.importMenu(), page.pornMenu()}) {
                // The point is given inside the page and converted to screen coordinates, so the
                // menu opens over the page wherever the window was placed.
                pageMenu->popup(page.mapToGlobal(QPoint(200, 40)));
                check(pageMenu, pageMenu == page.importMenu() ? QStringLiteral("webblock-import")
                                                              : QStringLiteral("webblock-adultsites"),
                      language);
                pageMenu->hide();
            }
            // Block all on: the list's controls disabled.
            page.findChild<QPushButton *>(QStringLiteral("btnBlockAllCheck"))->click();
            check(&page, QStringLiteral("webblock-blockall"), language);
        }
        {
            // The exceptions with entries in both tabs, one row selected.
            RnPreferences web(false);
            KmPlan *plan = web.planManager()->planAtIndex(0);
            for (const char *url : {"facebook.com", "news.example/a/very/long/path/that/does/not/fit/in/one/row.html"})
                plan->foreveBlockItemsMgr().addItem(new KmMonitorItem(QUrl(QString::fromLatin1(url)), nullptr));
            plan->neverBlockItemsMgr().addItem(new KmMonitorItem(QUrl(QStringLiteral("school.example")), nullptr));
            RnExceptionsWndCtr exceptions;
            exceptions.setPreferences(&web);
            exceptions.showExceptions();
            auto *tabs = exceptions.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            // The search starts at the block list's own controller, so it finds that tab's list
            // and not just some list of the window.
            exceptions.blockListCtr()->findChild<QListWidget *>(QStringLiteral("listWidget"))->item(0)->setSelected(true);
            check(&exceptions, QStringLiteral("exceptions-block"), language);
            tabs->setCurrentIndex(1);
            check(&exceptions, QStringLiteral("exceptions-allow"), language);
            tabs->setCurrentIndex(0);
            // The window lets go of the preferences while both still exist.
            exceptions.setPreferences(nullptr);
        }
        {
            // The raw pointer is only borrowed from the shared instance, so the window is hidden
            // afterwards and not deleted.
            RnQuickAddURLCtr *quickAdd = RnQuickAddURLCtr::instance().get();
            quickAdd->showQuickAdd();
            quickAdd->findChild<QTextEdit *>(QStringLiteral("textEdit"))->setPlainText(QStringLiteral("facebook.com\nwww.example.org"));
            check(quickAdd, QStringLiteral("quickadd"), language);
            quickAdd->hide();
        }
        {
            RnPreferencesWndCtr preferencesWindow;
            preferencesWindow.setPreferences(prefs);
            preferencesWindow.showPreferences();
            check(&preferencesWindow, QStringLiteral("preferences"), language);
            // With a long image path and a blocked page shown.
            prefs->setUseCustomBackground(true);
            // The folder name of 60 equal letters has no place to break, and the whole path comes
            // to 110 characters.
            prefs->setCustomBackgroundPath(QStringLiteral("/home/someone/Pictures/Wallpapers/") + QString(60, QLatin1Char('w'))
                                           + QStringLiteral("/lock screen.png"));
            // The values were changed on the preferences directly, so the open window has to read
            // them again.
            preferencesWindow.reloadSettings();
            check(&preferencesWindow, QStringLiteral("preferences-image"), language);
            // These are the main window's preferences, so the image is taken back or the next
            // language would start its plain picture with it.
            prefs->setUseCustomBackground(false);
            prefs->setCustomBackgroundPath(QString());
            preferencesWindow.setPreferences(nullptr);
        }

        // The boxes that say why a change or an add was not made.
        {
            // A failed QVERIFY in this lambda leaves only the lambda. The row is marked as failed,
            // but the remaining boxes and windows are still gone through.
            const auto box = [&](const QString &name, QMessageBox::Icon icon, const QString &text) {
                RnDialogSeam::Request r;
                r.title = QStringLiteral("Varnel Corvanta");
                r.text = text;
                r.icon = icon;
                QPointer<QMessageBox> shown = RnDialogSeam::show(r);
                QVERIFY(shown);
                check(shown, name, language);
                shown->close();
            };
            // Context and source text form the lookup key and must match the translated entry
            // exactly. If they do not, translate returns the English text and the box is measured
            // in the wrong language.
            box(QStringLiteral("box-policy-refused"), QMessageBox::Warning,
                QCoreApplication::translate("RnPreferencesWndCtr",
                                            "The setting could not be changed. It needs administrator rights, and the "
                                            "request for them was refused or is not possible here."));
            // Two messages in one box, joined by a line break. Each gets its own name filled in
            // before the joining, so the box is measured with two long texts at once.
            box(QStringLiteral("box-not-added"), QMessageBox::Information,
                QCoreApplication::translate("RnAppLockCtr",
                                            "%1 starts other programs (a shell, a sandbox, an interpreter or an "
                                            "opener). Locking it would lock everything it starts, so it is not added.")
                        .arg(QStringLiteral("org.gnome.Terminal.desktop"))
                    + QLatin1Char('\n')
                    + QCoreApplication::translate("RnAppLockCtr", "%1 is already in the list.")
                          .arg(QStringLiteral("a-program-with-a-long-name")));
            // The web lists' warning when entries do not fit into the host's answer.
            box(QStringLiteral("box-answer-full"), QMessageBox::Warning, RnAllInfoRoom::notAddedText(1250, 3750));
        }

        RnPasswordEnterWndCtr *prompt = RnPasswordEnterWndCtr::instance();
        prompt->setPreferences(prefs);
        // The callback ignores the result, since the prompt is only looked at and no password is
        // entered.
        prompt->showForApp(QUrl::fromLocalFile(QStringLiteral("/usr/bin/xclock")), nullptr, [](bool) {});
        check(prompt, QStringLiteral("prompt"), language);
        prompt->hide();

        RnForgetWndCtr::instance()->showForgetWindow();
        check(RnForgetWndCtr::instance(), QStringLiteral("forget"), language);
        RnForgetWndCtr::instance()->hide();

        RnErrorLogWndCtr::instance()->showLog();
        RnErrorLogWndCtr::instance()->findChild<QTableWidget *>(QStringLiteral("tableWidget"))->selectRow(0);
        check(RnErrorLogWndCtr::instance(), QStringLiteral("errorlog"), language);
        RnErrorLogWndCtr::instance()->hide();

        // The box of a start whose single-instance guard cannot be taken.
        if (QMessageBox *box = RnDialogSeam::show(RnStartupGuard::failureBox())) {
            check(box, QStringLiteral("guardfailed"), language);
            box->close();
        }

        RnCheckExtensionWndCtr *extensions = RnCheckExtensionWndCtr::instance();
        extensions->setPreferences(prefs);
        extensions->showCheck();
        // The two rows come from the two desktop files written in initTestCase. A different count
        // ends the row here, before the collected findings are reported.
        QCOMPARE(extensions->findChild<QTableWidget *>(QStringLiteral("tableWidget"))->rowCount(), 2);
        check(extensions, QStringLiteral("checkextension"), language);
        extensions->hide();

        // Reports the whole row in one failure message, one block per window, so all places to
        // correct in a language are seen after a single run.
        if (!problems.isEmpty())
            QFAIL(qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

KM_TEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
