#pragma once

#include <QWidget>

// The page area of the main window: paints the light grey page background.
class RnBaseWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RnBaseWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
