/*
 * Asks for a new password twice and stores it in the preferences, together with the
 * launch-at-startup choice. The submit button works only while the warning is ticked; btnActSubmit
 * then answers an empty or mismatched entry with a red note, and otherwise saves and closes. How
 * the dialog goes away depends on whether a password exists, which closeEvent and reject both ask
 * through hasPassword.
 */
#include "RnPasswordSetWndCtr.h"

#include "ui_RnPasswordSetWndCtr.h"

#include "RnLanguageMgr.h"
#include "RnLazyInstance.h"
#include "RnPreferences.h"
#include "RnTextFit.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPainter>

#include <algorithm>

namespace {
// Delays making the window until instance() is called; a QWidget built during static
// initialisation would come before the QApplication it needs.
RnLazyInstance<RnPasswordSetWndCtr> g_instance;
} // namespace

RnPasswordSetWndCtr *RnPasswordSetWndCtr::instance()
{
    return g_instance.get();
}

void RnPasswordSetWndCtr::setInstancePreferences(RnPreferences *preferences)
{
    // Before the window exists the model is only kept, and get() passes it on at creation;
    // afterwards it goes straight to the window.
    g_instance.setPreferences(preferences);
}

RnPasswordSetWndCtr::RnPasswordSetWndCtr()
    : QDialog(nullptr), ui(new Ui::RnPasswordSetWndCtrClass)
{
    ui->setupUi(this);
    setModal(true);
    QPalette red = ui->textNote->palette();
    // Set for all three groups, so the note stays red when the window is inactive or disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        red.setColor(group, QPalette::WindowText, Qt::red);
    ui->textNote->setPalette(red);
    ui->textPwd1->setFocus();
    ui->textNote->hide();
    connect(ui->btnSubmit, SIGNAL(clicked()), this, SLOT(btnActSubmit()));
    setWindowIcon(QIcon(QStringLiteral(":/Corvanta/Resource/icon16x16.png")));
    connect(ui->checkAccept, SIGNAL(stateChanged(int)), this, SLOT(checkAccptChange(int)));
    // stateChanged fires only on a change, so the state that belongs to an unticked box has to be
    // set by hand.
    ui->btnSubmit->setEnabled(false);
    retranslateWindow();
}

RnPasswordSetWndCtr::~RnPasswordSetWndCtr()
{
    delete ui;
}

void RnPasswordSetWndCtr::setPreferences(RnPreferences *preferences)
{
    m_preferences = preferences;
}

bool RnPasswordSetWndCtr::hasPassword() const
{
    // A missing model counts as no password.
    return m_preferences && m_preferences->hasPassword();
}

void RnPasswordSetWndCtr::btnActSubmit()
{
    const QString first = ui->textPwd1->text();
    const QString second = ui->textPwd2->text();
    // Tested before the comparison, because two empty fields would match and be accepted.
    if (first.isEmpty()) {
        ui->textNote->setText(tr("It's not allow to set an empty password."));
        ui->textNote->show();
        RnTextFit::setFixedHeight(ui->textNote, 20);
        RnTextFit::growToLayout(this);
        return;
    }
    if (first == second) {
        if (m_preferences) {
            // Stored before close(), because closeEvent asks hasPassword and should see the state
            // after the change.
            m_preferences->setPassword(first);
            m_preferences->setAutoRun(ui->checkLaunchStartup->isChecked());
        }
        close();
        return;
    }
    ui->textNote->setText(tr("Those passwords don't match, please try again!"));
    ui->textNote->show();
    // This message gets a height of 40 in Deutsch and 20 otherwise, while the note on an empty
    // password uses 20 in each language.
    RnTextFit::setFixedHeight(ui->textNote,
                              RnLanguageMgr::instance()->currentLanguage() == QStringLiteral("Deutsch") ? 40 : 20);
    RnTextFit::growToLayout(this);
}

void RnPasswordSetWndCtr::checkAccptChange(int state)
{
    ui->btnSubmit->setEnabled(state == Qt::Checked);
}

void RnPasswordSetWndCtr::showForReset()
{
    show();
    // The shared window keeps its fields while hidden, so the traces of an earlier use are removed
    // here. Unticking a ticked box also disables the submit button, through checkAccptChange.
    ui->checkAccept->setChecked(false);
    ui->checkLaunchStartup->setChecked(false);
    ui->textPwd1->clear();
    ui->textPwd2->clear();
    ui->textNote->hide();
}

void RnPasswordSetWndCtr::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    // Static, so the icon is made at the first paint and reused by later ones.
    static const QIcon icon(QStringLiteral(":/Corvanta/Resource/icon28x128.png"));
    icon.paint(&painter, ui->frameImage->geometry(), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

void RnPasswordSetWndCtr::closeEvent(QCloseEvent *event)
{
    if (!hasPassword()) {
        // The base class calls reject(), which lets the dialog go because it makes the same
        // hasPassword test.
        QDialog::closeEvent(event);
        return;
    }
    hide();
    event->ignore();
}

void RnPasswordSetWndCtr::reject()
{
    // Once a password exists Escape does nothing here; closing the window still hides it through
    // closeEvent.
    if (!hasPassword())
        QDialog::reject();
}

void RnPasswordSetWndCtr::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateWindow();
    QDialog::changeEvent(event);
}

void RnPasswordSetWndCtr::retranslateWindow()
{
    ui->labelPasswordTitle->setText(tr("Please set your Corvanta password. This will be used to unlock the blocked applications and program settings."));
    ui->labelPassword->setText(tr("Password"));
    ui->labelRepeat->setText(tr("Repeat"));
    ui->checkLaunchStartup->setText(tr("Launch at System Startup"));
    ui->labelWarning->setText(tr("WARNING"));
    ui->labelWarningContent->setText(tr("DO NOT forget your password. Varnel Support cannot reset or retrieve the password once you forget it. You can make a note of the password before clicking the submit."));
    ui->checkAccept->setText(tr("I have read and I understand this warning."));
    ui->btnSubmit->setText(tr("Submit"));

    // Starting widths for label and button by language: Deutsch gets 80 and 80, Français 80 and
    // 85, and a language without a branch, such as Italiano, keeps 56 and 75.
    const QString language = RnLanguageMgr::instance()->currentLanguage();
    int labelWidth = 56;
    int buttonWidth = 75;
    if (language == QStringLiteral("Deutsch")) {
        labelWidth = 80;
        buttonWidth = 80;
    } else if (language == QStringLiteral("Español")) {
        labelWidth = 65;
    } else if (language == QStringLiteral("Français")) {
        labelWidth = 80;
        buttonWidth = 85;
    } else if (language == QStringLiteral("Português")) {
        labelWidth = 43;
        buttonWidth = 80;
    } else if (language == QStringLiteral("日本語")) {
        labelWidth = 65;
    }
    // Both labels keep one width, so the fields stay aligned.
    labelWidth = std::max(RnTextFit::fitWidth(ui->labelPassword, labelWidth),
                          RnTextFit::fitWidth(ui->labelRepeat, labelWidth));
    // Takes the larger of the two results: if fitWidth returned 80 and 84, both labels would
    // become 84 wide.
    ui->labelPassword->setFixedWidth(labelWidth);
    ui->labelRepeat->setFixedWidth(labelWidth);
    RnTextFit::setFixedWidth(ui->btnSubmit, buttonWidth);
    RnTextFit::setFixedHeight(ui->textNote, 20);
    RnTextFit::growToLayout(this);
}
