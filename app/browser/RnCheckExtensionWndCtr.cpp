/*
 * Shows the browser manager's list as a one-column table and turns a click on a row's button into
 * opening a page for that browser. The checking paths first let RnBrowserItemMgr detect again and
 * then rebuild the rows from its list. Rows keep the browser type and not the item, because each
 * detection deletes the old items. The choice to skip the automatic check lives in RnPreferences,
 * and until that is set the table stays empty. Closing only hides the dialog, so it can be shown
 * again.
 */
#include "RnCheckExtensionWndCtr.h"

#include "ui_RnCheckExtensionWndCtr.h"

#include "RnBrowserItemMgr.h"
#include "RnLanguageMgr.h"
#include "RnLazyInstance.h"
#include "RnPreferences.h"
#include "RnTextFit.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>

namespace {

// formText() looks texts up in this context, while tr() uses the class's own, so a text moved from
// one to the other loses its translation.
const char *const kFormContext = "CheckExtensionWndCtrClass";
// The browser type a row shows, kept in its table item.
constexpr int kTypeRole = Qt::UserRole + 1;

QString formText(const char *source)
{
    return QCoreApplication::translate(kFormContext, source);
}

} // namespace

namespace {
RnLazyInstance<RnCheckExtensionWndCtr> g_instance;
} // namespace

RnCheckExtensionWndCtr *RnCheckExtensionWndCtr::instance()
{
    return g_instance.get();
}

void RnCheckExtensionWndCtr::setInstancePreferences(RnPreferences *preferences)
{
    g_instance.setPreferences(preferences);
}

RnCheckExtensionWndCtr::RnCheckExtensionWndCtr(QWidget *parent)
    : QDialog(parent), ui(new Ui::CheckExtensionWndCtrClass)
{
    setUp();
}

RnCheckExtensionWndCtr::~RnCheckExtensionWndCtr()
{
    delete ui;
}

void RnCheckExtensionWndCtr::setUp()
{
    ui->setupUi(this);
    QTableWidget *table = ui->tableWidget;
    table->setColumnCount(1);
    table->horizontalHeader()->setVisible(false);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setFocusPolicy(Qt::NoFocus);
    connect(ui->btnReCheck, SIGNAL(clicked()), this, SLOT(reCheckBtnAction()));
    connect(ui->checkAutoCheck, SIGNAL(stateChanged(int)), this, SLOT(checkChangeAutoCheck(int)));
    setWindowIcon(QIcon(QStringLiteral(":/Corvanta/Resource/icon16x16.png")));
    // Comes last because it fills the table prepared above. The preferences are still null at this
    // point, so this first fill leaves no rows.
    retranslate();
}

// Stores the pointer without owning it and does not refresh the table; the next fill picks the
// value up.
void RnCheckExtensionWndCtr::setPreferences(RnPreferences *preferences)
{
    m_preferences = preferences;
}

// The rows are rebuilt at every showing, and raising and activating bring forward a dialog that
// was already open behind other windows.
void RnCheckExtensionWndCtr::showAndActivate()
{
    show();
    fillBrowserTable();
    raise();
    activateWindow();
}

void RnCheckExtensionWndCtr::showCheck()
{
    RnBrowserItemMgr::instance()->resetValue();
    showAndActivate();
}

void RnCheckExtensionWndCtr::autoShowCheck()
{
    // Counts every run, including those that leave the dialog hidden.
    ++m_autoShowCount;
    RnBrowserItemMgr *browsers = RnBrowserItemMgr::instance();
    // Detection and host registration run even when the user has switched the automatic check off;
    // only the showing depends on that choice.
    browsers->resetValue();
    if ((m_preferences && m_preferences->noCheckExtension()) || browsers->allInstalled()) {
        // The list was rebuilt: the rows follow it even while hidden.
        fillBrowserTable();
        return;
    }
    showAndActivate();
}

void RnCheckExtensionWndCtr::showWithoutCheck()
{
    showAndActivate();
}

void RnCheckExtensionWndCtr::reCheckBtnAction()
{
    RnBrowserItemMgr::instance()->resetValue();
    fillBrowserTable();
}

void RnCheckExtensionWndCtr::clickInstallBtnAction()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    bool ok = false;
    // addBrowserRow() left the row number in the button's window title.
    const int row = button->windowTitle().toInt(&ok, 10);
    QTableWidget *table = ui->tableWidget;
    QWidget *cell = ok ? table->cellWidget(row, 0) : nullptr;
    QTableWidgetItem *rowItem = ok ? table->item(row, 0) : nullptr;
    // A button of an earlier fill, or a browser no longer detected, does nothing.
    if (!cell || !rowItem || !cell->isAncestorOf(button))
        return;
    // Looked up by type at the time of the click, since the item shown when the row was made may
    // have been deleted by a newer detection.
    RnBrowserItem *browser = RnBrowserItemMgr::instance()->itemForType(rowItem->data(kTypeRole).toInt());
    if (!browser)
        return;
    // Compares translated texts; this holds because retranslate() rebuilds the rows when the
    // language changes.
    if (button->text() == tr("Install"))
        browser->openStorePage();
    else
        browser->openExtensionsPage();
}

// The box is worded negatively: a tick stores true for "no check".
void RnCheckExtensionWndCtr::checkChangeAutoCheck(int state)
{
    if (m_preferences)
        m_preferences->setNoCheckExtension(state == Qt::Checked);
}

void RnCheckExtensionWndCtr::clickCloseBtnAction()
{
    close();
}

void RnCheckExtensionWndCtr::removeAllRows()
{
    QTableWidget *table = ui->tableWidget;
    // removeRow() also deletes the row's item and its cell widget with the button.
    while (table->rowCount() > 0)
        table->removeRow(0);
}

void RnCheckExtensionWndCtr::fillBrowserTable()
{
    removeAllRows();
    if (!m_preferences)
        return;
    {
        // Blocks stateChanged while the stored value is loaded, so that it is not written straight
        // back through checkChangeAutoCheck(). The inner braces end the block before the rows are
        // added.
        const QSignalBlocker quiet(ui->checkAutoCheck);
        ui->checkAutoCheck->setChecked(m_preferences->noCheckExtension());
    }
    for (RnBrowserItem *item : RnBrowserItemMgr::instance()->browserItems())
        addBrowserRow(item);
}

void RnCheckExtensionWndCtr::addBrowserRow(RnBrowserItem *item)
{
    if (!item)
        return;
    QTableWidget *table = ui->tableWidget;
    // The row count before the insertion is the new row's index: with two rows present, the new
    // one is row 2.
    const int row = table->rowCount();
    table->insertRow(row);
    auto *name = new QTableWidgetItem(QStringLiteral(" ") + item->displayName());
    name->setFont(QFont(QStringLiteral("Microsoft New Tai Lue"), 10));
    name->setData(kTypeRole, item->browserType());
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    table->setItem(row, 0, name);

    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(3, 1, 3, 1);
    layout->setAlignment(Qt::AlignRight);
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("installBtn"));
    button->setFocusPolicy(Qt::NoFocus);
    if (item->isInstalled()) {
        button->setText(tr("Installed"));
        button->setEnabled(false);
    } else {
        button->setText(tr("Install"));
    }
    // A child widget does not display its window title, so it can carry the row number. The number
    // stays right because rows are only appended or all removed together.
    button->setWindowTitle(QString::number(row));
    connect(button, SIGNAL(clicked()), this, SLOT(clickInstallBtnAction()));
    layout->addWidget(button);
    // The widget lies over the name in the same cell, with the button aligned right. The table
    // takes ownership of both the widget and the item.
    table->setCellWidget(row, 0, cell);
}

void RnCheckExtensionWndCtr::retranslate()
{
    setWindowTitle(formText("Install Varnel Extensions"));
    ui->textInfoTitle->setText(
        formText("To block access to websites, Varnel Corvanta requires extensions to be installed on your browsers."));
    ui->checkAutoCheck->setText(formText("Don't auto check browser extensions"));
    ui->btnReCheck->setText(formText("Refresh"));
    // The button texts are translated when a row is made, so the rows must be rebuilt too.
    fillBrowserTable();

    const QString language = RnLanguageMgr::instance()->currentLanguage();
    // Defaults for languages not listed below. Longer texts need more room: French takes 410 wide
    // with an 80 button, while German keeps 357 and only widens the button to 95.
    QSize size(357, 337);
    int refreshWidth = 75;
    if (language == QStringLiteral("Deutsch")) {
        refreshWidth = 95;
    } else if (language == QStringLiteral("Español")) {
        size = QSize(420, 337);
    } else if (language == QStringLiteral("Français")) {
        size = QSize(410, 337);
        refreshWidth = 80;
    } else if (language == QStringLiteral("Italiano")) {
        size = QSize(375, 337);
    } else if (language == QStringLiteral("Português")) {
        size = QSize(390, 337);
    }
    RnTextFit::setFixedWidth(ui->btnReCheck, refreshWidth);
    setFixedSize(size);
    RnTextFit::growToLayout(this, size);
}

void RnCheckExtensionWndCtr::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void RnCheckExtensionWndCtr::closeEvent(QCloseEvent *event)
{
    // Refusing the event keeps the dialog from being closed; it is hidden instead, with its state
    // intact.
    event->ignore();
    hide();
}

// QDialog calls this for the Escape key; the empty body keeps the dialog open.
void RnCheckExtensionWndCtr::reject()
{
}
