#pragma once

#include <QDialog>

namespace Ui {
class RnAboutCtrClass;
}

// The about window: product picture and name, version, a link to the
// product page in the interface language, and the legal notice.
class RnAboutCtr : public QDialog
{
    Q_OBJECT
public:
    static RnAboutCtr *instance();
    ~RnAboutCtr() override;

public slots:
    void btnActionMoreInfo();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void reject() override;

private:
    RnAboutCtr();
    void retranslateWindow();

    Ui::RnAboutCtrClass *ui;
    friend class TestAboutCtr;
};
