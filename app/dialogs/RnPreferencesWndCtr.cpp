#include "RnPreferencesWndCtr.h"
#include "ui_RnPreferencesWndCtr.h"

#include "IKmLogConfig.h"
#include "KmBrowserSetting.h"
#include "KmLockSdkOption.h"
#include "KmShell.h"
#include "RnAdminCommands.h"
#include "RnChangeNotifier.h"
#include "RnDialogSeam.h"
#include "RnLanguageMgr.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnTextFit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHideEvent>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace {

const char kGeneralContext[] = "General";
// stateChanged passes the state as an int. The slots compare it with this value, so a partly
// checked box (1) counts as off.
constexpr int kChecked = Qt::Checked; // 2
// The most minutes a reload puts in the two spin boxes. A stored 150 is shown as 99 but stays 150
// in the model until the user changes the box.
constexpr int kMaxMinutes = 99;
constexpr int kPathWidth = 428;

// Qt emits stateChanged here when the state really changes, so a reload also runs the slot of each
// box it flips.
void setBox(QCheckBox *box, bool on)
{
    box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

} // namespace

QUrl parseBlockedPageAddress(const QString &input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return QUrl();
    // A scheme is letters, digits, "+", "-", "." before the first ":"; a
    // host followed by a port ("localhost:8080") is no scheme.
    static const QRegularExpression schemeRe(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):(.*)$"));
    const QRegularExpressionMatch m = schemeRe.match(text);
    const bool hostAndPort = m.hasMatch() && QRegularExpression(QStringLiteral("^\\d+(/.*)?$")).match(m.captured(2)).hasMatch();
    QString absolute = text;
    if (!m.hasMatch() || hostAndPort) {
        if (text.startsWith(QLatin1Char('/')) || text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('?'))
            || text.startsWith(QLatin1Char('#')) || text.startsWith(QLatin1Char('\\')))
            return QUrl();
        absolute = QStringLiteral("https://") + text;
    }
    const QUrl url(absolute, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.isRelative() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty() || url.host().startsWith(QLatin1Char('.')))
        return QUrl();
    return url;
}

// One policy switch: its probe, model operation, helper command and the
// reading that tells whether the wanted state is in force.
struct RnPreferencesWndCtr::PolicyBox
{
    // The slots fill this struct with brace lists that name no fields, so a change of order here
    // must be made in all five of them. Swapping the two last bools or the two log texts would
    // still compile.
    QCheckBox *box;
    // True when this process can write the policy itself; otherwise the helper is started.
    std::function<bool()> writable;
    std::function<void(bool checked)> apply; // the model operation
    int command;
    bool valueWhenChecked;                   // the helper's value for a checked box
    std::function<bool()> checkedInForce;    // the policy reads as "checked"
    const char *startedLog;
    const char *notStartedLog;
    // Whether the model operation also runs once the helper's change has been confirmed. The force
    // switch alone leaves it out.
    bool applyAfterHelper;
    // Marks the switch that shows a note about the extension when it is unchecked.
    bool isForce;
};

// The signals are connected before any model is set, so the slots must cope with a null
// m_preferences. setupUi has to come first, since it creates the widgets being connected.
RnPreferencesWndCtr::RnPreferencesWndCtr(QWidget *parent)
    : QDialog(parent), ui(new Ui::RnPreferencesWndCtrClass)
{
    ui->setupUi(this);

    connect(ui->checkLockBrowser, SIGNAL(stateChanged(int)), this, SLOT(checkChangeLockBrowser(int)));
    connect(ui->checkUninstallLock, SIGNAL(stateChanged(int)), this, SLOT(checkUninstallLockBrowser(int)));
    connect(ui->checkAutoStart, SIGNAL(stateChanged(int)), this, SLOT(checkChangeAutoStart(int)));
    connect(ui->checkRedirect, SIGNAL(stateChanged(int)), this, SLOT(checkChangeRedirect(int)));
    connect(ui->checkAppUnactiveLock, SIGNAL(stateChanged(int)), this, SLOT(checkChangeUnactiveLock(int)));
    connect(ui->checkLeavePCLock, SIGNAL(stateChanged(int)), this, SLOT(checkChangeLeavePCLock(int)));
    connect(ui->checkDisableTaskMgr, SIGNAL(stateChanged(int)), this, SLOT(checkChangeDisableTaskMgr(int)));
    connect(ui->checkDisableCMD, SIGNAL(stateChanged(int)), this, SLOT(checkChangeDisableCMD(int)));
    connect(ui->btnPasswordReset, SIGNAL(clicked()), this, SLOT(btnActionResetPassword()));
    connect(ui->spinUnactiveBlock, SIGNAL(valueChanged(int)), this, SLOT(spinValueChangeUnactiveLock(int)));
    connect(ui->spinLeavePCLock, SIGNAL(valueChanged(int)), this, SLOT(spinValueChangeLeavePCLock(int)));
    connect(ui->btnLoadCustomBK, SIGNAL(clicked()), this, SLOT(btnActionLoadCustomBackground()));
    connect(ui->btnShowCustomBK, SIGNAL(clicked()), this, SLOT(btnActionShowCustomBackground()));
    connect(ui->checkUseCustomBK, SIGNAL(stateChanged(int)), this, SLOT(checkChangeUseCustomBackground(int)));
    connect(ui->checkIncognito, SIGNAL(stateChanged(int)), this, SLOT(checkChangeIncognito(int)));
    connect(ui->checkForce, SIGNAL(stateChanged(int)), this, SLOT(checkChangeForce(int)));
    connect(ui->checkDisableGuest, SIGNAL(stateChanged(int)), this, SLOT(checkChangeDisableGuest(int)));
    connect(ui->checkDisableSettings, SIGNAL(stateChanged(int)), this, SLOT(checkChangeDisableSettings(int)));
    connect(ui->textRedirect, SIGNAL(editingFinished()), this, SLOT(redirURLeditingFinished()));

    // These two boxes are hidden but still connected, and reloadSettings keeps setting them from
    // the model.
    ui->checkUninstallLock->hide();
    ui->checkLockBrowser->hide();
    setWindowIcon(QIcon(QStringLiteral(":/Corvanta/Resource/icon16x16.png")));
    retranslateWindow();
}

RnPreferencesWndCtr::~RnPreferencesWndCtr()
{
    // Frees only the struct of pointers; the widgets are children of the window and go with it.
    // The model is not owned here.
    delete ui;
}

// The pointer is kept, not owned, so the model must outlive its use here or be replaced first.
// With null the widgets keep what they last showed.
void RnPreferencesWndCtr::setPreferences(RnPreferences *preferences)
{
    m_preferences = preferences;
    reloadSettings();
}

// Reloads before showing, because the model may have changed while the window was hidden. If the
// window is already open, raise and activateWindow bring it to the front.
void RnPreferencesWndCtr::showPreferences()
{
    clearPasswordFields();
    reloadSettings();
    show();
    raise();
    activateWindow();
}

void RnPreferencesWndCtr::clearPasswordFields()
{
    ui->textOldPassword->clear();
    ui->textNewPassword1->clear();
    ui->textNewPassword2->clear();
}

void RnPreferencesWndCtr::reloadSettings()
{
    ++m_updating;
    if (RnPreferences *p = m_preferences) {
        KmLockSdkOption *lock = p->lockSdkOption();
        setBox(ui->checkLockBrowser, p->disableExtensionLock());
        setBox(ui->checkUninstallLock, p->uninstallExtensionLock());
        setBox(ui->checkAutoStart, p->isAutoRun());
        setBox(ui->checkRedirect, p->useRedirectUrl());
        ui->textRedirect->setEnabled(p->useRedirectUrl());
        ui->textRedirect->setText(p->redirectUrl().toString());
        // Minutes above what the spin boxes show are stored as shown.
        if (lock->unactiveHideTime() > unsigned(kMaxMinutes))
            lock->setUnactiveHideTime(kMaxMinutes);
        if (lock->leavePCHideTime() > unsigned(kMaxMinutes))
            lock->setLeavePCHideTime(kMaxMinutes);
        setBox(ui->checkAppUnactiveLock, lock->unactiveNeedHide());
        ui->spinUnactiveBlock->setValue(static_cast<int>(std::min<unsigned>(lock->unactiveHideTime(), kMaxMinutes)));
        ui->spinUnactiveBlock->setEnabled(lock->unactiveNeedHide());
        setBox(ui->checkLeavePCLock, lock->leavePCHide());
        ui->spinLeavePCLock->setValue(static_cast<int>(std::min<unsigned>(lock->leavePCHideTime(), kMaxMinutes)));
        ui->spinLeavePCLock->setEnabled(lock->leavePCHide());
        setBox(ui->checkDisableTaskMgr, !p->enableTaskMgr());
        setBox(ui->checkDisableCMD, !p->enableCMD());
        setBox(ui->checkIncognito, !p->enableIncognito());
        setBox(ui->checkForce, p->isExtensionForced());
        setBox(ui->checkDisableGuest, p->disableGuest());
        setBox(ui->checkDisableSettings, p->disableSettings());
        ui->btnLoadCustomBK->setEnabled(p->useCustomBackground());
        ui->btnShowCustomBK->setEnabled(p->useCustomBackground() && !p->customBackgroundPath().isEmpty());
        setBox(ui->checkUseCustomBK, p->useCustomBackground());
        showBackgroundPath();
    }
    --m_updating;
}

// Without a model or a path it shows the "no image" text. A long path loses its middle, so the
// drive and the file name stay readable, and the tooltip holds the full text.
void RnPreferencesWndCtr::showBackgroundPath()
{
    const QString path = m_preferences ? m_preferences->customBackgroundPath() : QString();
    const QString text = path.isEmpty() ? tr("No image Selected") : path;
    ui->textCustomBKPath->setText(ui->textCustomBKPath->fontMetrics().elidedText(text, Qt::ElideMiddle, kPathWidth));
    ui->textCustomBKPath->setToolTip(text);
}

// Runs from the constructor and on each language change, so it must work without a model. It sets
// the texts first and the sizes afterwards, as the widths are measured from the translated texts.
void RnPreferencesWndCtr::retranslateWindow()
{
    const QString restart = QStringLiteral(" (") + tr("restart browser required") + QStringLiteral(")");
    setWindowTitle(tr("Preferences"));
    ui->textGeneral->setText(tr("General"));
    ui->checkAutoStart->setText(tr("Launch at system startup"));
    ui->checkDisableTaskMgr->setText(tr("Disable TaskMgr"));
    ui->checkDisableCMD->setText(tr("Disable CMD"));
    ui->checkDisableSettings->setText(tr("Disable System Settings"));
    ui->checkUseCustomBK->setText(tr("Customize lock background image"));
    ui->textAppLock->setText(tr("App Lock"));
    ui->checkAppUnactiveLock->setText(tr("Enable automatic lock when app is deactivated"));
    ui->textDA1->setText(tr("When the blocked app is deactivated for"));
    ui->textDA2->setText(tr("mins, it will be auto locked."));
    ui->checkLeavePCLock->setText(tr("Enable automatic lock after leaving your Computer"));
    ui->textLP1->setText(tr("After leaving your Computer for"));
    ui->textLP2->setText(tr("mins, the blocked apps will be auto locked."));
    ui->textWebBlock->setText(tr("Web Block"));
    ui->checkLockBrowser->setText(tr("Lock Browser when the extension is disabled or uninstalled"));
    ui->checkForce->setText(tr("Prohibit removing or disabling Varnel Web Blocker (require browser restart)") + restart);
    ui->checkIncognito->setText(tr("Disable private browsing mode") + restart);
    ui->labelIncognito->setText(tr("The Web Block feature does not work in private browsing mode."));
    ui->checkDisableGuest->setText(tr("Disable guest browsing mode (requires browser restart)") + restart);
    ui->labelDisableGuest->setText(tr("The Web Block feature does not work in guest browsing mode."));
    ui->checkRedirect->setText(tr("Redirect to a custom URL when website is blocked"));
    ui->textRedirect->setPlaceholderText(tr("Please enter a URL"));
    ui->textResetPassword->setText(tr("Reset Password"));
    ui->lableOldPassword->setText(tr("Current Password"));
    ui->labelNewPassword->setText(tr("New Password"));
    ui->labelRepeatPassword->setText(tr("Repeat Password"));
    ui->btnPasswordReset->setText(tr("Reset"));

    // Only the "no image" text depends on the language; a path on display can stay.
    if (!m_preferences || m_preferences->customBackgroundPath().isEmpty())
        showBackgroundPath();

    // The comparison uses the languages' own names. A language not listed keeps 510 and 75, and
    // Japanese changes the window width alone.
    const QString language = RnLanguageMgr::instance()->currentLanguage();
    int width = 510;
    int buttonWidth = 75;
    if (language == QStringLiteral("Deutsch")) {
        width = 650;
        buttonWidth = 95;
    } else if (language == QStringLiteral("Español")) {
        width = 725;
        buttonWidth = 95;
    } else if (language == QStringLiteral("Français")) {
        width = 660;
        buttonWidth = 90;
    } else if (language == QStringLiteral("Italiano")) {
        width = 630;
        buttonWidth = 80;
    } else if (language == QStringLiteral("Português")) {
        width = 760;
        buttonWidth = 90;
    } else if (language == QStringLiteral("日本語")) {
        width = 530;
    }
    // The given width is a minimum: the button gets wider if its caption needs more room.
    RnTextFit::setFixedWidth(ui->btnPasswordReset, buttonWidth);
    // The three labels keep one width, so the fields stay aligned.
    int labelWidth = 103;
    // The first loop finds the widest need and the second gives it to all three. Needs of 90, 120
    // and 101 give each label 120; if none needs more than 103, they get 103.
    for (QWidget *label : {static_cast<QWidget *>(ui->lableOldPassword), static_cast<QWidget *>(ui->labelNewPassword),
                           static_cast<QWidget *>(ui->labelRepeatPassword)})
        labelWidth = std::max(labelWidth, RnTextFit::fitWidth(label, 103));
    for (QWidget *label : {static_cast<QWidget *>(ui->lableOldPassword), static_cast<QWidget *>(ui->labelNewPassword),
                           static_cast<QWidget *>(ui->labelRepeatPassword)})
        label->setMinimumWidth(labelWidth);
    // Each language has its own given size, the least the window may have.
    setProperty("rnGivenSize", QSize(width, 652));
    // growToLayout takes the property set above as its lower bound, so it must be renewed first.
    // With the value of the last language still in place, going from 760 to a 510 wide language
    // would leave the window at 760.
    setFixedSize(width, 652);
    RnTextFit::growToLayout(this);
}

// Ignoring the event keeps the window alive for the next showing. hide() leads to hideEvent, where
// the saving is done.
void RnPreferencesWndCtr::closeEvent(QCloseEvent *event)
{
    hide();
    event->ignore();
}

void RnPreferencesWndCtr::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateWindow();
    QDialog::changeEvent(event);
}

void RnPreferencesWndCtr::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    clearPasswordFields();
    // What the window changed is on disk once it is closed.
    if (m_preferences && RnChangeNotifier::preferences() == m_preferences)
        RnChangeNotifier::saveAndNotify(m_preferences);
}

// QDialog calls this on Escape. Hiding directly takes the same path as closeEvent and emits
// neither rejected nor finished.
void RnPreferencesWndCtr::reject()
{
    hide();
}

// General and App Lock.

void RnPreferencesWndCtr::checkChangeLockBrowser(int state)
{
    // During a reload the box already agrees with the model, so the comparison stops the write.
    if (m_preferences && m_preferences->disableExtensionLock() != (state == kChecked))
        m_preferences->setDisableExtensionLock(state == kChecked);
}

void RnPreferencesWndCtr::checkUninstallLockBrowser(int state)
{
    if (m_preferences && m_preferences->uninstallExtensionLock() != (state == kChecked))
        m_preferences->setUninstallExtensionLock(state == kChecked);
}

void RnPreferencesWndCtr::checkChangeAutoStart(int state)
{
    if (!m_preferences)
        return;
    const bool on = state == kChecked;
    // Only a reload skips an equal value. A click by the user goes on to setAutoRun even if the
    // model already reads that way.
    if (isUpdating() && m_preferences->isAutoRun() == on)
        return;
    m_preferences->setAutoRun(on);
}

void RnPreferencesWndCtr::checkChangeDisableCMD(int state)
{
    if (!m_preferences)
        return;
    // The box says "disable" and the model "enable", so a checked box gives false.
    const bool enable = state != kChecked;
    if (isUpdating() && m_preferences->enableCMD() == enable)
        return;
    m_preferences->setEnableCMD(enable);
}

void RnPreferencesWndCtr::checkChangeUnactiveLock(int state)
{
    if (!m_preferences)
        return;
    KmLockSdkOption *lock = m_preferences->lockSdkOption();
    // Ends the circle: the reload below sets the box from the model, and by then both agree. The
    // reload is there to enable or disable the minutes field.
    if ((state == kChecked) == lock->unactiveNeedHide())
        return;
    lock->setUnactiveNeedHide(state == kChecked);
    reloadSettings();
}

void RnPreferencesWndCtr::checkChangeLeavePCLock(int state)
{
    if (!m_preferences)
        return;
    KmLockSdkOption *lock = m_preferences->lockSdkOption();
    if ((state == kChecked) == lock->leavePCHide())
        return;
    lock->setLeavePCHide(state == kChecked);
    reloadSettings();
}

void RnPreferencesWndCtr::spinValueChangeUnactiveLock(int value)
{
    // A reload shows the stored minutes, already within the box's range.
    if (!m_preferences || isUpdating())
        return;
    // Zero is not stored. The reload puts the stored minutes back: with 5 stored, entering 0 shows
    // 5 again.
    if (value <= 0)
        reloadSettings();
    else
        m_preferences->lockSdkOption()->setUnactiveHideTime(value);
}

void RnPreferencesWndCtr::spinValueChangeLeavePCLock(int value)
{
    if (!m_preferences || isUpdating())
        return;
    if (value <= 0)
        reloadSettings();
    else
        m_preferences->lockSdkOption()->setLeavePCHideTime(value);
}

// Policy switches.

void RnPreferencesWndCtr::putBack(QCheckBox *box, bool checked)
{
    QTimer::singleShot(0, this, [box, checked] {
        const QSignalBlocker blocker(box);
        setBox(box, !checked);
    });
    RnDialogSeam::warning(this, tr("Preferences"),
                          tr("The setting could not be changed. It needs administrator rights, and the request "
                             "for them was refused or is not possible here."));
}

void RnPreferencesWndCtr::switchPolicy(const PolicyBox &row, int state)
{
    if (isUpdating() || !m_preferences)
        return;
    const bool checked = state == kChecked;
    if (row.writable()) {
        row.apply(checked);
    } else {
        const int value = checked == row.valueWhenChecked ? 1 : 0;
        if (RnPreferences::effects() && RnPreferences::effects()->startAdminCommand(row.command, value)) {
            IKmLogConfig::Printf("%s", row.startedLog);
            // The helper has ended: the policy as it now reads decides.
            if (row.checkedInForce() == checked) {
                if (row.applyAfterHelper)
                    row.apply(checked);
            } else {
                IKmLogConfig::Printf("%s", row.notStartedLog);
                putBack(row.box, checked);
            }
        } else {
            IKmLogConfig::Printf("%s", row.notStartedLog);
            putBack(row.box, checked);
        }
    }
    if (row.isForce && !checked) {
        RnDialogSeam::information(this, tr("Note"),
                                  tr("Unchecking will automatically remove Varnel Web Blocker extension. "
                                     "Re-checking triggers automatic reinstallation."));
    }
}

void RnPreferencesWndCtr::checkChangeDisableTaskMgr(int state)
{
    RnPreferences *p = m_preferences;
    switchPolicy({ui->checkDisableTaskMgr, [] { return RnPreferences::effects() && RnPreferences::effects()->isTaskMgrWritable(); },
                  [p](bool checked) { p->setEnableTaskMgr(!checked); }, RnAdminCommands::TaskMgrCommand, false,
                  [] { return RnPreferences::effects() && !RnPreferences::effects()->isTaskMgrEnabled(); }, "TaskMgr setting Success",
                  "TaskMgr setting faild", true, false},
                 state);
}

void RnPreferencesWndCtr::checkChangeDisableSettings(int value)
{
    RnPreferences *p = m_preferences;
    switchPolicy({ui->checkDisableSettings, [] { return KmBrowserSetting::instance()->isSettingsPolicyWritable(); },
                  [p](bool checked) { p->setDisableSettings(checked); }, RnAdminCommands::SettingsPageCommand, true,
                  [] { return KmBrowserSetting::instance()->isSettingsPageHidden(); }, "Disable setting Success",
                  "Disable setting faild", true, false},
                 value);
}

void RnPreferencesWndCtr::checkChangeDisableGuest(int value)
{
    RnPreferences *p = m_preferences;
    switchPolicy({ui->checkDisableGuest, [] { return KmBrowserSetting::instance()->isGuestPolicyWritable(); },
                  [p](bool checked) { p->setDisableGuest(checked); }, RnAdminCommands::GuestModeCommand, true,
                  [] { return KmBrowserSetting::instance()->isGuestModeDisabled(); }, "disable guest setting Success",
                  "disable guest setting faild", true, false},
                 value);
}

void RnPreferencesWndCtr::checkChangeForce(int value)
{
    RnPreferences *p = m_preferences;
    switchPolicy({ui->checkForce, [] { return KmBrowserSetting::instance()->isForcelistPolicyWritable(); },
                  [p](bool checked) { p->setExtensionForced(checked); }, RnAdminCommands::ForceExtensionCommand,
                  true, [] { return KmBrowserSetting::instance()->isExtensionForced(); }, "force setting Success",
                  "force setting faild", false, true},
                 value);
}

void RnPreferencesWndCtr::checkChangeIncognito(int value)
{
    RnPreferences *p = m_preferences;
    switchPolicy({ui->checkIncognito, [] { return KmBrowserSetting::instance()->isIncognitoPolicyWritable(); },
                  [p](bool checked) { p->setEnableIncognito(!checked); }, RnAdminCommands::IncognitoCommand, false,
                  // The helper's Firefox file is read by this process only at
                  // start, so the browsers' own policies decide here.
                  [] { return !KmBrowserSetting::instance()->isChromiumFamilyIncognitoAllowed(); },
                  "Incognito setting Success", "Incognito setting faild", true, false},
                 value);
}

// Background image.

void RnPreferencesWndCtr::checkChangeUseCustomBackground(int value)
{
    // The reload below sets this box again; the equal value stops it here. That reload also
    // updates the two image buttons.
    if (!m_preferences || (value == kChecked) == m_preferences->useCustomBackground())
        return;
    m_preferences->setUseCustomBackground(value == kChecked);
    reloadSettings();
}

void RnPreferencesWndCtr::btnActionLoadCustomBackground()
{
    if (!m_preferences)
        return;
    const QString file = RnDialogSeam::getOpenFileName(nullptr, QStringLiteral("Varnel Corvanta"), QString(),
                                                       QStringLiteral("*.png *.jpg *.jpeg *.bmp *.ico"));
    // An empty name means the user cancelled, and the present image stays.
    if (file.isEmpty())
        return;
    // Stored with the platform's own separators, as shown to the user;
    // btnActionShowCustomBackground turns them back into Qt's.
    m_preferences->setCustomBackgroundPath(QDir::toNativeSeparators(QUrl::fromLocalFile(file).toLocalFile()));
    reloadSettings();
}

void RnPreferencesWndCtr::btnActionShowCustomBackground()
{
    if (!m_preferences || m_preferences->customBackgroundPath().isEmpty())
        return;
    KmPlatform::showFileInFolder(QDir::fromNativeSeparators(m_preferences->customBackgroundPath()));
}

// Blocked page.

void RnPreferencesWndCtr::checkChangeRedirect(int state)
{
    if (!m_preferences)
        return;
    m_preferences->setUseRedirectUrl(state == kChecked);
    reloadSettings();
    RnChangeNotifier::announceBlockedPage(m_preferences->effectiveRedirectUrl());
}

void RnPreferencesWndCtr::redirURLeditingFinished()
{
    if (!m_preferences)
        return;
    const QString text = ui->textRedirect->text().trimmed();
    if (text.isEmpty())
        return;
    const QUrl url = parseBlockedPageAddress(text);
    if (!url.isValid()) {
        showMessageBox(QCoreApplication::translate(kGeneralContext, "Warning"),
                       tr("Please enter a web address that starts with http:// or https://."),
                       QMessageBox::Information, QMessageBox::Ok);
        return;
    }
    m_preferences->setRedirectUrl(url);
    ui->textRedirect->setText(url.toString());
    RnChangeNotifier::announceBlockedPage(m_preferences->effectiveRedirectUrl());
}

// Password change.

void RnPreferencesWndCtr::btnActionResetPassword()
{
    if (!m_preferences)
        return;
    const QString warning = QCoreApplication::translate(kGeneralContext, "Warning");
    if (!m_preferences->checkPassword(ui->textOldPassword->text())) {
        showMessageBox(warning, tr("Please enter the correct current password."), QMessageBox::Information,
                       QMessageBox::Ok);
        return;
    }
    const QString password = ui->textNewPassword1->text();
    if (password.isEmpty()) {
        showMessageBox(warning, tr("It's not allow to set an empty password."), QMessageBox::Information,
                       QMessageBox::Ok);
        return;
    }
    if (password == ui->textNewPassword2->text()) {
        m_preferences->setPassword(password);
        // Cleared before the message, so the passwords are gone from the fields while it is open.
        clearPasswordFields();
        showMessageBox(tr("Note"), tr("A new password applied"), QMessageBox::Information, QMessageBox::Ok);
        return;
    }
    showMessageBox(warning, tr("The two passwords you entered must be the same."), QMessageBox::Information,
                   QMessageBox::Ok);
}
