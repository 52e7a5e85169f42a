#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class RnExceptionsCtrClass;
}
class RnPreferences;
class RnWebListCtr;

// The exceptions of the Web Block page: two tabs, "Always Block" and
// "Always Allow", each an editor of one of plan 0's exception lists that
// refuses what the other list holds. Closing only hides it.
class RnExceptionsWndCtr : public QDialog
{
    Q_OBJECT

public:
    explicit RnExceptionsWndCtr(QWidget *parent = nullptr);
    ~RnExceptionsWndCtr() override;

    void setPreferences(RnPreferences *preferences);
    RnPreferences *preferences() const { return m_preferences; }
    void showExceptions();
    RnWebListCtr *blockListCtr() const { return m_blockList.get(); }
    RnWebListCtr *allowListCtr() const { return m_allowList.get(); }

public slots:
    void btnActionBlockList();
    void btnActionAllowList();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void reject() override;

private:
    void retranslateWindow();

    Ui::RnExceptionsCtrClass *ui;
    // Owned here; the tab widget only shows them.
    std::unique_ptr<RnWebListCtr> m_blockList;
    std::unique_ptr<RnWebListCtr> m_allowList;
    RnPreferences *m_preferences = nullptr;

    friend class TestExceptionLists;
};
