#pragma once

#include <QWidget>

namespace Ui {
class KmMaskWidgetClass;
}

// A test window of the library, painted red. Nothing creates or shows it.
class KmMaskWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KmMaskWidget(QWidget *parent = nullptr);
    ~KmMaskWidget() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::KmMaskWidgetClass *ui;
};
