#pragma once

#include <QDialog>

namespace Ui {
class CheckExtensionWndCtrClass;
}
class RnBrowserItem;
class RnPreferences;

// The dialog that lists the detected browsers with an Install button each
// (a disabled "Installed" one where the extension is there).
class RnCheckExtensionWndCtr : public QDialog
{
    Q_OBJECT

public:
    static RnCheckExtensionWndCtr *instance();
    // Hands the model to the dialog, or keeps it for the dialog when it is
    // first made.
    static void setInstancePreferences(RnPreferences *preferences);
    explicit RnCheckExtensionWndCtr(QWidget *parent = nullptr);
    ~RnCheckExtensionWndCtr() override;

    void setPreferences(RnPreferences *preferences);
    RnPreferences *preferences() const { return m_preferences; }

    // Detects again and shows the dialog.
    void showCheck();
    // Detects again; shows the dialog only while some browser lacks the
    // extension and the automatic check is not switched off.
    void autoShowCheck();
    // How often autoShowCheck ran.
    int autoShowCount() const { return m_autoShowCount; }
    void showWithoutCheck();

    void fillBrowserTable();
    void addBrowserRow(RnBrowserItem *item);
    void removeAllRows();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void reject() override;

public slots:
    void clickCloseBtnAction();
    void clickInstallBtnAction();
    void reCheckBtnAction();
    void checkChangeAutoCheck(int state);

private:
    void setUp();
    void retranslate();
    void showAndActivate();

    Ui::CheckExtensionWndCtrClass *ui;
    RnPreferences *m_preferences = nullptr;
    int m_autoShowCount = 0;
};
