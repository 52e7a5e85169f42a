/*
 * Turns pasted text into new entries of the web black list, one address per line. Add looks up the
 * current model, cleans and checks each line, stores what is new and fits, hides the dialog, then
 * saves once and refreshes the page if one is set. The shared dialog outlives each use, so its
 * text is cleared on every opening.
 */
#include "RnQuickAddURLCtr.h"
#include "ui_RnQuickAddURLCtr.h"

#include "KmMonitorItem.h"
#include "KmMonitorItemsConfig.h"
#include "KmMonitorItemsMgr.h"
#include "KmPlan.h"
#include "KmPlanMgr.h"
#include "RnAllInfoWriter.h"
#include "RnChangeNotifier.h"
#include "RnDialogSeam.h"
#include "RnPopularUrls.h"
#include "RnPreferences.h"
#include "RnProductInfo.h"
#include "RnWebBlockCtr.h"

#include <QCloseEvent>
#include <QCoreApplication>

std::shared_ptr<RnQuickAddURLCtr> RnQuickAddURLCtr::instance()
{
    static std::shared_ptr<RnQuickAddURLCtr> dialog;
    if (!dialog) {
        dialog = std::make_shared<RnQuickAddURLCtr>();
        // Goes while the application still stands.
        qAddPostRoutine([] { dialog.reset(); });
    }
    return dialog;
}

RnQuickAddURLCtr::RnQuickAddURLCtr(QWidget *parent) : QDialog(parent), ui(new Ui::RnQuickAddURLCtrClass)
{
    ui->setupUi(this);
    retranslateDialog();
}

RnQuickAddURLCtr::~RnQuickAddURLCtr()
{
    delete ui;
}

void RnQuickAddURLCtr::showQuickAdd()
{
    ui->textEdit->clear();
    show();
    raise();
    activateWindow();
}

void RnQuickAddURLCtr::on_pushButtonCancel_clicked()
{
    close();
}

void RnQuickAddURLCtr::on_pushButtonAdd_clicked()
{
    RnPreferences *preferences = RnChangeNotifier::preferences();
    if (!preferences)
        return;
    KmPlan *plan = preferences->planManager()->planAtIndex(0);
    if (!plan)
        return;
    KmMonitorItemsMgr *list = plan->webItemsMgrCfg().blackItemsMgr();

    int before = list->countOfItems();
    int added = 0;
    int notAdded = 0;
    // No more than the browsers take in the host's full answer.
    RnAllInfoRoom room(preferences);
    const QStringList lines = ui->textEdit->toPlainText().split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        QString text = line;
        text.remove(QLatin1Char(' '));
        text = stripUrlPrefix(text);
        if (text.isEmpty())
            continue;
        // A comma does not make two entries: "a,,b" becomes "a,b" and goes on as one address. A
        // line of only commas becomes empty and is caught below.
        text = normalizeUrlList(text);
        const QUrl url(text, QUrl::TolerantMode);
        // An address that gives no key is never stored.
        if (text.isEmpty() || !url.isValid() || url.toString().isEmpty())
            continue;
        // Also catches an address repeated within the pasted text, as its first copy is in the
        // list by then. Duplicates count neither as added nor as refused.
        if (list->monitorItemWithUrl(url))
            continue;
        auto *item = new KmMonitorItem(url, nullptr);
        if (!room.take(*item)) {
            // The list has not been given the item yet, so it must be deleted here.
            delete item;
            ++notAdded;
            continue;
        }
        list->addItem(item);
        if (list->countOfItems() > before) {
            before = list->countOfItems();
            ++added;
        }
        // Duplicates and skipped lines do not use up the limit. Lines after the 100th added
        // address are not looked at, nor counted in notAdded.
        if (added >= kMaxAdded)
            break;
    }
    close();
    if (added > 0) {
        RnChangeNotifier::saveAndNotify(preferences);
        if (webBlockCtr)
            webBlockCtr->resetFilter();
    }
    if (notAdded > 0)
        RnDialogSeam::warning(nullptr, QCoreApplication::translate("General", "Warning"),
                              RnAllInfoRoom::notAddedText(added, notAdded));
}

void RnQuickAddURLCtr::closeEvent(QCloseEvent *event)
{
    // Cancel and Add get here through close(); ignoring the event leaves the dialog alive for the
    // next showQuickAdd.
    hide();
    event->ignore();
}

void RnQuickAddURLCtr::reject()
{
    hide();
}

void RnQuickAddURLCtr::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateDialog();
    else
        QWidget::changeEvent(event);
}

void RnQuickAddURLCtr::retranslateDialog()
{
    setWindowTitle(tr("Quickly Add URLs"));
    ui->label->setText(tr("You can add up to 100 websittes at a time"));
    ui->pushButtonCancel->setText(QCoreApplication::translate("General", "Cancel"));
    ui->pushButtonAdd->setText(tr("Add"));
}
