#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

namespace Ui {
class RnErrorLogWndCtrClass;
}
class QStandardItemModel;
class RnErrorLogItem;

// The window that lists the failed attempts, newest first. Rows follow the
// log whenever it changes; a deletion removes the attempts the rows show.
class RnErrorLogWndCtr : public QDialog
{
    Q_OBJECT

public:
    static RnErrorLogWndCtr *instance();
    explicit RnErrorLogWndCtr(QWidget *parent = nullptr);
    ~RnErrorLogWndCtr() override;

    void showLog();
    void reloadTable();

public slots:
    void deleteButtonClick();
    void resetTableDeleteButton();
    void keyPressEvent(QKeyEvent *event) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void reject() override;

private:
    void retranslateWindow();
    void logChanged();
    void removeAttempts(const QList<QPointer<RnErrorLogItem>> &attempts);

    Ui::RnErrorLogWndCtrClass *ui;
    QStandardItemModel *m_headerModel = nullptr;
    // The attempt each row shows, by row.
    QList<QPointer<RnErrorLogItem>> m_rowItems;
    bool m_removing = false;
};
