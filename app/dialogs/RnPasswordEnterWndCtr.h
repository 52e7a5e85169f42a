#pragma once

#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QUrl>

#include <functional>

class KmItem;
class RnPreferences;

namespace Ui {
class RnPasswordEnterWndCtrClass;
}

// The full-screen password prompt: for a locked program that was stopped,
// or, with an empty address, for a guarded action of the tray and menus.
class RnPasswordEnterWndCtr : public QDialog
{
    Q_OBJECT

public:
    using ResultFunction = std::function<void(bool accepted)>;

    static RnPasswordEnterWndCtr *instance();

    explicit RnPasswordEnterWndCtr(QWidget *parent = nullptr);
    ~RnPasswordEnterWndCtr() override;

    // The current preferences model (not owned): password and background.
    void setPreferences(RnPreferences *preferences);

    // Shows the prompt for a program (file address and item may be empty);
    // a pending result function is dropped without being called.
    void showForApp(const QUrl &programUrl, const KmItem *item, ResultFunction result);

    // The name shown as locked and recorded for a wrong password.
    QString displayName() const;

public slots:
    void btnActionForOK();
    void btnActionForCancel();
    void btnActionForForget();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void reject() override;

private:
    void retranslateWindow();
    void answer(bool accepted);

    Ui::RnPasswordEnterWndCtrClass *ui;
    QUrl m_programUrl;
    ResultFunction m_result;
    RnPreferences *m_preferences = nullptr;
    // Not owned: a list may delete it while the prompt is up.
    QPointer<KmItem> m_item;
    // The images as last painted, read again only when their file changes
    // (a program's icon is read from the program file).
    // The images as painted: read once per file (again only when the file
    // changed) and scaled once per size, so a repaint only copies pixels.
    struct Painted
    {
        QString key;
        QPixmap pixmap;
    };
    static QString fileKey(const QString &file, const QSize &size);
    Painted m_background;
    Painted m_icon;
};
