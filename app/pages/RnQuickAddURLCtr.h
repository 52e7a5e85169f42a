#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

namespace Ui {
class RnQuickAddURLCtrClass;
}
class RnPreferences;
#include "RnWebBlockCtr.h"

// Adds many addresses at once, one per line, to plan 0's web black list.
// One dialog per process; closing only hides it.
class RnQuickAddURLCtr : public QDialog
{
    Q_OBJECT

public:
    // New addresses taken per Add.
    static constexpr int kMaxAdded = 100;

    static std::shared_ptr<RnQuickAddURLCtr> instance();
    explicit RnQuickAddURLCtr(QWidget *parent = nullptr);
    ~RnQuickAddURLCtr() override;

    void setWebBlockCtr(RnWebBlockCtr *page) { webBlockCtr = page; }
    // Kept for the menu's call; Add reads the application manager's current
    // model, which a configuration import may have replaced since.
    void setPreferences(RnPreferences *preferences) { m_preferences = preferences; }
    void showQuickAdd();

    // The page refreshed after an add; cleared when the page goes.
    QPointer<RnWebBlockCtr> webBlockCtr;

public slots:
    void on_pushButtonCancel_clicked();
    void on_pushButtonAdd_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void changeEvent(QEvent *event) override;

private:
    void retranslateDialog();

    RnPreferences *m_preferences = nullptr;
    Ui::RnQuickAddURLCtrClass *ui;

    friend class TestQuickAdd;
};
