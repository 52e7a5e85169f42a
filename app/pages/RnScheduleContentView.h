#pragma once

#include <QWidget>

// The canvas of the schedule list: the parent of every row.
class RnScheduleContentView : public QWidget
{
    Q_OBJECT
public:
    explicit RnScheduleContentView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
