#include "KmTestEnv.h"

#include "KmBrowserSetting.h"
#include "RnChangeNotifier.h"
#include "RnAppMgr.h"
#include "RnErrorLogMgr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnShareMessageMgr.h"
#include "RnSharedMessage.h"
#include "RnSystemTaskMgr.h"
#include "RnUserDataMgr.h"

#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

namespace {

struct Seen {
    bool fresh = false;
    // -1 means that no message was read. 0 would not do, as the message sent at quit has that
    // type.
    int type = -1;
    QByteArray payload;
};

// The host's side of the mailbox.
Seen poll(RnShareMessageMgr &reader)
{
    Seen seen;
    // The listener has to be set before the read, during which it is called. Being called at all
    // counts as fresh, whatever its argument says.
    reader.setRunningListener([&](bool) { seen.fresh = true; });
    reader.readMessage([&](const RnSharedMessage &m) {
        seen.type = m.messageType();
        seen.payload = m.payload();
    });
    // The listener refers to a local variable, so it must be gone before this function returns.
    reader.setRunningListener({});
    return seen;
}

QString configPath() { return RnProductInfo::instance().configFilePath(); }

} // namespace

// A main window stand-in with the slot the manager calls at quit.
class FakeMainWindow : public QObject
{
    Q_OBJECT
public:
    bool trayVisible = true;
public slots:
    void setTrayVisible(bool visible) { trayVisible = visible; }
};

class TestAppMgr : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        RnAppMgr::instance();
        m_reader = std::make_unique<RnShareMessageMgr>(QStringLiteral("RnChromeHostApp"), 4096);
        poll(*m_reader);
    }
    void init()
    {
        QFile::remove(configPath());
        RnChangeNotifier::setPreferences(nullptr);
    }
    void cleanupTestCase()
    {
        RnChangeNotifier::setPreferences(nullptr);
        m_prefs.reset();
        m_reader.reset();
    }

    void nothingWithoutPreferences()
    {
        RnChangeNotifier::saveAndNotify();
        QVERIFY(!QFile::exists(configPath()));
        QVERIFY(!poll(*m_reader).fresh);
    }

    void saveAndNotifyWritesFileThenMessage()
    {
        attachPreferences();
        m_prefs->setEnableWebBlock(false);
        RnChangeNotifier::saveAndNotify();
        RnPreferences reread(false);
        QVERIFY(reread.loadPreferencesFromFile(configPath()));
        QVERIFY(!reread.enableWebBlock());
        const Seen seen = poll(*m_reader);
        QVERIFY(seen.fresh);
        QCOMPARE(seen.type, int(RnMessageDataChange));
        QVERIFY(seen.payload.isEmpty());
    }

    void sendUrl_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<bool>("withPreferences");
        QTest::addColumn<bool>("sent");
        QTest::newRow("empty") << QUrl() << true << false;
        QTest::newRow("malformed") << QUrl(QStringLiteral("http://[::1")) << true << false;
        QTest::newRow("valid") << QUrl(QStringLiteral("https://my.example/blocked page")) << true << true;
        QTest::newRow("valid, no preferences") << QUrl(QStringLiteral("https://my.example/")) << false << true;
    }
    void sendUrl()
    {
        QFETCH(QUrl, url);
        QFETCH(bool, withPreferences);
        QFETCH(bool, sent);
        if (withPreferences)
            attachPreferences();
        RnChangeNotifier::announceBlockedPage(url);
        QCOMPARE(QFile::exists(configPath()), sent && withPreferences);
        const Seen seen = poll(*m_reader);
        QCOMPARE(seen.fresh, sent);
        if (sent) {
            QCOMPARE(seen.type, int(RnMessageRedirUrlChange));
            QCOMPARE(seen.payload, url.toString().toUtf8());
        }
    }

    void restoreSystemAndSave()
    {
        attachPreferences();
        // With the old log gone, a file found afterwards was written by the call under test.
        QFile::remove(RnProductInfo::instance().errorLogFilePath());
        auto browser = KmBrowserSetting::instance();
        browser->setIncognitoAllowed(false);
        browser->setGuestModeDisabled(true);
        browser->setSettingsPageHidden(true);
        browser->setExtensionForced(true);
        // The state is read back instead of taken as true. Restoring has to leave it alone, unlike
        // the settings around it, so the same value is expected below.
        const bool forced = browser->isExtensionForced();
        RnSystemTaskMgr::instance()->setTaskMgrEnabled(false);
        // Both flags are raised first, so finding them cleared proves that the call did it.
        RnProductInfo::instance().setChromeRunning(true);
        RnProductInfo::instance().setEdgeRunning(true);

        RnAppMgr::instance().restoreSystemAndSave();

        QVERIFY(QFile::exists(configPath()));
        QVERIFY(QFile::exists(RnProductInfo::instance().errorLogFilePath()));
        QVERIFY(RnSystemTaskMgr::instance()->isTaskMgrEnabled());
        QVERIFY(browser->isIncognitoAllowed());
        QVERIFY(!browser->isGuestModeDisabled());
        QVERIFY(!browser->isSettingsPageHidden());
        QCOMPARE(browser->isExtensionForced(), forced);
        QVERIFY(!RnProductInfo::instance().chromeRunning());
        QVERIFY(!RnProductInfo::instance().edgeRunning());
        // The end of a session sends nothing.
        QVERIFY(!poll(*m_reader).fresh);
    }

    void quitSendsFinalMessageAndLeavesTheLoop()
    {
        attachPreferences();
        FakeMainWindow window;
        RnAppMgr::instance().setMainWindow(&window);
        int code = -1;
        // Asking an event loop to quit before it runs has no effect. The zero timer puts the call
        // inside exec().
        QTimer::singleShot(0, [] { RnAppMgr::instance().quitApp(); });
        code = QCoreApplication::exec();
        // The window is a local object, so the manager must forget it before this function ends.
        RnAppMgr::instance().setMainWindow(nullptr);
        QCOMPARE(code, 0);
        QVERIFY(!window.trayVisible);
        QVERIFY(QFile::exists(configPath()));
        QVERIFY(RnSystemTaskMgr::instance()->isTaskMgrEnabled());
        // poll() drops the listener's argument, and here it matters: it has to arrive as false.
        // Starting from true makes a listener that was not called fail the check.
        bool running = true;
        m_reader->setRunningListener([&](bool r) { running = r; });
        Seen seen;
        m_reader->readMessage([&](const RnSharedMessage &m) { seen.type = m.messageType(); });
        m_reader->setRunningListener({});
        QCOMPARE(seen.type, 0);
        QVERIFY(!running);
    }

    // The own windows close as their user closes them; what no window
    // manager manages is left: a menu, and a window that bypasses the
    // manager, as the tray icon's own window on an X tray; so is a window
    // kept open.
    void closeOwnWindowsLeavesMenusTrayAndKeptOpen()
    {
        QWidget window;
        QDialog dialog;
        QDialog kept;
        QMenu menu;
        menu.addAction(QStringLiteral("item"));
        QWidget bypass(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
        for (QWidget *w : {&window, static_cast<QWidget *>(&dialog), static_cast<QWidget *>(&kept), &bypass})
            w->show();
        menu.popup(QPoint(10, 10));
        QTRY_VERIFY(menu.isVisible());
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        RnAppMgr::instance().setKeptOpen(&kept, true);
        RnAppMgr::instance().closeOwnWindows();
        RnAppMgr::instance().setKeptOpen(&kept, false);
        QVERIFY(!window.isVisible());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(rejected.count(), 1);
        QVERIFY(kept.isVisible());
        QVERIFY(bypass.isVisible());
        QVERIFY(menu.isVisible());
        RnAppMgr::instance().closeOwnWindows();
        QVERIFY(!kept.isVisible());
    }

private:
    void attachPreferences()
    {
        if (!m_prefs)
            m_prefs = std::make_unique<RnPreferences>(false);
        RnChangeNotifier::setPreferences(m_prefs.get());
    }

    std::unique_ptr<RnShareMessageMgr> m_reader;
    std::unique_ptr<RnPreferences> m_prefs;
};

KM_TEST_MAIN(TestAppMgr)
#include "tst_appmgr.moc"
