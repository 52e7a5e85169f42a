/*
 * Sends text typed into a dialog out as a signal, and passes callers' text on to the shared run
 * log. The two paths do not meet: the show functions for text write to the log, not into the
 * window.
 */
#include "RnMessageShowCtr.h"

#include "RnBaseFunction.h"
#include "ui_RnMessageShowCtr.h"

#include <QCloseEvent>

RnMessageShowCtr::RnMessageShowCtr(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::RnMessageShowCtrClass>())
{
    ui->setupUi(this);
    connect(ui->sendButton, &QPushButton::clicked, this, &RnMessageShowCtr::clickSendButton);
}

RnMessageShowCtr::~RnMessageShowCtr() = default;

void RnMessageShowCtr::showWindow()
{
    show();
    activateWindow();
}

void RnMessageShowCtr::clickSendButton()
{
    const QString text = ui->lineEdit->text();
    // An empty field emits nothing, and the field keeps its text after sending.
    if (!text.isEmpty())
        emit sendMessage(text);
}

void RnMessageShowCtr::closeEvent(QCloseEvent *event)
{
    // Closing only hides the dialog; ignoring the event stops Qt's own close, so showWindow() can
    // bring the same object back.
    hide();
    event->ignore();
}

void RnMessageShowCtr::showInfo(const QString &text)
{
    showText(text, QStringLiteral("info: "));
}

void RnMessageShowCtr::showMessage(const QString &text)
{
    showText(text, QStringLiteral("Message: "));
}

void RnMessageShowCtr::showText(const QString &text, const QString &prefix)
{
    RnBaseFunction::instance()->writeLog(prefix + text, QString(), true);
}
