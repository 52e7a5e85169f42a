#include "Corvanta.h"
#include "IKmLogConfig.h"
#include "IKmSentryService.h"
#include "IKmUpdatesService.h"
#include "KmFakePowerEvents.h"
#include "KmFakeSystem.h"
#include "KmItem.h"
#include "KmLockSdkControl.h"
#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmMonitorTask.h"
#include "KmMonitorTaskMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "KmScheduleGroup.h"
#include "KmScheduleItem.h"
#include "KmDialogScript.h"
#include "KmTestEnv.h"
#include "KmTestRecord.h"
#include "KmUrlCatcher.h"
#include "RnAboutCtr.h"
#include "RnAppMgr.h"
#include "RnDialogSeam.h"
#include "RnErrorLogMgr.h"
#include "RnLanguageMgr.h"
#include "RnPasswordEnterWndCtr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnShareMessageMgr.h"
#include "RnSharedMessage.h"
#include "RnSystemTaskMgr.h"

#include <QAction>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QPushButton>
#include "KmSharedSegment.h"
#include <QtEndian>

#include <mutex>
#include <sstream>

namespace {

void setStoredPassword(const QString &password)
{
    // The model lives only for this call, yet windows built later ask for this password, so the
    // tests rely on setPassword() reaching the stored settings and not just this object.
    RnPreferences prefs(false);
    prefs.setPassword(password);
}

RnPasswordEnterWndCtr *prompt()
{
    return RnPasswordEnterWndCtr::instance();
}

void answerPrompt(const QString &password)
{
    // The widgets are looked up by object name. After a rename in the dialog, findChild() returns
    // null and the call through it crashes instead of failing a check.
    prompt()->findChild<QLineEdit *>(QStringLiteral("textPassword"))->setText(password);
    QTest::mouseClick(prompt()->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
}

void cancelPrompt()
{
    QTest::mouseClick(prompt()->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
}

// Separators count as positions: 0 opens the window, 2 is App Lock, 3 is Web Block, 4 is the quick
// add entry and 6 is Quit, with separators at 1 and 5.
QAction *trayEntry(Corvanta &w, int index)
{
    return w.trayMenu()->actions().at(index);
}

// Two models are compared by the bytes they save, which covers whatever the file format holds
// without listing the settings here. Calls share one path, so the bytes are returned rather than
// the file name.
QByteArray encoded(RnPreferences &prefs)
{
    const QString path = QDir::temp().filePath(QStringLiteral("encoded.rncfg"));
    prefs.savePreferencesToFile(path);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void switchLanguage(const QString &language)
{
    RnLanguageMgr::instance()->setLanguage(language);
    // Widgets receive the language change as a posted event. Delivering it here lets a test read
    // the new texts at once, without running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace

class TestTrayMenus : public QObject
{
    Q_OBJECT

    KmFakeSystem *system = nullptr;
    KmFakePowerEvents *power = nullptr;
    KmDialogScript *boxes = nullptr;
    // Held for each append by the sink and for each read or clear by the tests, so a line logged
    // from another thread cannot race with them. It is not recursive: code that logs on the same
    // thread while holding it would lock up.
    std::mutex logMutex;
    QStringList log;

private slots:
    void initTestCase()
    {
        RnAppMgr::instance();
        system = new KmFakeSystem;
        power = new KmFakePowerEvents;
        boxes = new KmDialogScript;
        IKmLogConfig::SetSink([this](const std::string &l) {
            std::lock_guard<std::mutex> lock(logMutex);
            log << QString::fromStdString(l);
        });
        // This presenter ignores its two strings, so the update check in servicesAreWired() has
        // nothing to show.
        IKmUpdatesService::Shared()->SetPresenter([](const QString &, const QString &) {});
    }

    void cleanupTestCase()
    {
        // The sink captures this object, so it has to be taken out before the object goes away.
        // The fakes are then deleted in the reverse order of their creation.
        IKmLogConfig::SetSink(nullptr);
        delete boxes;
        delete power;
        delete system;
    }

    void init()
    {
        switchLanguage(QStringLiteral("English"));
        setStoredPassword(QStringLiteral("pw"));
        // Later checks ask whether this file exists, so a leftover from an earlier test would hide
        // a missing write.
        QFile::remove(RnProductInfo::configFilePath());
        boxes->clear();
        std::lock_guard<std::mutex> lock(logMutex);
        log.clear();
    }

    // The prompt is one shared instance. A row that leaves it open, such as "trigger" in
    // onlyTriggerOpensTheWindow(), would otherwise make the next row find it visible.
    void cleanup() { prompt()->hide(); }

    void menusInOrder()
    {
        Corvanta w;
        const QList<QAction *> tray = w.trayMenu()->actions();
        QCOMPARE(tray.size(), 7);
        QCOMPARE(tray[0]->text(), QStringLiteral("Open Main Window"));
        QVERIFY(tray[1]->isSeparator());
        QCOMPARE(tray[4]->text(), QStringLiteral("Quickly Add URLs to Block"));
        QVERIFY(tray[5]->isSeparator());
        QCOMPARE(tray[6]->text(), QStringLiteral("Quit"));

        const QList<QAction *> main = w.mainMenuWidget()->actions();
        QCOMPARE(main.size(), 15);
        const QStringList texts = {"Language", "", "Failed Attempt Log", "Export Configuration...", "Import Configuration...",
                                   "Check Browser Extensions", "", "User Guide", "Product FAQ", "Feedback and Support",
                                   "Show Log in File Manager", "Check for Updates", "About", "", "Quit"};
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(main[i]->isSeparator(), texts[i].isEmpty());
            if (!texts[i].isEmpty())
                QCOMPARE(main[i]->text(), texts[i]);
        }
        QVERIFY(main[0]->menu());
        QCOMPARE(main[0]->menu()->actions().size(), RnLanguageMgr::supportedLanguages().size());

        switchLanguage(QStringLiteral("Deutsch"));
        QCOMPARE(main[0]->text(), QStringLiteral("Sprache"));
        QCOMPARE(main[12]->text(), QStringLiteral("Über"));
        QCOMPARE(tray[0]->text(), QStringLiteral("Hauptfenster öffnen"));
        QCOMPARE(tray[6]->text(), QStringLiteral("Beenden"));
    }

    void toggleTexts()
    {
        Corvanta w;
        RnPreferences *prefs = w.currentPreferences();
        w.show();
        prefs->setEnableAppLock(true);
        prefs->setEnableWebBlock(true);
        trayEntry(w, 2)->trigger(); // App Lock off
        QCOMPARE(trayEntry(w, 2)->text(), QStringLiteral("Enable App Lock"));
        trayEntry(w, 2)->trigger();
        QCOMPARE(trayEntry(w, 2)->text(), QStringLiteral("Disable App Lock"));
        trayEntry(w, 3)->trigger(); // Web Block off
        QCOMPARE(trayEntry(w, 3)->text(), QStringLiteral("Enable Web Block"));
        trayEntry(w, 3)->trigger();
        QCOMPARE(trayEntry(w, 3)->text(), QStringLiteral("Disable Web Block"));
    }

    // "done" depends on the entry: for 0 the window is visible, for 2 and 3 the feature is now
    // off. For 4 only the absence of the prompt is checked. Example: "hidden app lock wrong" opens
    // the prompt, "nope" leaves it open, Cancel closes it, and App Lock stays on.
    void guardedActions_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("answer"); // "", "right", "wrong+cancel", "cancel"
        QTest::addColumn<bool>("prompted");
        QTest::addColumn<bool>("done");
        QTest::newRow("shown app lock") << true << 2 << "" << false << true;
        QTest::newRow("hidden app lock right") << false << 2 << "right" << true << true;
        QTest::newRow("hidden app lock cancel") << false << 2 << "cancel" << true << false;
        QTest::newRow("hidden app lock wrong") << false << 2 << "wrong" << true << false;
        QTest::newRow("shown web block") << true << 3 << "" << false << true;
        QTest::newRow("hidden web block right") << false << 3 << "right" << true << true;
        QTest::newRow("hidden web block cancel") << false << 3 << "cancel" << true << false;
        QTest::newRow("hidden open right") << false << 0 << "right" << true << true;
        QTest::newRow("hidden open cancel") << false << 0 << "cancel" << true << false;
        QTest::newRow("hidden quit cancel") << false << 6 << "cancel" << true << false;
        QTest::newRow("hidden quick add") << false << 4 << "" << false << true;
    }
    void guardedActions()
    {
        QFETCH(bool, shown);
        QFETCH(int, entry);
        QFETCH(QString, answer);
        QFETCH(bool, prompted);
        QFETCH(bool, done);
        Corvanta w;
        RnPreferences *prefs = w.currentPreferences();
        prefs->setEnableAppLock(true);
        prefs->setEnableWebBlock(true);
        if (shown)
            w.show();
        trayEntry(w, entry)->trigger();
        // This is read straight after trigger(), so the prompt must open without blocking its
        // caller; a nested dialog loop would never let the test type the answer.
        QCOMPARE(prompt()->isVisible(), prompted);
        if (answer == QLatin1String("right")) {
            answerPrompt(QStringLiteral("pw"));
        } else if (answer == QLatin1String("wrong")) {
            answerPrompt(QStringLiteral("nope"));
            QVERIFY(prompt()->isVisible()); // the prompt stays for another try
            cancelPrompt();
        } else if (answer == QLatin1String("cancel")) {
            cancelPrompt();
        }
        QVERIFY(!prompt()->isVisible());
        switch (entry) {
        case 0:
            QCOMPARE(w.isVisible(), done);
            break;
        case 2:
            QCOMPARE(prefs->enableAppLock(), !done);
            break;
        case 3:
            QCOMPARE(prefs->enableWebBlock(), !done);
            // The file appears only when the toggle went through. The cancel row expects none, so
            // setting the flags directly above must not write it either.
            QCOMPARE(QFileInfo::exists(RnProductInfo::configFilePath()), done);
            break;
        case 6:
            // The row for this entry cancels, so the icon still being there shows that the program
            // did not start to quit.
            QVERIFY(w.systemTrayIcon()->isVisible());
            break;
        default:
            break;
        }
    }

    // With the window hidden and an empty password there is nothing to ask for, and the action is
    // refused instead of let through: no prompt opens and App Lock stays on.
    void noPasswordNoGuardedAction()
    {
        Corvanta w;
        w.currentPreferences()->setEnableAppLock(true);
        w.currentPreferences()->setPassword(QString());
        trayEntry(w, 2)->trigger();
        QVERIFY(!prompt()->isVisible());
        QVERIFY(w.currentPreferences()->enableAppLock());
    }

    void webBlockToggleWritesFileAndMessage()
    {
        RnShareMessageMgr reader(QStringLiteral("RnChromeHostApp"), 4096);
        Corvanta w;
        w.show();
        w.currentPreferences()->setEnableWebBlock(false);
        // Takes out whatever was posted while the window was built and the flag was set, so that
        // only messages caused by the toggles are collected.
        reader.readMessage([](const RnSharedMessage &) {});
        QList<int> types;
        trayEntry(w, 3)->trigger();
        reader.readMessage([&](const RnSharedMessage &m) { types << m.messageType(); });
        trayEntry(w, 3)->trigger();
        reader.readMessage([&](const RnSharedMessage &m) { types << m.messageType(); });
        // The flag starts off, so the first click turns Web Block on and posts type 2, and the
        // second turns it off and posts type 3. The file read back below must hold the last state,
        // off.
        QCOMPARE(types, (QList<int>{2, 3}));
        RnPreferences back(false);
        QVERIFY(back.loadPreferencesFromFile(RnProductInfo::configFilePath()));
        QVERIFY(!back.enableWebBlock());
    }

    void onlyTriggerOpensTheWindow_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("prompted");
        QTest::newRow("trigger") << int(QSystemTrayIcon::Trigger) << true;
        QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << false;
        QTest::newRow("context") << int(QSystemTrayIcon::Context) << false;
        QTest::newRow("middle") << int(QSystemTrayIcon::MiddleClick) << false;
    }
    void onlyTriggerOpensTheWindow()
    {
        QFETCH(int, reason);
        QFETCH(bool, prompted);
        Corvanta w;
        // The signal is emitted by hand, so no real tray is needed. The window was never shown, so
        // an attempt to open it is seen as the password prompt appearing.
        emit w.systemTrayIcon()->activated(QSystemTrayIcon::ActivationReason(reason));
        QCOMPARE(prompt()->isVisible(), prompted);
    }

    void languageMenuChecksExactlyOne()
    {
        Corvanta w;
        QMenu *languages = w.mainMenuWidget()->actions().at(0)->menu();
        auto checked = [languages] {
            QStringList names;
            for (QAction *a : languages->actions())
                if (a->isChecked())
                    names << a->text();
            return names;
        };
        QCOMPARE(checked(), QStringList{"English"});
        // "Deutsch" is chosen twice on purpose: triggering a checkable action that is already
        // checked can clear its mark, and the menu must still show exactly that one language.
        for (const QString &choice : {QStringLiteral("Deutsch"), QStringLiteral("Deutsch"), QStringLiteral("日本語")}) {
            for (QAction *a : languages->actions())
                if (a->text() == choice)
                    a->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
            QCOMPARE(checked(), QStringList{choice});
            QCOMPARE(RnLanguageMgr::instance()->currentLanguage(), choice);
        }
    }

    void webPagesAndAbout()
    {
        KmUrlCatcher catcher;
        Corvanta w;
        const QList<QAction *> main = w.mainMenuWidget()->actions();
        main[7]->trigger();
        main[8]->trigger();
        main[9]->trigger();
        QCOMPARE(catcher.urls, (QList<QUrl>{RnProductInfo::userGuideUrl(), RnProductInfo::faqUrl(),
                                            RnProductInfo::supportUrl()}));
        main[12]->trigger();
        QVERIFY(RnAboutCtr::instance()->isVisible());
        // The About window is a shared instance and cleanup() hides only the prompt, so it is
        // hidden here.
        RnAboutCtr::instance()->hide();
    }

    void exportImportRoundTrip()
    {
        Corvanta w;
        RnPreferences *prefs = w.currentPreferences();
        KmPlan *plan = prefs->planManager()->planAtIndex(0);
        plan->webItemsMgrCfg().currentItemsMgr()->addItem(new KmMonitorItem(QUrl(QStringLiteral("example.org")), nullptr));
        plan->regularSchedule().addItem(KmScheduleItem::createEveryDayFullTimeItem());
        prefs->setEnableWebBlock(true);
        // Taken before the export, with a web item, a schedule and Web Block set, so that the
        // comparison after the import covers more than default values.
        const QByteArray before = encoded(*prefs);

        const QString saved = QDir::temp().filePath(QStringLiteral("saved.rncfg"));
        boxes->chooseFile(saved);
        w.mainMenuWidget()->actions().at(3)->trigger();
        QVERIFY(QFileInfo::exists(saved));
        QVERIFY(boxes->messages().isEmpty());

        boxes->chooseFile(saved);
        w.mainMenuWidget()->actions().at(4)->trigger();
        RnPreferences *imported = w.currentPreferences();
        // The import puts a new model in the window. From here the old pointer serves only for its
        // address, and neither it nor the plan taken from it should be used again.
        QVERIFY(imported != prefs);
        QCOMPARE(encoded(*imported), before);
        QCOMPARE(KmLockSdkControl::shareControl().taskMgr().countOfTaskArray(), 1);
        // Addresses are compared, not contents: the engine must run on the plan inside the
        // imported model, as a task still tied to the replaced model could have equal contents.
        QCOMPARE(&KmLockSdkControl::shareControl().taskMgr().taskAtIndex(0)->plan(),
                 imported->planManager()->planAtIndex(0));
        // Declared after the window, so the lock is released before the window is destroyed and
        // anything logged during that can still reach the sink.
        std::lock_guard<std::mutex> lock(logMutex);
        QVERIFY(log.contains(QStringLiteral("menuActionImportCfg start")));
        QVERIFY(log.contains(QStringLiteral("menuActionImportCfg success")));
    }

    void damagedImportChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("just some text\n");
        QTest::newRow("empty") << QByteArray();
        // The plan is first built as a sound record and then a single byte is changed, so the rest
        // of it stays well formed.
        QByteArray plan = KmTestRecord().i32("defaultRuleType", 0).object("regularSchedule", KmTestRecord()).bytes();
        plan[4] = char(9); // more entries than its table holds
        // The damage sits two records down, under planMgr and planArray_0, while the outer record
        // is sound. Looking at the outer level alone would not refuse it.
        QTest::newRow("damaged plan record")
            << KmTestRecord().i32("enableAppLock", 0).object("planMgr", KmTestRecord().object("planArray_0", plan)).bytes();
        QTest::newRow("plans sharing bytes") << kmAmplifiedSettingsRecord(20);
        // A renamed error log: a record, but not a settings record.
        QTest::newRow("error log") << KmTestRecord()
                                          .object("items_0", KmTestRecord()
                                                                 .qstring("QName", QStringLiteral("Firefox"))
                                                                 .i64("dateTime", 1700000000000))
                                          .bytes();
    }
    void damagedImportChangesNothing()
    {
        QFETCH(QByteArray, content);
        Corvanta w;
        RnPreferences *prefs = w.currentPreferences();
        // The task and the model are remembered by address, so an import that replaced either with
        // an equal copy would fail the checks below.
        KmMonitorTask *task = KmLockSdkControl::shareControl().taskMgr().taskAtIndex(0);
        const QString bad = QDir::temp().filePath(QStringLiteral("bad.rncfg"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        boxes->chooseFile(bad);
        w.mainMenuWidget()->actions().at(4)->trigger();
        QCOMPARE(w.currentPreferences(), prefs);
        QCOMPARE(KmLockSdkControl::shareControl().taskMgr().taskAtIndex(0), task);
        QCOMPARE(boxes->messages(), QStringList{"The file is corrupted and cannot be imported."});
    }

    // init() cleared the script and no file is chosen here, so both file dialogs return as
    // cancelled. That must not count as an error, hence no message.
    void cancelledDialogsDoNothing()
    {
        Corvanta w;
        RnPreferences *prefs = w.currentPreferences();
        w.mainMenuWidget()->actions().at(3)->trigger();
        w.mainMenuWidget()->actions().at(4)->trigger();
        QCOMPARE(w.currentPreferences(), prefs);
        QVERIFY(boxes->messages().isEmpty());
    }

    void failedExportTellsTheUser()
    {
        Corvanta w;
        // The parent folders do not exist, so the file cannot be created and the export has to
        // report it.
        const QString path = QDir::temp().filePath(QStringLiteral("no/such/folder/x.rncfg"));
        boxes->chooseFile(path);
        w.mainMenuWidget()->actions().at(3)->trigger();
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(boxes->messages(), QStringList{"The configuration could not be saved to this file."});
    }

    void servicesAreWired()
    {
        Corvanta w;
        {
            // The lock gets its own block so that it is free again before the update check below,
            // which may log.
            std::lock_guard<std::mutex> lock(logMutex);
            QVERIFY(log.contains(QStringLiteral("IKmSentryService start succeed!")));
        }
        QVERIFY(IKmSentryService::IsStarted());
        auto meta = IKmUpdatesService::Shared()->ProductMeta();
        QVERIFY(meta);
        QCOMPARE(QString::fromStdString(meta->ProductId()), QStringLiteral("74"));
        QCOMPARE(QString::fromStdString(meta->Version()), QStringLiteral("3.8.1"));
        QCOMPARE(QString::fromStdString(meta->Company()), QStringLiteral("Varnel"));
        QSignalSpy spy(IKmUpdatesService::Shared(), &IKmUpdatesService::checkFinished);
        w.mainMenuWidget()->actions().at(11)->trigger();
        // The spy is read without waiting, so the check has to finish within trigger().
        QCOMPARE(spy.size(), 1);
    }

    // Quits from a visible window, which needs no password, and checks what is left afterwards.
    // The task manager is disabled and the error log removed first, so that finding it enabled and
    // the file present can only come from quitting.
    void quitSavesRestoresAndLeaves()
    {
        RnShareMessageMgr reader(QStringLiteral("RnChromeHostApp"), 4096);
        int code = -1;
        {
            Corvanta w;
            w.show();
            RnSystemTaskMgr::instance()->setTaskMgrEnabled(false);
            QFile::remove(RnProductInfo::errorLogFilePath());
            // The click is queued because quitting has no effect before exec() runs. The code
            // starts at -1, so 0 shows that the loop ended normally.
            QTimer::singleShot(0, &w, [&w] { w.mainMenuWidget()->actions().at(14)->trigger(); });
            code = QCoreApplication::exec();
            QVERIFY(!w.systemTrayIcon()->isVisible());
        }
        QCOMPARE(code, 0);
        QVERIFY(!IKmSentryService::IsStarted());
        QVERIFY(QFileInfo::exists(RnProductInfo::configFilePath()));
        QVERIFY(QFileInfo::exists(RnProductInfo::errorLogFilePath()));
        QVERIFY(RnSystemTaskMgr::instance()->isTaskMgrEnabled());
        KmPlatform::KmSharedSegment segment(QStringLiteral("RnChromeHostApp"));
        QVERIFY(segment.attach());
        // The fields are decoded as little-endian from fixed offsets, whatever the byte order of
        // the machine: four bytes at 0, one at 5 and four at 8. All must be zero once the program
        // has left.
        const auto *base = static_cast<const uchar *>(segment.constData());
        QCOMPARE(qFromLittleEndian<quint32>(base), 0u);   // sequence
        QCOMPARE(int(base[5]), 0);                          // main program not running
        QCOMPARE(qFromLittleEndian<qint32>(base + 8), 0);  // status message
        std::lock_guard<std::mutex> lock(logMutex);
        QVERIFY(log.contains(QStringLiteral("exit")));
    }
};

KM_TEST_MAIN(TestTrayMenus)
#include "tst_traymenus.moc"
