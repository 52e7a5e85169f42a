#include "KmBrowserSetting.h"
#include "KmDialogScript.h"
#include "KmFakeShell.h"
#include "KmRegistrySettings.h"
#include "KmScopedService.h"
#include "KmShellLauncher.h"
#include "KmSystemFolders.h"
#include "KmTestEnv.h"
#include "RnChangeNotifier.h"
#include "RnAdminMsgHandle.h"
#include "RnAppMgr.h"
#include "RnLanguageMgr.h"
#include "RnPreferences.h"
#include "RnPreferencesWndCtr.h"
#include "RnProductInfo.h"
#include "RnShareMessageMgr.h"
#include "RnSharedMessage.h"
#include "RnSystemTaskMgr.h"
#include "RnUserDataMgr.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <memory>
#include <vector>

namespace {

const QString kChromeKey = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Policies\\Google\\Chrome");
// A subkey of the key above. The two are kept apart because one test makes just this one
// read-only.
const QString kChromeForcelist = kChromeKey + QStringLiteral("\\ExtensionInstallForcelist");
const QString kExplorerKey =
    QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer");
const QString kTaskMgrKey =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System");
// The keys that tests make read-only in one go, so that no policy box can write its value
// directly.
const QStringList kPolicyKeys{kChromeKey, kChromeForcelist, kExplorerKey, kTaskMgrKey};

// What one look into the mailbox found. The defaults mean nothing new: not fresh, type -1, no
// payload.
struct Seen
{
    bool fresh = false;
    int type = -1;
    QByteArray payload;
};

// The host's side of the mailbox.
Seen poll(RnShareMessageMgr &reader)
{
    // Both callbacks below write into this local by reference, which is valid only until the
    // function returns.
    Seen seen;
    reader.setRunningListener([&](bool) { seen.fresh = true; });
    reader.readMessage([&](const RnSharedMessage &m) {
        seen.type = m.messageType();
        seen.payload = m.payload();
    });
    // Drops the listener that refers to the local above; left in place, a later read would write
    // through a dangling reference.
    reader.setRunningListener({});
    return seen;
}

QString configPath()
{
    return RnProductInfo::instance().configFilePath();
}

// Everything a policy write can change: both registry hives and the
// managed-policy folders.
QByteArray policyStamp()
{
    QByteArray all;
    // One key from each hive is enough to find the two hive files: the first lies in the
    // machine's, the second in the user's.
    for (const QString &key : {kChromeKey, kTaskMgrKey}) {
        QFile f(KmPlatform::registryHiveFile(key));
        // A file that cannot be opened adds nothing, so a hive first created between two stamps
        // shows up as a difference once it has content.
        if (f.open(QIODevice::ReadOnly))
            all += f.readAll();
    }
    QDirIterator it(KmPlatform::systemRoot(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // The name goes in along with the content, so that a new but empty policy file changes the
        // stamp too.
        all += f.fileName().toUtf8();
        if (f.open(QIODevice::ReadOnly))
            all += f.readAll();
    }
    return all;
}

// The elevated copy as the launcher runs it: succeeds (the copy does its
// write, with rights this process lacks), is refused, or starts and fails
// to write.
class HelperLauncher final : public KmPlatform::KmShellLauncher
{
public:
    // The order counts: policyBox_data() runs from -1 for the direct path up to the last value
    // here, stores the number in the row and uses it plus one as an index into its list of labels.
    enum Mode { Succeeds, Refused, FailsAfterStart };
    explicit HelperLauncher(Mode mode) : m_mode(mode) {}

    bool startDetached(const QString &, const QStringList &) override { return true; }
    // The result tells whether the helper was started, not whether it wrote anything.
    // FailsAfterStart returns true with no write done, so the window has to read the policy back
    // to learn the outcome.
    bool startElevated(const QString &program, const QStringList &arguments) override
    {
        Q_UNUSED(program);
        // Recorded before the mode is looked at, so a refused start counts as a request as well.
        calls << arguments;
        if (m_mode == Refused)
            return false;
        if (m_mode == Succeeds) {
            // An empty list leaves no key read-only inside this block. That gives the copy, which
            // runs in this same process, the rights that the test took away from the window.
            const KmScopedReadOnlyRegistryKeys elevated(QStringList{});
            // Takes the place of the program name, so the real arguments start at index 1 as in
            // main(). A task manager request becomes helper, RnAdminMsg, 1005, 0, with a count of
            // 4.
            std::vector<QByteArray> bytes{QByteArray("helper")};
            for (const QString &a : arguments)
                bytes.push_back(a.toUtf8());
            // Holds pointers into the byte arrays above, so those must stay alive and unchanged
            // until the message is handled.
            std::vector<char *> argv;
            for (QByteArray &b : bytes)
                argv.push_back(b.data());
            // The closing null that C expects after the arguments. It is not part of the count,
            // which is taken from bytes and not from argv.
            argv.push_back(nullptr);
            RnAdminMsgHandle handle(int(bytes.size()), argv.data());
            handle.handleAdminMessage();
        }
        return true;
    }

    QList<QStringList> calls;

private:
    Mode m_mode;
    // Puts this launcher in place as the shell for as long as the object lives. Being the last
    // member, it is built after the others and destroyed before them, so no call arrives while
    // calls or m_mode are gone.
    KmScopedShell m_use{*this};
};

} // namespace

class TestPreferencesWnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<RnShareMessageMgr> m_reader;
    // Declared before the window, so that at destruction the window, which points to the model,
    // goes first.
    std::unique_ptr<RnPreferences> m_prefs;
    std::unique_ptr<RnPreferencesWndCtr> m_dlg;

    // Stops the whole test program with the missing name if a widget was renamed, so callers can
    // use the result without checking it.
    template <typename T> T *w(const char *name)
    {
        T *widget = m_dlg->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }
    QCheckBox *box(const char *name) { return w<QCheckBox>(name); }

    void newModel()
    {
        m_dlg.reset();
        m_prefs = std::make_unique<RnPreferences>(false);
        RnChangeNotifier::setPreferences(m_prefs.get());
        m_dlg = std::make_unique<RnPreferencesWndCtr>();
        m_dlg->setPreferences(m_prefs.get());
    }

    static void switchLanguage(const QString &language)
    {
        RnLanguageMgr::instance()->setLanguage(language);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }

    // Policies live outside the model and survive it, so a new model alone does not give a clean
    // start. This puts back the permissive state: private and guest browsing allowed, no forced
    // extension, settings page and task manager available.
    static void resetPolicies()
    {
        const KmScopedReadOnlyRegistryKeys none(QStringList{});
        auto browser = KmBrowserSetting::instance();
        browser->setIncognitoAllowed(true);
        browser->setGuestModeDisabled(false);
        browser->setExtensionForced(false);
        browser->setSettingsPageHidden(false);
        RnSystemTaskMgr::instance()->setTaskMgrEnabled(true);
    }

private slots:
    void initTestCase()
    {
        RnAppMgr::instance();
        m_reader = std::make_unique<RnShareMessageMgr>(QStringLiteral("RnChromeHostApp"), 4096);
        // Takes whatever is already in the mailbox, so that the first test does not mistake it for
        // its own message.
        poll(*m_reader);
        switchLanguage(QStringLiteral("English"));
    }

    void init()
    {
        switchLanguage(QStringLiteral("English"));
        resetPolicies();
        newModel();
        // The file and the mailbox are cleared last, so that nothing saved or announced by the
        // steps above is counted against the test.
        QFile::remove(configPath());
        poll(*m_reader);
    }

    void cleanup()
    {
        m_dlg.reset();
        RnChangeNotifier::setPreferences(nullptr);
        m_prefs.reset();
    }

    void formAndTexts()
    {
        QCOMPARE(m_dlg->objectName(), QStringLiteral("RnPreferencesWndCtrClass"));
        QCOMPARE(m_dlg->windowTitle(), QStringLiteral("Preferences"));
        QVERIFY(!m_dlg->windowIcon().isNull());
        QVERIFY(!m_dlg->isModal());
        QVERIFY(m_dlg->height() >= 652);
        QVERIFY(m_dlg->width() >= 510);
        QVERIFY(w<QPushButton>("btnPasswordReset")->width() >= 75);
        // English shows the two long texts shortened, the note once.
        QCOMPARE(box("checkForce")->text(),
                 QStringLiteral("Prohibit removing or disabling Varnel Web Blocker (browser restart required)"));
        QCOMPARE(box("checkDisableGuest")->text(),
                 QStringLiteral("Disable guest browsing mode (browser restart required)"));
        QCOMPARE(box("checkIncognito")->text(),
                 QStringLiteral("Disable private browsing mode (browser restart required)"));
        QCOMPARE(w<QLineEdit>("textRedirect")->placeholderText(), QStringLiteral("Please enter a URL"));
        m_dlg->showPreferences();
        QVERIFY(m_dlg->isVisible());
        QVERIFY(!box("checkLockBrowser")->isVisible());
        QVERIFY(!box("checkUninstallLock")->isVisible());
        QVERIFY(box("checkForce")->isVisible());

        // Each language has its own size; the Part's is the least.
        const QList<QPair<QString, int>> sizes{{QStringLiteral("Deutsch"), 650}, {QStringLiteral("Español"), 725},
                                               {QStringLiteral("Français"), 660}, {QStringLiteral("Italiano"), 630},
                                               {QStringLiteral("Português"), 760}, {QStringLiteral("日本語"), 530}};
        for (const auto &s : sizes) {
            switchLanguage(s.first);
            QVERIFY2(m_dlg->width() >= s.second, qPrintable(s.first + QString::number(m_dlg->width())));
            QVERIFY(box("checkForce")->text()
                    != QStringLiteral("Prohibit removing or disabling Varnel Web Blocker (browser restart required)"));
        }
        switchLanguage(QStringLiteral("English"));
        QCOMPARE(m_dlg->width(), qMax(510, m_dlg->width()));
    }

    void reload_data()
    {
        // The model says enable where some boxes say disable. In the defaults row task manager and
        // command prompt are not enabled, so their boxes are checked, while private browsing is
        // enabled and its box is not.
        QTest::addColumn<bool>("enableTaskMgr");
        QTest::addColumn<bool>("enableCMD");
        QTest::addColumn<bool>("enableIncognito");
        QTest::addColumn<bool>("disableGuest");
        QTest::addColumn<bool>("disableSettings");
        QTest::addColumn<bool>("unactiveOn");
        QTest::addColumn<int>("unactiveMinutes");
        QTest::addColumn<bool>("leaveOn");
        QTest::addColumn<int>("leaveMinutes");
        QTest::addColumn<bool>("useBackground");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("extensionLock");
        QTest::newRow("defaults") << false << false << true << false << true << false << 3 << false << 5 << false
                                  << QString() << QString() << true;
        // Turns each flag against the defaults row and changes both times and both texts, so a box
        // that ignores the model fails in one of the two rows.
        QTest::newRow("every value turned") << true << true << false << true << false << true << 42 << true << 99
                                            << true << QStringLiteral("/home/u/Pictures/lock.png")
                                            << QStringLiteral("https://blocked.example/page") << false;
        // The spin boxes stop at 99 while the model may hold more: 150 and 1000 are both shown as
        // 99 and must stay 150 and 1000 in the model.
        QTest::newRow("minutes above 99") << false << false << true << false << true << true << 150 << true << 1000
                                          << false << QStringLiteral("/tmp/x.jpg") << QString() << true;
    }

    void reload()
    {
        QFETCH(bool, enableTaskMgr);
        QFETCH(bool, enableCMD);
        QFETCH(bool, enableIncognito);
        QFETCH(bool, disableGuest);
        QFETCH(bool, disableSettings);
        QFETCH(bool, unactiveOn);
        QFETCH(int, unactiveMinutes);
        QFETCH(bool, leaveOn);
        QFETCH(int, leaveMinutes);
        QFETCH(bool, useBackground);
        QFETCH(QString, path);
        QFETCH(QString, url);
        QFETCH(bool, extensionLock);

        // A model as an import brings it: the fields only, no policy.
        RnPreferences imported(false);
        {
            const KmScopedReadOnlyRegistryKeys frozen(kPolicyKeys);
            imported.setEnableTaskMgr(enableTaskMgr);
            imported.setEnableCMD(enableCMD);
            imported.setEnableIncognito(enableIncognito);
            imported.setDisableGuest(disableGuest);
            imported.setDisableSettings(disableSettings);
        }
        imported.lockSdkOption()->setUnactiveNeedHide(unactiveOn);
        imported.lockSdkOption()->setUnactiveHideTime(unsigned(unactiveMinutes));
        imported.lockSdkOption()->setLeavePCHide(leaveOn);
        imported.lockSdkOption()->setLeavePCHideTime(unsigned(leaveMinutes));
        imported.setUseCustomBackground(useBackground);
        imported.setCustomBackgroundPath(path);
        imported.setRedirectUrl(QUrl(url));
        imported.setDisableExtensionLock(extensionLock);

        const QByteArray before = policyStamp();
        KmFakeShell shell;
        m_dlg->setPreferences(&imported);

        QCOMPARE(box("checkDisableTaskMgr")->isChecked(), !enableTaskMgr);
        QCOMPARE(box("checkDisableCMD")->isChecked(), !enableCMD);
        QCOMPARE(box("checkIncognito")->isChecked(), !enableIncognito);
        QCOMPARE(box("checkDisableGuest")->isChecked(), disableGuest);
        QCOMPARE(box("checkDisableSettings")->isChecked(), disableSettings);
        QCOMPARE(box("checkForce")->isChecked(), false);
        QCOMPARE(box("checkAutoStart")->isChecked(), false);
        QCOMPARE(box("checkLockBrowser")->isChecked(), extensionLock);
        QCOMPARE(box("checkUninstallLock")->isChecked(), false);
        QCOMPARE(box("checkAppUnactiveLock")->isChecked(), unactiveOn);
        QCOMPARE(w<QSpinBox>("spinUnactiveBlock")->value(), qMin(unactiveMinutes, 99));
        QCOMPARE(w<QSpinBox>("spinUnactiveBlock")->isEnabled(), unactiveOn);
        QCOMPARE(box("checkLeavePCLock")->isChecked(), leaveOn);
        QCOMPARE(w<QSpinBox>("spinLeavePCLock")->value(), qMin(leaveMinutes, 99));
        QCOMPARE(w<QSpinBox>("spinLeavePCLock")->isEnabled(), leaveOn);
        QCOMPARE(box("checkUseCustomBK")->isChecked(), useBackground);
        QCOMPARE(w<QPushButton>("btnLoadCustomBK")->isEnabled(), useBackground);
        QCOMPARE(w<QPushButton>("btnShowCustomBK")->isEnabled(), useBackground && !path.isEmpty());
        const QString shown = path.isEmpty() ? QStringLiteral("No image selected") : path;
        QCOMPARE(w<QLabel>("textCustomBKPath")->text(), shown);
        QCOMPARE(w<QLabel>("textCustomBKPath")->toolTip(), shown);
        QCOMPARE(box("checkRedirect")->isChecked(), false);
        QVERIFY(!w<QLineEdit>("textRedirect")->isEnabled());
        QCOMPARE(w<QLineEdit>("textRedirect")->text(), url);

        // Nothing the model does not already hold was written.
        QCOMPARE(imported.enableTaskMgr(), enableTaskMgr);
        QCOMPARE(imported.enableCMD(), enableCMD);
        QCOMPARE(imported.enableIncognito(), enableIncognito);
        QCOMPARE(imported.disableGuest(), disableGuest);
        QCOMPARE(imported.disableSettings(), disableSettings);
        // Minutes above 99 are stored as the spin boxes show them.
        QCOMPARE(imported.lockSdkOption()->unactiveHideTime(), unsigned(qMin(unactiveMinutes, 99)));
        QCOMPARE(imported.lockSdkOption()->leavePCHideTime(), unsigned(qMin(leaveMinutes, 99)));
        QCOMPARE(imported.disableExtensionLock(), extensionLock);
        QCOMPARE(policyStamp(), before);
        QVERIFY(shell.calls().isEmpty());
        QVERIFY(!QFile::exists(configPath()));
        QVERIFY(!poll(*m_reader).fresh);
        m_dlg->setPreferences(m_prefs.get());
    }

    void longPathIsElidedInTheMiddle()
    {
        // The 200 letters in the middle make the path far too wide. The label must keep the start
        // and the file name, replace the middle with an ellipsis and stay within 428 pixels, while
        // the tooltip holds the full path.
        const QString path = QStringLiteral("/home/user/") + QString(200, QLatin1Char('d')) + QStringLiteral("/end.png");
        m_prefs->setCustomBackgroundPath(path);
        m_dlg->reloadSettings();
        auto *label = w<QLabel>("textCustomBKPath");
        QVERIFY(label->text().startsWith(QStringLiteral("/home/")));
        QVERIFY(label->text().endsWith(QStringLiteral("end.png")));
        QVERIFY(label->text().contains(QChar(0x2026)));
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= 428);
        QCOMPARE(label->toolTip(), path);
    }

    void policyBox_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("target");
        QTest::addColumn<int>("mode"); // -1 direct, else HelperLauncher::Mode
        const QStringList names{QStringLiteral("checkDisableTaskMgr"), QStringLiteral("checkDisableSettings"),
                                QStringLiteral("checkDisableGuest"), QStringLiteral("checkForce"),
                                QStringLiteral("checkIncognito")};
        const QStringList modes{QStringLiteral("direct"), QStringLiteral("helper"), QStringLiteral("refused"),
                                QStringLiteral("fails after start")};
        // Five boxes, two directions and four ways of writing give 40 rows. The label index is
        // shifted by one because the direct path has mode -1.
        for (const QString &name : names)
            for (bool target : {true, false})
                for (int mode = -1; mode <= HelperLauncher::FailsAfterStart; ++mode)
                    QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(name, target ? "check" : "uncheck", modes[mode + 1])))
                        << name << target << mode;
    }

    // Each policy box on the direct path and on the helper's.
    void policyBox()
    {
        QFETCH(QString, name);
        QFETCH(bool, target);
        QFETCH(int, mode);
        auto browser = KmBrowserSetting::instance();
        auto *taskMgr = RnSystemTaskMgr::instance();
        RnPreferences *p = m_prefs.get();

        struct Row {
            std::function<void(bool)> setBoth;   // model and policy, keys writable
            std::function<bool()> modelChecked;
            std::function<bool()> policyChecked;
            int command;
            bool valueWhenChecked;
        };
        Row row;
        if (name == QLatin1String("checkDisableTaskMgr"))
            row = {[&](bool on) { p->setEnableTaskMgr(!on); }, [&] { return !p->enableTaskMgr(); },
                   [&] { return !taskMgr->isTaskMgrEnabled(); }, 1005, false};
        else if (name == QLatin1String("checkDisableSettings"))
            row = {[&](bool on) { p->setDisableSettings(!on); p->setDisableSettings(on); browser->setSettingsPageHidden(on); },
                   [&] { return p->disableSettings(); }, [&] { return browser->isSettingsPageHidden(); }, 1006, true};
        else if (name == QLatin1String("checkDisableGuest"))
            row = {[&](bool on) { p->setDisableGuest(on); browser->setGuestModeDisabled(on); },
                   [&] { return p->disableGuest(); }, [&] { return browser->isGuestModeDisabled(); }, 1004, true};
        else if (name == QLatin1String("checkForce"))
            row = {[&](bool on) { p->setExtensionForced(on); }, [&] { return p->isExtensionForced(); },
                   [&] { return browser->isExtensionForced(); }, 1003, true};
        else
            row = {[&](bool on) { p->setEnableIncognito(!on); browser->setIncognitoAllowed(!on); },
                   [&] { return !p->enableIncognito(); }, [&] { return !browser->isIncognitoAllowed(); }, 1002, false};

        row.setBoth(!target);
        m_dlg->reloadSettings();
        QCheckBox *b = box(qPrintable(name));
        QCOMPARE(b->isChecked(), !target);
        QCOMPARE(row.policyChecked(), !target);

        KmDialogScript dialogs;
        std::unique_ptr<KmScopedReadOnlyRegistryKeys> frozen;
        std::unique_ptr<HelperLauncher> helper;
        KmFakeShell direct;
        if (mode >= 0) {
            frozen = std::make_unique<KmScopedReadOnlyRegistryKeys>(kPolicyKeys);
            helper = std::make_unique<HelperLauncher>(HelperLauncher::Mode(mode));
        }
        b->click();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        const bool inForce = mode == -1 || mode == HelperLauncher::Succeeds;
        const bool expected = inForce ? target : !target;
        QCOMPARE(b->isChecked(), expected);
        QCOMPARE(row.policyChecked(), expected);
        QCOMPARE(row.modelChecked(), expected);
        if (mode >= 0) {
            QCOMPARE(helper->calls.size(), 1);
            const int value = target == row.valueWhenChecked ? 1 : 0;
            QCOMPARE(helper->calls.first(), (QStringList{QStringLiteral("RnAdminMsg"), QString::number(row.command),
                                                          QString::number(value)}));
        }
        QVERIFY(direct.calls().isEmpty());
        const QString note = QStringLiteral("Unchecking will automatically remove Varnel Web Blocker extension. "
                                            "Re-checking triggers automatic reinstallation.");
        // A change that could not be made is said, besides the force note.
        const QString refused = QStringLiteral("The setting could not be changed. It needs administrator rights, and "
                                               "the request for them was refused or is not possible here.");
        QStringList messages;
        if (!inForce)
            messages << refused;
        if (name == QLatin1String("checkForce") && !target)
            messages << note;
        QCOMPARE(dialogs.messages(), messages);
        if (!inForce) {
            QCOMPARE(dialogs.requests().first().icon, QMessageBox::Warning);
            QCOMPARE(dialogs.requests().first().parent, static_cast<QWidget *>(m_dlg.get()));
        }
    }

    // The force box asks about the force list it writes, not the policy key.
    void forceProbesTheForceList()
    {
        {
            // The parent key stays writable here. A probe of that key would choose the direct path
            // and the helper would never be called, so the count of 1 shows which key was asked.
            const KmScopedReadOnlyRegistryKeys frozen(QStringList{kChromeForcelist});
            HelperLauncher helper(HelperLauncher::Succeeds);
            box("checkForce")->click();
            QCOMPARE(helper.calls.size(), 1);
            QVERIFY(KmBrowserSetting::instance()->isExtensionForced());
        }
    }

    void generalBoxes()
    {
        // The box says disable and the model says enable, so the window starts with the box
        // checked and the first click enables the command prompt.
        m_prefs->setEnableCMD(false);
        m_dlg->reloadSettings();
        box("checkDisableCMD")->click();
        QVERIFY(m_prefs->enableCMD());
        // The lock options carry their own copy of this setting, which has to follow the model.
        QVERIFY(m_prefs->lockSdkOption()->enableCmd());
        box("checkDisableCMD")->click();
        QVERIFY(!m_prefs->enableCMD());

        box("checkAutoStart")->click();
        QVERIFY(m_prefs->isAutoRun());
        box("checkAutoStart")->click();
        QVERIFY(!m_prefs->isAutoRun());
    }

    void reLockOptions()
    {
        KmLockSdkOption *lock = m_prefs->lockSdkOption();
        // Set on the model behind the window's back, so it takes reloadSettings() to bring the
        // widgets into line.
        lock->setUnactiveNeedHide(true);
        lock->setUnactiveHideTime(7);
        lock->setLeavePCHide(false);
        m_dlg->reloadSettings();
        auto *spin = w<QSpinBox>("spinUnactiveBlock");
        QVERIFY(spin->isEnabled());

        box("checkAppUnactiveLock")->click();
        QVERIFY(!lock->unactiveNeedHide());
        QVERIFY(!spin->isEnabled());
        // Lock options change the model at once, but the file is not written by the click.
        QVERIFY(!QFile::exists(configPath()));
        box("checkAppUnactiveLock")->click();
        QVERIFY(lock->unactiveNeedHide());

        // Zero is not accepted: the spin box returns to the last good value, 7, and the model
        // keeps it. The limits 1 and 99 are both valid.
        spin->setValue(0);
        QCOMPARE(spin->value(), 7);
        QCOMPARE(lock->unactiveHideTime(), 7u);
        spin->setValue(1);
        QCOMPARE(lock->unactiveHideTime(), 1u);
        spin->setValue(99);
        QCOMPARE(lock->unactiveHideTime(), 99u);

        box("checkLeavePCLock")->click();
        QVERIFY(lock->leavePCHide());
        auto *leave = w<QSpinBox>("spinLeavePCLock");
        QVERIFY(leave->isEnabled());
        leave->setValue(12);
        QCOMPARE(lock->leavePCHideTime(), 12u);
        // The same rule for the other spin box, which goes back to 12, the value just entered, and
        // not to a default.
        leave->setValue(0);
        QCOMPARE(leave->value(), 12);
    }

    // Closing the window saves what it changed (and tells the host).
    void closingSaves()
    {
        m_dlg->showPreferences();
        w<QSpinBox>("spinLeavePCLock")->setValue(33);
        QVERIFY(!QFile::exists(configPath()));
        m_dlg->close();
        QVERIFY(!m_dlg->isVisible());
        QVERIFY(QFile::exists(configPath()));
        // Reads the file into a separate model, so the value is proven to come from disk and not
        // from memory.
        RnPreferences stored(false);
        QVERIFY(stored.loadPreferencesFromFile(configPath()));
        QCOMPARE(stored.lockSdkOption()->leavePCHideTime(), 33u);
        QCOMPARE(poll(*m_reader).type, int(RnMessageDataChange));

        // With the file gone and no setting changed this time, its return shows that Escape saves
        // just as closing does.
        QFile::remove(configPath());
        m_dlg->showPreferences();
        QTest::keyClick(m_dlg.get(), Qt::Key_Escape);
        QVERIFY(!m_dlg->isVisible());
        QVERIFY(QFile::exists(configPath()));
    }

    void backgroundImage()
    {
        KmDialogScript dialogs;
        box("checkUseCustomBK")->click();
        QVERIFY(m_prefs->useCustomBackground());
        QVERIFY(w<QPushButton>("btnLoadCustomBK")->isEnabled());
        QVERIFY(!w<QPushButton>("btnShowCustomBK")->isEnabled());

        dialogs.cancelNext();
        w<QPushButton>("btnLoadCustomBK")->click();
        QVERIFY(m_prefs->customBackgroundPath().isEmpty());
        QCOMPARE(w<QLabel>("textCustomBKPath")->text(), QStringLiteral("No image selected"));

        const QString image = QDir(QDir::tempPath()).filePath(QStringLiteral("-my lock.png"));
        dialogs.chooseFile(image);
        w<QPushButton>("btnLoadCustomBK")->click();
        QCOMPARE(dialogs.requests().size(), 2);
        const RnDialogSeam::Request &r = dialogs.requests().last();
        QCOMPARE(r.kind, RnDialogSeam::Kind::OpenFile);
        QCOMPARE(r.title, QStringLiteral("Varnel Corvanta"));
        QCOMPARE(r.filter, QStringLiteral("*.png *.jpg *.jpeg *.bmp *.ico"));
        QVERIFY(r.dirOrName.isEmpty());
        QCOMPARE(m_prefs->customBackgroundPath(), image);
        QCOMPARE(w<QLabel>("textCustomBKPath")->text(), image);
        QVERIFY(w<QPushButton>("btnShowCustomBK")->isEnabled());
        QVERIFY(!QFile::exists(configPath()));

        // Shown in the file manager as a file address, never as an option.
        KmFakeShell shell;
        w<QPushButton>("btnShowCustomBK")->click();
        QCOMPARE(shell.calls().size(), 1);
        for (const QString &arg : shell.calls().first().arguments) {
            QVERIFY2(arg.startsWith(QStringLiteral("file://")), qPrintable(arg));
        }

        // A language change keeps a chosen path; without one the label follows.
        switchLanguage(QStringLiteral("Deutsch"));
        QCOMPARE(w<QLabel>("textCustomBKPath")->text(), image);
        m_prefs->setCustomBackgroundPath(QString());
        m_dlg->reloadSettings();
        switchLanguage(QStringLiteral("English"));
        QCOMPARE(w<QLabel>("textCustomBKPath")->text(), QStringLiteral("No image selected"));

        box("checkUseCustomBK")->click();
        QVERIFY(!m_prefs->useCustomBackground());
        QVERIFY(!w<QPushButton>("btnLoadCustomBK")->isEnabled());
    }

    void blockedPage_data()
    {
        // Twelve inputs, each with the box on and off, give 24 rows. Whether an address is
        // accepted must not depend on the box; that affects just which address is announced.
        QTest::addColumn<bool>("boxOn");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored"); // empty: the old address stays
        QTest::addColumn<bool>("refused");
        for (bool on : {true, false}) {
            const QString s = on ? QStringLiteral(", box on") : QStringLiteral(", box off");
            QTest::newRow(qPrintable("valid" + s)) << on << QStringLiteral("https://my.example/blocked?x=1")
                                                    << QStringLiteral("https://my.example/blocked?x=1") << false;
            // Surrounding blanks are removed and the scheme is put in lower case before the
            // address is stored.
            QTest::newRow(qPrintable("http" + s)) << on << QStringLiteral(" HTTP://my.example/ ")
                                                   << QStringLiteral("http://my.example/") << false;
            QTest::newRow(qPrintable("bare host" + s)) << on << QStringLiteral("my.example/page")
                                                        << QStringLiteral("https://my.example/page") << false;
            // The part before the colon could be read as a scheme. It has to be taken as host and
            // port, with https put in front as for a bare host.
            QTest::newRow(qPrintable("host and port" + s)) << on << QStringLiteral("localhost:8080/b")
                                                            << QStringLiteral("https://localhost:8080/b") << false;
            // A blank is accepted in the path, while the row below shows that one in the host name
            // is refused.
            QTest::newRow(qPrintable("blank in path" + s)) << on << QStringLiteral("https://my.example/blocked page")
                                                           << QStringLiteral("https://my.example/blocked page") << false;
            QTest::newRow(qPrintable("blank in host" + s)) << on << QStringLiteral("my example.org") << QString() << true;
            QTest::newRow(qPrintable("relative" + s)) << on << QStringLiteral("/blocked.html") << QString() << true;
            QTest::newRow(qPrintable("dot relative" + s)) << on << QStringLiteral("../blocked") << QString() << true;
            // Begins with a word and a colon like localhost:8080, but no port follows, so it is a
            // scheme other than http or https and is refused.
            QTest::newRow(qPrintable("javascript" + s)) << on << QStringLiteral("javascript:alert(1)") << QString() << true;
            QTest::newRow(qPrintable("file" + s)) << on << QStringLiteral("file:///etc/passwd") << QString() << true;
            QTest::newRow(qPrintable("other scheme" + s)) << on << QStringLiteral("ftp://my.example/") << QString() << true;
            // Neither stored nor refused: leaving the field empty keeps the old address without a
            // warning.
            QTest::newRow(qPrintable("empty" + s)) << on << QString() << QString() << false;
        }
    }

    void blockedPage()
    {
        QFETCH(bool, boxOn);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        const QUrl old(QStringLiteral("https://old.example/"));
        m_prefs->setRedirectUrl(old);
        m_prefs->setUseRedirectUrl(boxOn);
        m_dlg->reloadSettings();
        // Reloading with the box on saves and announces by itself, so both traces are cleared
        // before the edit under test.
        poll(*m_reader);
        QFile::remove(configPath());
        KmDialogScript dialogs;

        auto *field = w<QLineEdit>("textRedirect");
        field->setText(text);
        // Calls the slot by name, so the window need not be shown or have focus. A renamed slot is
        // noticed at run time and not by the compiler.
        QMetaObject::invokeMethod(m_dlg.get(), "redirURLeditingFinished");

        const Seen seen = poll(*m_reader);
        if (stored.isEmpty()) {
            QCOMPARE(m_prefs->redirectUrl(), old);
            QVERIFY(!seen.fresh);
            QVERIFY(!QFile::exists(configPath()));
            QCOMPARE(dialogs.messages().size(), refused ? 1 : 0);
            if (refused)
                QCOMPARE(dialogs.requests().first().title, QStringLiteral("Warning"));
            // A refused text stays in the field for the user to correct, although the model keeps
            // the old address.
            QCOMPARE(field->text(), text);
        } else {
            QCOMPARE(m_prefs->redirectUrl(), QUrl(stored));
            QCOMPARE(field->text(), stored);
            QVERIFY(dialogs.messages().isEmpty());
            QVERIFY(QFile::exists(configPath()));
            QCOMPARE(seen.type, int(RnMessageRedirUrlChange));
            // The host is told the address in force, not the one stored. With the box off the new
            // address is saved, yet the message carries the standard blocked page.
            const QUrl inForce = boxOn ? QUrl(stored) : RnProductInfo::blockedPageUrl();
            QCOMPARE(QString::fromUtf8(seen.payload), inForce.toString());
        }
    }

    void blockedPageBox()
    {
        m_prefs->setRedirectUrl(QUrl(QStringLiteral("https://mine.example/")));
        m_dlg->reloadSettings();
        box("checkRedirect")->click();
        QVERIFY(m_prefs->useRedirectUrl());
        QVERIFY(w<QLineEdit>("textRedirect")->isEnabled());
        Seen seen = poll(*m_reader);
        QCOMPARE(seen.type, int(RnMessageRedirUrlChange));
        QCOMPARE(seen.payload, QByteArray("https://mine.example/"));
        QVERIFY(QFile::exists(configPath()));

        QFile::remove(configPath());
        box("checkRedirect")->click();
        QVERIFY(!w<QLineEdit>("textRedirect")->isEnabled());
        seen = poll(*m_reader);
        QCOMPARE(QString::fromUtf8(seen.payload), RnProductInfo::blockedPageUrl().toString());
        QVERIFY(QFile::exists(configPath()));

        // An import that turns the box on saves and announces as a click does,
        // and switches no policy on its way.
        QFile::remove(configPath());
        RnPreferences imported(false);
        imported.setRedirectUrl(QUrl(QStringLiteral("https://imported.example/")));
        imported.setUseRedirectUrl(true);
        {
            const KmScopedReadOnlyRegistryKeys frozen(kPolicyKeys);
            imported.setEnableIncognito(false);
            imported.setDisableGuest(true);
        }
        const QByteArray before = policyStamp();
        KmFakeShell shell;
        RnChangeNotifier::setPreferences(&imported);
        m_dlg->setPreferences(&imported);
        seen = poll(*m_reader);
        QCOMPARE(seen.payload, QByteArray("https://imported.example/"));
        QVERIFY(QFile::exists(configPath()));
        QVERIFY(!m_dlg->isUpdating());
        QVERIFY(box("checkIncognito")->isChecked());
        QVERIFY(box("checkDisableGuest")->isChecked());
        QCOMPARE(policyStamp(), before);
        QVERIFY(shell.calls().isEmpty());
        m_dlg->setPreferences(m_prefs.get());
        RnChangeNotifier::setPreferences(m_prefs.get());
    }

    void password_data()
    {
        QTest::addColumn<QString>("current"); // held password; empty: none
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("new1");
        QTest::addColumn<QString>("new2");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        const QString wrong = QStringLiteral("Please enter the correct current password.");
        const QString empty = QStringLiteral("An empty password is not allowed.");
        const QString differ = QStringLiteral("The two passwords you entered must be the same.");
        const QString applied = QStringLiteral("A new password applied");
        const QString W = QStringLiteral("Warning");
        const QString N = QStringLiteral("Note");
        QTest::newRow("wrong current") << "secret" << "Secret" << "abc" << "abc" << W << wrong;
        QTest::newRow("none held, text given") << "" << "x" << "abc" << "abc" << W << wrong;
        QTest::newRow("none held, empty accepted") << "" << "" << "abc" << "abc" << N << applied;
        QTest::newRow("empty new") << "secret" << "secret" << "" << "" << W << empty;
        QTest::newRow("case differs") << "secret" << "secret" << "abc" << "ABC" << W << differ;
        QTest::newRow("blanks only") << "secret" << "secret" << "   " << "   " << N << applied;
        QTest::newRow("right") << "secret" << "secret" << "n3w pässword" << "n3w pässword" << N << applied;
    }

    void password()
    {
        QFETCH(QString, current);
        QFETCH(QString, old);
        QFETCH(QString, new1);
        QFETCH(QString, new2);
        QFETCH(QString, title);
        QFETCH(QString, message);
        m_prefs->setPassword(current);
        // The stored form is kept for comparison, because a refused change must leave it exactly
        // as it was.
        const QString storedBefore = RnUserDataMgr::instance().stringValue(QStringLiteral("axcvpd"));
        m_dlg->showPreferences();
        KmDialogScript dialogs;
        w<QLineEdit>("textOldPassword")->setText(old);
        w<QLineEdit>("textNewPassword1")->setText(new1);
        w<QLineEdit>("textNewPassword2")->setText(new2);
        w<QPushButton>("btnPasswordReset")->click();

        QCOMPARE(dialogs.messages(), QStringList{message});
        QCOMPARE(dialogs.requests().first().title, title);
        QVERIFY(!dialogs.requests().first().modal);
        // The rows carry no separate flag for success: the title Note marks an applied password
        // and Warning a refused one.
        const bool applied = title == QLatin1String("Note");
        const QString stored = RnUserDataMgr::instance().stringValue(QStringLiteral("axcvpd"));
        if (applied) {
            QVERIFY(w<QLineEdit>("textOldPassword")->text().isEmpty());
            QVERIFY(w<QLineEdit>("textNewPassword1")->text().isEmpty());
            QVERIFY(w<QLineEdit>("textNewPassword2")->text().isEmpty());
            // Salted: not the bare MD5 digest, not the password itself.
            QVERIFY(!stored.isEmpty());
            // A bare MD5 digest is 32 lower-case hexadecimal digits and nothing else, which is the
            // shape ruled out here.
            QVERIFY(!QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(stored).hasMatch());
            // For a password made of blanks the search uses a control character instead, because
            // blanks in the stored text would prove nothing.
            QVERIFY(!stored.contains(new1.trimmed().isEmpty() ? QStringLiteral("\x01") : new1));
            // A separate model has to get the password from storage, so this proves that the
            // change was stored and not just held by the window's model.
            RnPreferences reread(false);
            QVERIFY(reread.checkPassword(new1));
            if (!current.isEmpty())
                QVERIFY(!reread.checkPassword(current));
        } else {
            // After a refusal the storage is untouched and the fields keep their text for another
            // try.
            QCOMPARE(stored, storedBefore);
            QCOMPARE(w<QLineEdit>("textOldPassword")->text(), old);
            QCOMPARE(w<QLineEdit>("textNewPassword1")->text(), new1);
            QCOMPARE(w<QLineEdit>("textNewPassword2")->text(), new2);
        }
        // Hiding the window empties the fields.
        m_dlg->hide();
        // The refused rows give this its weight: their fields still held text until the window was
        // hidden, whereas after success they were already empty.
        QVERIFY(w<QLineEdit>("textOldPassword")->text().isEmpty());
        QVERIFY(w<QLineEdit>("textNewPassword2")->text().isEmpty());
    }
};

KM_TEST_MAIN(TestPreferencesWnd)
#include "tst_preferenceswnd.moc"
