#include "RnProgressCtr.h"
#include "ui_RnProgressCtr.h"

#include "RnRunnable.h"

#include <QThreadPool>

RnProgressCtr::RnProgressCtr(QWidget *parent) : QDialog(parent), ui(new Ui::RnProgressCtrClass)
{
    ui->setupUi(this);
    ui->progressState->setState(PmCircleProgressBar::StateRunning);
}

RnProgressCtr::~RnProgressCtr()
{
    delete ui;
}

void RnProgressCtr::setTask(std::function<void()> task)
{
    m_task = task ? std::make_shared<std::function<void()>>(std::move(task)) : nullptr;
}

void RnProgressCtr::setOverlayHidden(bool hidden)
{
    setHidden(hidden);
    if (hidden)
        ui->progressState->stopInfiniteAnimation();
    else
        ui->progressState->startInfiniteAnimation();
}

void RnProgressCtr::setProgress(int)
{
}

void RnProgressCtr::paintEvent(QPaintEvent *)
{
}

void RnProgressCtr::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_task)
        return;
    // The job holds the task it was started with, whatever is stored later.
    std::shared_ptr<std::function<void()>> task = m_task;
    auto *job = new RnRunnable([task] { (*task)(); });
    QThreadPool::globalInstance()->start(job, 0);
}
