/*
 * Runs the about window as one lasting dialog that is created on first use and hidden rather than
 * closed. Texts, button width and window size are set together, at construction and again on every
 * language change, since the room needed depends on the language.
 */
#include "RnAboutCtr.h"

#include "RnTextFit.h"
#include "ui_RnAboutCtr.h"

#include "RnLanguageMgr.h"
#include "RnProductInfo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QPainter>
#include <QUrl>

RnAboutCtr *RnAboutCtr::instance()
{
    static RnAboutCtr *dialog = new RnAboutCtr;
    return dialog;
}

RnAboutCtr::RnAboutCtr() : QDialog(nullptr), ui(new Ui::RnAboutCtrClass)
{
    ui->setupUi(this);
    setModal(false);
    setWindowIcon(QIcon(QStringLiteral(":/Corvanta/Resource/icon16x16.png")));
    connect(ui->btnMoreInfo, &QPushButton::clicked, this, &RnAboutCtr::btnActionMoreInfo);
    retranslateWindow();
}

RnAboutCtr::~RnAboutCtr()
{
    delete ui;
}

void RnAboutCtr::btnActionMoreInfo()
{
    QDesktopServices::openUrl(QUrl(RnProductInfo::instance().productPageUrl()));
}

void RnAboutCtr::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    QIcon(QStringLiteral(":/Corvanta/Resource/icon28x128.png"))
        .paint(&painter, ui->frameImage->geometry(), Qt::AlignCenter, QIcon::Normal);
}

void RnAboutCtr::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the dialog from closing, so instance() can show the same object
    // again.
    event->ignore();
    hide();
}

// The Escape key arrives here and not in closeEvent().
void RnAboutCtr::reject()
{
    hide();
}

void RnAboutCtr::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateWindow();
        return;
    }
    QDialog::changeEvent(event);
}

void RnAboutCtr::retranslateWindow()
{
    setWindowTitle(QCoreApplication::translate("QObject", "About"));
    ui->labelVersion->setText(tr("Version") + QLatin1Char(' ') + RnProductInfo::instance().version());
    ui->btnMoreInfo->setText(tr("More Info..."));
    ui->labelCopyRight->setText(tr("Copyright © 2026 Varnel. All rights reserved."));

    // Defaults for languages not listed; a branch may change just one of them, as French keeps 335
    // by 245 but widens the button to 150.
    QSize size(335, 245);
    int buttonWidth = 100;
    // Compared with the language's own name, so these strings must match what currentLanguage()
    // returns exactly.
    const QString language = RnLanguageMgr::instance()->currentLanguage();
    if (language == QStringLiteral("Deutsch")) {
        size = QSize(350, 245);
    } else if (language == QStringLiteral("Español")) {
        size = QSize(400, 245);
        buttonWidth = 130;
    } else if (language == QStringLiteral("Français")) {
        buttonWidth = 150;
    } else if (language == QStringLiteral("Italiano")) {
        buttonWidth = 160;
    } else if (language == QStringLiteral("Português")) {
        size = QSize(380, 245);
        buttonWidth = 140;
    }
    RnTextFit::setFixedWidth(ui->btnMoreInfo, buttonWidth);
    setFixedSize(size);
}
