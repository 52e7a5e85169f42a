/*
 * Shows a turning circle over a page while a stored job runs on a pool thread. Call setTask before
 * setOverlayHidden(false), as only the step from hidden to shown starts the job.
 */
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
    // An empty function is stored as null, which setOverlayHidden takes as no job to start.
    m_task = task ? std::make_shared<std::function<void()>>(std::move(task)) : nullptr;
}

void RnProgressCtr::setOverlayHidden(bool hidden)
{
    // Read before setHidden, which changes the answer.
    const bool wasHidden = isHidden();
    setHidden(hidden);
    if (hidden) {
        ui->progressState->stopInfiniteAnimation();
        return;
    }
    ui->progressState->startInfiniteAnimation();
    if (!wasHidden || !m_task)
        return;
    // One run per stored task: two jobs never work on the same import.
    std::shared_ptr<std::function<void()>> task = std::move(m_task);
    auto *job = new RnRunnable([task] { (*task)(); });
    QThreadPool::globalInstance()->start(job, 0);
}

void RnProgressCtr::setProgress(int)
{
}

void RnProgressCtr::paintEvent(QPaintEvent *)
{
}
