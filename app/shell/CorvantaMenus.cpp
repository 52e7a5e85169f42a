// The main window's tray icon and menus, configuration export and import,
// and the wiring of the update and crash-report services.
#include "Corvanta.h"

#include "IKmLocalizationMgr.h"
#include "IKmLogConfig.h"
#include "IKmProductMeta.h"
#include "IKmSentryService.h"
#include "IKmUpdatesService.h"
#include "KmBaseServiceSettings.h"
#include "KmShell.h"
#include "RnAboutCtr.h"
#include "RnChangeNotifier.h"
#include "RnCheckExtensionWndCtr.h"
#include "RnDialogSeam.h"
#include "RnErrorLogWndCtr.h"
#include "RnFileIcon.h"
#include "RnLanguageMgr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnQuickAddURLCtr.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFont>
#include <QIcon>

namespace {

QIcon menuIcon(const char *name)
{
    return RnFileIcon::fromFile(QStringLiteral(":/Corvanta/Resource/") + QLatin1String(name));
}

// Positions of the main menu's text entries, with their source texts.
struct MenuText
{
    // Index into mainMenu.actions(), where separators count as entries too.
    int position;
    // Must be the context under which setupMenu translates the same entry; with another one the
    // lookup would miss and show the source text.
    const char *context;
    // Kept untranslated. QT_TRANSLATE_NOOP only marks the literal for extraction; the lookup
    // happens each time retranslateMainMenu runs.
    const char *text;
};

// Mirrors the order of the calls in setupMenu. Separators hold positions 1, 6 and 13, hence the
// gaps. Adding, moving or removing an entry there shifts the later positions, and without the same
// change here texts would land on the wrong entries.
const MenuText kMainMenuTexts[] = {
    {0, "Corvanta", QT_TRANSLATE_NOOP("Corvanta", "Language")},
    {2, "Corvanta", QT_TRANSLATE_NOOP("Corvanta", "Failed Attempt Log")},
    {3, "Corvanta", QT_TRANSLATE_NOOP("Corvanta", "Export Configure...")},
    {4, "Corvanta", QT_TRANSLATE_NOOP("Corvanta", "Import Configure...")},
    {5, "Corvanta", QT_TRANSLATE_NOOP("Corvanta", "Check Browser Extensions")},
    {7, "Corvanta", QT_TRANSLATE_NOOP("Corvanta", "User Guide")},
    {8, "Corvanta", QT_TRANSLATE_NOOP("Corvanta", "Product FAQ")},
    {9, "Corvanta", QT_TRANSLATE_NOOP("Corvanta", "Feedback and Support")},
    {10, "Corvanta", QT_TRANSLATE_NOOP("Corvanta", "Show Log in Explorer")},
    {11, "Corvanta", QT_TRANSLATE_NOOP("Corvanta", "Check for Updates")},
    {12, "QObject", QT_TRANSLATE_NOOP("QObject", "About")},
    {14, "QObject", QT_TRANSLATE_NOOP("QObject", "Quit")},
};

const QString kConfigFilter = QStringLiteral("rncfg(*.rncfg)");

} // namespace

// ---- tray icon -------------------------------------------------------------

void Corvanta::setupTrayIcon()
{
    trayIcon = new QSystemTrayIcon(this);
    // The window owns the menu, because QSystemTrayIcon::setContextMenu does not take ownership.
    auto *menu = new QMenu(this);
    QAction *open = menu->addAction(tr("Open Main Window"));
    connect(open, &QAction::triggered, this, [this] { showMainWindow(); });
    menu->addSeparator();
    // Both toggles start without text, since their wording depends on the preferences;
    // updateToggleTexts has to run afterwards to fill them in.
    appLockAction = menu->addAction(QString());
    connect(appLockAction, &QAction::triggered, this, [this] { menuActionEnableAppLock(); });
    webBlockAction = menu->addAction(QString());
    connect(webBlockAction, &QAction::triggered, this, [this] { menuActionEnableWebBlock(); });
    quickAddAction = menu->addAction(tr("Quickly Add URLs to Block"));
    connect(quickAddAction, &QAction::triggered, this, [this] { menuActionQuickAddUrls(); });
    menu->addSeparator();
    quitAction = menu->addAction(QCoreApplication::translate("QObject", "Quit"));
    connect(quitAction, &QAction::triggered, this, [this] { menuActionQuit(); });

    trayIcon->setIcon(QIcon(QStringLiteral(":/Corvanta/Resource/icon32x32.png")));
    trayIcon->setContextMenu(menu);
    trayIcon->setVisible(true);
}

// Null until setupTrayIcon has run, which retranslateTrayMenu relies on to do nothing that early.
QMenu *Corvanta::trayMenu() const
{
    return trayIcon ? trayIcon->contextMenu() : nullptr;
}

void Corvanta::updateToggleTexts()
{
    // The actions exist only after setupTrayIcon; before that there is nothing to label.
    if (!appLockAction || !webBlockAction)
        return;
    // Without preferences both features count as off, so the entries offer to enable them.
    const bool appLock = preferences && preferences->enableAppLock();
    const bool webBlock = preferences && preferences->enableWebBlock();
    // The text names what a click will do, not the present state: with the lock on it reads
    // "Disable App Lock".
    appLockAction->setText(appLock ? tr("Disable App Lock") : tr("Enable App Lock"));
    webBlockAction->setText(webBlock ? tr("Disable Web Bock") : tr("Enable Web BLock"));
}

void Corvanta::retranslateTrayMenu()
{
    QMenu *menu = trayMenu();
    if (!menu || menu->actions().isEmpty())
        return;
    // This entry has no member of its own and is found by place, so it must stay the first action
    // of the tray menu.
    menu->actions().first()->setText(tr("Open Main Window"));
    // The toggles cannot take a fixed text here, as theirs depends on the state as well as the
    // language.
    updateToggleTexts();
    if (quickAddAction)
        quickAddAction->setText(tr("Quickly Add URLs to Block"));
    if (quitAction)
        quitAction->setText(QCoreApplication::translate("QObject", "Quit"));
}

void Corvanta::menuActionEnableAppLock()
{
    runGuarded([this] {
        if (!preferences)
            return;
        preferences->setEnableAppLock(!preferences->enableAppLock());
        // Has to follow the flip, because the text is worked out from the preferences as they now
        // stand.
        updateToggleTexts();
    });
}

void Corvanta::menuActionEnableWebBlock()
{
    runGuarded([this] {
        if (!preferences)
            return;
        preferences->setEnableWebBlock(!preferences->enableWebBlock());
        updateToggleTexts();
        RnChangeNotifier::saveAndNotify(preferences, preferences->enableWebBlock() ? RnMessageEnableWebBlock
                                                                                   : RnMessageDisableWebBlock);
    });
}

void Corvanta::menuActionQuickAddUrls()
{
    // Handed over at each call, not once at setup, because an import can give the window another
    // preferences object in the meantime.
    RnQuickAddURLCtr::instance()->setPreferences(preferences);
    RnQuickAddURLCtr::instance()->showQuickAdd();
}

// ---- main menu -------------------------------------------------------------

void Corvanta::setupMenu()
{
    mainMenu.setFont(QFont(QStringLiteral("Microsoft New Tai Lue"), 10));
    languageMenu = mainMenu.addMenu(menuIcon("Main/mainMenu/language@2x.png"), tr("Language"));
    // The language name is both the label and the key: languageMenuAction passes the text to
    // setLanguage, and retranslateMainMenu compares it with the current language. It must
    // therefore stay untranslated.
    for (const QString &language : RnLanguageMgr::supportedLanguages()) {
        QAction *entry = languageMenu->addAction(language);
        // No entry is checked here; retranslateMainMenu sets the mark on the current language.
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, &Corvanta::languageMenuAction);
    }
    mainMenu.addSeparator();
    // Each call appends one entry at the end of the menu, so the order of the calls decides the
    // positions.
    auto add = [this](const char *icon, const QString &text, void (Corvanta::*slot)()) {
        QAction *action = mainMenu.addAction(menuIcon(icon), text);
        connect(action, &QAction::triggered, this, slot);
    };
    // Takes position 2, after the language submenu at 0 and the separator at 1; kMainMenuTexts
    // counts on this.
    add("log2x.png", tr("Failed Attempt Log"), &Corvanta::menuActionShowLog);
    add("Main/mainMenu/export@2x.png", tr("Export Configure..."), &Corvanta::menuActionExportCfg);
    add("Main/mainMenu/import@2x.png", tr("Import Configure..."), &Corvanta::menuActionImportCfg);
    add("Main/mainMenu/pic_checkBrowserExtensions.png", tr("Check Browser Extensions"),
        &Corvanta::menuActionCheckExtensions);
    mainMenu.addSeparator();
    add("Main/mainMenu/guid@2x.png", tr("User Guide"), &Corvanta::menuActionGuid);
    add("Main/mainMenu/faq@2x.png", tr("Product FAQ"), &Corvanta::menuActionFaq);
    add("Main/mainMenu/help@2x.png", tr("Feedback and Support"), &Corvanta::menuActionSupport);
    add("Main/mainMenu/pic_showLog.png", tr("Show Log in Explorer"), &Corvanta::showLogFile);
    add("Main/mainMenu/update@2x.png", tr("Check for Updates"), &Corvanta::menuActionUpdate);
    add("Main/mainMenu/about@2x.png", QCoreApplication::translate("QObject", "About"), &Corvanta::menuActionAbout);
    // Holds position 13, which is why kMainMenuTexts goes from 12 for "About" to 14 for "Quit".
    mainMenu.addSeparator();
    add("Main/mainMenu/exit@2x.png", QCoreApplication::translate("QObject", "Quit"), &Corvanta::menuActionQuit);
}

// The menu is a member of the window, so the caller must not delete it.
QMenu *Corvanta::mainMenuWidget()
{
    return &mainMenu;
}

// Brings the check marks and texts of the main menu in line with the current language. It can be
// called repeatedly, since it changes existing actions and creates none.
void Corvanta::retranslateMainMenu()
{
    // Unset until setupMenu has built the menu.
    if (!languageMenu)
        return;
    const QString current = RnLanguageMgr::instance()->currentLanguage();
    // Clears the other marks as well as setting the right one, because the entries are checkable
    // on their own and form no exclusive group.
    for (QAction *entry : languageMenu->actions())
        entry->setChecked(entry->text() == current);
    const QList<QAction *> entries = mainMenu.actions();
    for (const MenuText &t : kMainMenuTexts) {
        // A row beyond the end of the menu is skipped instead of indexing out of range.
        if (t.position < entries.size())
            entries[t.position]->setText(QCoreApplication::translate(t.context, t.text));
    }
}

void Corvanta::languageMenuAction()
{
    // One slot serves all language entries, so the sender tells which was chosen. It is null when
    // the slot is called directly and not through a signal.
    auto *entry = qobject_cast<QAction *>(sender());
    if (!entry)
        return;
    RnLanguageMgr::instance()->setLanguage(entry->text());
    // The entry checks itself on triggering; the language decides.
    retranslateMainMenu();
}

void Corvanta::menuActionShowLog()
{
    RnErrorLogWndCtr::instance()->showLog();
}

void Corvanta::menuActionCheckExtensions()
{
    RnCheckExtensionWndCtr::instance()->showCheck();
}

void Corvanta::menuActionGuid()
{
    QDesktopServices::openUrl(RnProductInfo::userGuideUrl());
}

void Corvanta::menuActionFaq()
{
    QDesktopServices::openUrl(RnProductInfo::faqUrl());
}

void Corvanta::menuActionSupport()
{
    QDesktopServices::openUrl(RnProductInfo::supportUrl());
}

void Corvanta::showLogFile()
{
    KmPlatform::showFileInFolder(RnProductInfo::logFile());
}

void Corvanta::menuActionAbout()
{
    RnAboutCtr::instance()->show();
}

// ---- configuration export and import ---------------------------------------

void Corvanta::menuActionExportCfg()
{
    const QString path =
        RnDialogSeam::getSaveFileName(nullptr, tr("Save File"), QStringLiteral("untitle.rncfg"), kConfigFilter);
    if (path.isEmpty() || !preferences)
        return;
    if (!preferences->savePreferencesToFile(path)) {
        IKmLogConfig::Printf("menuActionExportCfg failed");
        RnDialogSeam::warning(nullptr, QCoreApplication::translate("General", "Warning"),
                              tr("The configuration could not be saved to this file."));
    }
}

void Corvanta::menuActionImportCfg()
{
    const QString path = RnDialogSeam::getOpenFileName(this, QString(), QString(), kConfigFilter);
    if (path.isEmpty())
        return;
    IKmLogConfig::Printf("menuActionImportCfg start");
    // The file is read into a fresh object, so a failed import leaves the current preferences
    // untouched.
    auto *model = new RnPreferences(false);
    if (model->importPreferencesFromFile(path)) {
        // From here on the model belongs to the window's preferences, so this branch returns
        // before the delete below.
        setPreferences(model);
        IKmLogConfig::Printf("menuActionImportCfg success");
        return;
    }
    // Reached only when the import failed and the model was never handed over.
    delete model;
    RnDialogSeam::warning(nullptr, QCoreApplication::translate("General", "Warning"),
                          tr("The configuration file is corrupted and cannot be imported."));
}

// ---- outside services ------------------------------------------------------

void Corvanta::setupUpdateService()
{
    auto meta = IKmProductMeta::MallocProductMeta(RnProductInfo::productId().toStdString());
    meta->SetVersion(RnProductInfo::version().toStdString());
    meta->SetCompany("Varnel");
    // The service has its messages shown through this callback, so they use the same dialog path
    // as the rest of the window.
    IKmUpdatesService::Shared()->SetPresenter([](const QString &title, const QString &text) {
        RnDialogSeam::Request box;
        box.icon = QMessageBox::Information;
        box.title = title;
        box.text = text;
        RnDialogSeam::show(box);
    });
    IKmUpdatesService::Shared()->SetProductMeta(meta, true);
    // The lambda keeps its own copy of meta, because the local variable is gone by the time the
    // language changes.
    IKmLocalizationMgr::SharedLocalizationMgr()->AddLanguageChangeCallback(
        [meta](const std::string &) { IKmUpdatesService::Shared()->SetProductMeta(meta, false); }, this);
}

void Corvanta::startCrashReports()
{
    const std::shared_ptr<IKmError> error =
        IKmSentryService::StartSentryWith(KmBaseServiceSettings::crashReportEndpoint());
    // A missing error object counts as success, as does one with Succeed set. A failure is only
    // logged, and the program carries on without crash reports.
    if (!error || error->Succeed)
        IKmLogConfig::Printf("IKmSentryService start succeed!");
    else
        IKmLogConfig::Printf("IKmSentryService start Error!");
}

// Relies on setupUpdateService having run, which gives the shared service its product data and its
// presenter.
void Corvanta::menuActionUpdate()
{
    IKmUpdatesService::Shared()->CheckForUpdatesManually(nullptr);
}
