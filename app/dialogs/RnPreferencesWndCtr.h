#pragma once

#include <QDialog>

class QCheckBox;
class RnPreferences;

namespace Ui {
class RnPreferencesWndCtrClass;
}

// The Preferences window: edits the current settings model at once. Start at
// log-in, the policies and the password are written by the model's own
// operations; the blocked page is saved and announced at once; the rest is
// saved when the window hides.
class RnPreferencesWndCtr : public QDialog
{
    Q_OBJECT

public:
    explicit RnPreferencesWndCtr(QWidget *parent = nullptr);
    ~RnPreferencesWndCtr() override;

    void setPreferences(RnPreferences *preferences);
    RnPreferences *preferences() const { return m_preferences; }
    void showPreferences();
    // Sets every widget from the model; writes nothing the model does not hold.
    void reloadSettings();
    void retranslateWindow();
    bool isUpdating() const { return m_updating > 0; }

private slots:
    void checkChangeLockBrowser(int state);
    void checkUninstallLockBrowser(int state);
    void checkChangeAutoStart(int state);
    void checkChangeRedirect(int state);
    void checkChangeUnactiveLock(int state);
    void checkChangeLeavePCLock(int state);
    void checkChangeDisableTaskMgr(int state);
    void checkChangeDisableCMD(int state);
    void btnActionResetPassword();
    void spinValueChangeUnactiveLock(int value);
    void spinValueChangeLeavePCLock(int value);
    void btnActionLoadCustomBackground();
    void btnActionShowCustomBackground();
    void checkChangeUseCustomBackground(int value);
    void checkChangeIncognito(int value);
    void checkChangeForce(int value);
    void checkChangeDisableGuest(int value);
    void checkChangeDisableSettings(int value);
    void redirURLeditingFinished();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void reject() override;

private:
    struct PolicyBox;
    void switchPolicy(const PolicyBox &box, int state);
    void putBack(QCheckBox *box, bool checked);
    void showBackgroundPath();
    void clearPasswordFields();

    Ui::RnPreferencesWndCtrClass *ui;
    RnPreferences *m_preferences = nullptr;
    // Depth of reloadSettings; the policy switches do nothing while above 0.
    int m_updating = 0;
};

// The blocked-page address typed by the user: an absolute http or https
// address ("https://" is put before a bare host). Invalid for anything else.
QUrl parseBlockedPageAddress(const QString &text);
