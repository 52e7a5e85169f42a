#pragma once

#include <QWidget>

namespace Ui {
class RnCustomMenuWidgetClass;
}

// A small choice panel of two radio buttons (folder or single program file).
class RnCustomMenuWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RnCustomMenuWidget(QWidget *parent = nullptr);
    ~RnCustomMenuWidget() override;

private:
    Ui::RnCustomMenuWidgetClass *ui;
};
