#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class RnProgressCtrClass;
}

// A transparent overlay that a list page lays over itself while one long
// task runs on the global thread pool; it shows an endlessly turning circle.
class RnProgressCtr : public QDialog
{
    Q_OBJECT

public:
    explicit RnProgressCtr(QWidget *parent = nullptr);
    ~RnProgressCtr() override;

    // Stored for the next showing.
    void setTask(std::function<void()> task);
    // Showing a hidden overlay starts the stored task once, on the global
    // thread pool; the job takes the task with it. Show events (the page
    // shown again, say) start nothing.
    void setOverlayHidden(bool hidden);
    // Progress is not shown.
    void setProgress(int percent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Ui::RnProgressCtrClass *ui;
    std::shared_ptr<std::function<void()>> m_task;

    friend class TestWebBlockWidgets;
};
