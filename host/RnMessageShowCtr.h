#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class RnMessageShowCtrClass;
}

// The host's debug window (hidden unless asked for) and its run-log lines.
class RnMessageShowCtr : public QDialog
{
    Q_OBJECT

public:
    explicit RnMessageShowCtr(QWidget *parent = nullptr);
    ~RnMessageShowCtr() override;

    void showWindow();

    // Run-log lines; GUI thread only.
    void showInfo(const QString &text);
    void showMessage(const QString &text);
    void showText(const QString &text, const QString &prefix = QString());

signals:
    void sendMessage(QString message);

public slots:
    void clickSendButton();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<Ui::RnMessageShowCtrClass> ui;
};
