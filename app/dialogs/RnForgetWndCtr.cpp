/*
 * Checks a typed recovery code and, when it is accepted, spends it and hands over to the
 * set-password dialog. resetBtnAction tests the length, then earlier use, then the code itself
 * through RnResetCodeMgr; the message box is the same for each refusal, so it does not tell the
 * user which test failed. The window is a shared instance that hides instead of closing.
 */
#include "RnForgetWndCtr.h"
#include "ui_RnForgetWndCtr.h"

#include "RnDialogSeam.h"
#include "RnLanguageMgr.h"
#include "RnPasswordSetWndCtr.h"
#include "RnProductInfo.h"
#include "RnResetCodeMgr.h"
#include "RnTextFit.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDesktopServices>
#include <QIcon>
#include <QUrl>

namespace {
// Translation context for shared words such as Cancel, apart from the class context that tr()
// uses.
const char *const kGeneralContext = "General";

QUrl supportMailUrl()
{
    return QUrl(QStringLiteral("mailto:") + RnProductInfo::supportMailAddress());
}
} // namespace

RnForgetWndCtr *RnForgetWndCtr::instance()
{
    static RnForgetWndCtr *dialog = new RnForgetWndCtr;
    return dialog;
}

RnForgetWndCtr::RnForgetWndCtr(QWidget *parent) : QDialog(parent), ui(new Ui::RnForgetWndCtrClass)
{
    ui->setupUi(this);
    connect(ui->btnCancel, SIGNAL(clicked()), this, SLOT(cancelBtnAction()));
    connect(ui->btnReset, SIGNAL(clicked()), this, SLOT(resetBtnAction()));
    setWindowIcon(QIcon(QStringLiteral(":/Corvanta/Resource/icon16x16.png")));
    // Rich text is needed for the mail link that retranslateWindow puts into the label; a click on
    // it arrives as linkActivated.
    ui->label->setTextFormat(Qt::RichText);
    retranslateWindow();
    connect(ui->label, &QLabel::linkActivated, this, [this](const QString &) { openSupportMail(); });
}

RnForgetWndCtr::~RnForgetWndCtr()
{
    delete ui;
}

void RnForgetWndCtr::showForgetWindow()
{
    show();
    ui->textCode->clear();
    raise();
    activateWindow();
}

void RnForgetWndCtr::cancelBtnAction()
{
    close();
}

void RnForgetWndCtr::showRefused()
{
    RnDialogSeam::Request box;
    box.parent = this;
    box.icon = QMessageBox::Critical;
    box.title = QCoreApplication::translate(kGeneralContext, "Warning");
    box.text = tr("Incorrect secret code!");
    RnDialogSeam::exec(box);
}

void RnForgetWndCtr::resetBtnAction()
{
    // Exactly as typed: no trimming, no case folding.
    const QString code = ui->textCode->text();
    RnResetCodeMgr &codes = RnResetCodeMgr::instance();
    if (code.size() != RnResetCodeMgr::codeLength) {
        showRefused();
        qDebug() << "The reset code Error1!";
        return;
    }
    // This test makes a code one-time: addCode below records an accepted code, and a second entry
    // of it stops here.
    if (codes.containsCode(code)) {
        showRefused();
        qDebug() << "The reset code Error2!";
        return;
    }
    if (codes.verifyCode(code)) {
        // Recorded before the reset form opens, so the code is spent even if the user leaves that
        // form without setting a password.
        codes.addCode(code);
        close();
        RnPasswordSetWndCtr::instance()->showForReset();
        qDebug() << "The reset code right!";
        return;
    }
    qDebug() << "The reset code Error3!";
    showRefused();
}

void RnForgetWndCtr::openSupportMail()
{
    QDesktopServices::openUrl(supportMailUrl());
}

void RnForgetWndCtr::closeEvent(QCloseEvent *event)
{
    // With the event ignored, close() amounts to hide(), so hideEvent runs for the Cancel button
    // and after an accepted code as well.
    hide();
    event->ignore();
}

void RnForgetWndCtr::hideEvent(QHideEvent *event)
{
    // A recovery code is not left behind in a hidden window.
    ui->textCode->clear();
    QDialog::hideEvent(event);
}

// Escape ends up here. Hiding directly bypasses QDialog::reject(), so neither rejected() nor
// finished() is emitted.
void RnForgetWndCtr::reject()
{
    hide();
}

void RnForgetWndCtr::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateWindow();
    QDialog::changeEvent(event);
}

void RnForgetWndCtr::retranslateWindow()
{
    setWindowTitle(tr("Forget Password"));
    ui->labelSecret->setText(tr("Secret Code"));
    ui->btnReset->setText(tr("Reset"));
    ui->btnCancel->setText(QCoreApplication::translate(kGeneralContext, "Cancel"));

    // Escaped because the address goes into HTML, both as link target and as visible text; one
    // arg() call fills both places.
    const QString address = RnProductInfo::supportMailAddress().toHtmlEscaped();
    ui->label->setText(tr("Please use the email you used to place the order and send us the order information to")
                       + QLatin1Char(' ') + QStringLiteral("<a href=\"mailto:%1\">%1</a>").arg(address)
                       + QLatin1Char(' ')
                       + tr(", then you will get a one-time used secret code."));

    ui->btnReset->setFixedWidth(75);
    ui->btnCancel->setFixedWidth(75);
    // Languages are matched by their own names. One without a branch keeps the 385 by 138 window
    // and two widths of 75; Deutsch takes 520 by 138 with 90 and 85, while Italiano changes only
    // the window, to 395 by 138.
    const QString language = RnLanguageMgr::instance()->currentLanguage();
    QSize size(385, 138);
    int resetWidth = 75;
    int cancelWidth = 75;
    if (language == QStringLiteral("Deutsch")) {
        size = QSize(520, 138);
        resetWidth = 90;
        cancelWidth = 85;
    } else if (language == QStringLiteral("Español")) {
        size = QSize(435, 138);
        resetWidth = 85;
    } else if (language == QStringLiteral("Français")) {
        size = QSize(500, 138);
        resetWidth = 85;
    } else if (language == QStringLiteral("Italiano")) {
        size = QSize(395, 138);
    } else if (language == QStringLiteral("Português")) {
        size = QSize(430, 138);
        resetWidth = 85;
    } else if (language == QStringLiteral("日本語")) {
        size = QSize(485, 138);
    }
    RnTextFit::setFixedWidth(ui->btnReset, resetWidth);
    RnTextFit::setFixedWidth(ui->btnCancel, cancelWidth);
    setFixedSize(size);
    RnTextFit::growToLayout(this, size);
}
