/*
 * Builds a dialog with two list editors in tabs and connects them to the exception lists of plan
 * 0. setPreferences() gives each editor its own list and the other's, or detaches both when passed
 * null. The dialog is meant to be shown repeatedly: closing and rejecting only hide it, so the
 * editors keep their state until the destructor.
 */
#include "RnExceptionsWndCtr.h"
#include "ui_RnExceptionsWndCtr.h"

#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "RnPreferences.h"
#include "RnWebListCtr.h"

#include <QCloseEvent>
#include <QPainter>

RnExceptionsWndCtr::RnExceptionsWndCtr(QWidget *parent)
    : QDialog(parent), ui(new Ui::RnExceptionsCtrClass), m_blockList(std::make_unique<RnWebListCtr>()),
      m_allowList(std::make_unique<RnWebListCtr>())
{
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/Corvanta/Resource/icon16x16.png")));

    // removeTab() does not delete the page, hence the explicit delete. The index stays 0 because
    // the remaining tabs move down.
    while (ui->tabWidget->count() > 0) {
        QWidget *page = ui->tabWidget->widget(0);
        ui->tabWidget->removeTab(0);
        delete page;
    }
    // The order matters: retranslateWindow() addresses the tabs as 0 and 1.
    ui->tabWidget->addTab(m_blockList.get(), QStringLiteral("Always Block"));
    ui->tabWidget->addTab(m_allowList.get(), QStringLiteral("Always Allow"));
    m_blockList->show();
    m_allowList->hide();
    ui->tabWidget->setCurrentIndex(0);

    const QStringList categories{QStringLiteral("Gambling Sites"), QStringLiteral("Games Sites"),
                                 QStringLiteral("Porn Sites")};
    m_blockList->setCategories(categories);
    m_allowList->setCategories(categories);
    retranslateWindow();
}

RnExceptionsWndCtr::~RnExceptionsWndCtr()
{
    // The tab widget must not delete the editors it shows.
    ui->tabWidget->clear();
    // clear() takes the tabs out but leaves the editors as children. Without a parent they are
    // deleted by their unique_ptr alone.
    m_blockList->setParent(nullptr);
    m_allowList->setParent(nullptr);
    delete ui;
}

void RnExceptionsWndCtr::setPreferences(RnPreferences *preferences)
{
    m_preferences = preferences;
    if (!preferences) {
        // The lists go with their model.
        m_blockList->setItemsMgr(nullptr);
        m_blockList->setOtherItemsMgr(nullptr);
        m_allowList->setItemsMgr(nullptr);
        m_allowList->setOtherItemsMgr(nullptr);
        m_blockList->setPreferences(nullptr);
        m_allowList->setPreferences(nullptr);
        return;
    }
    KmPlan *plan = preferences->planManager()->planAtIndex(0);
    // Without a plan 0 both editors get null lists.
    KmMonitorItemsMgr *block = plan ? &plan->foreveBlockItemsMgr() : nullptr;
    KmMonitorItemsMgr *allow = plan ? &plan->neverBlockItemsMgr() : nullptr;
    m_blockList->setPreferences(preferences);
    m_blockList->setItemsMgr(block);
    m_blockList->setOtherItemsMgr(allow);
    m_allowList->setPreferences(preferences);
    m_allowList->setItemsMgr(allow);
    m_allowList->setOtherItemsMgr(block);
}

// raise() and activateWindow() bring forward a dialog that is already open but covered.
void RnExceptionsWndCtr::showExceptions()
{
    show();
    raise();
    activateWindow();
}

void RnExceptionsWndCtr::btnActionBlockList()
{
    m_blockList->show();
    m_allowList->hide();
}

void RnExceptionsWndCtr::btnActionAllowList()
{
    m_blockList->hide();
    m_allowList->show();
}

void RnExceptionsWndCtr::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(contentsRect(), QColor(230, 230, 230));
}

void RnExceptionsWndCtr::closeEvent(QCloseEvent *event)
{
    // The close is refused and replaced by hiding.
    event->ignore();
    hide();
}

// Also reached by the Escape key. The base class is not called, so no rejected() or finished()
// signal is sent.
void RnExceptionsWndCtr::reject()
{
    hide();
}

void RnExceptionsWndCtr::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateWindow();
    else
        QDialog::changeEvent(event);
}

void RnExceptionsWndCtr::retranslateWindow()
{
    // The title is looked up in the "QObject" context, the tab texts in this class's own, so their
    // translations are separate entries.
    setWindowTitle(QCoreApplication::translate("QObject", "Exceptions"));
    ui->tabWidget->setTabText(0, tr("Always Block"));
    ui->tabWidget->setTabText(1, tr("Always Allow"));
}
