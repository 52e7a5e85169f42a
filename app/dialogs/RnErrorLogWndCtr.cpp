/*
 * Shows the attempts held by RnErrorLogMgr as table rows and lets the user delete them by button
 * or key. reloadTable rebuilds the rows and m_rowItems together, so a row number is also the index
 * of its attempt. Deletions made here go through removeAttempts, which changes the log and then
 * refills the table; changes made elsewhere arrive in logChanged, which refills it and restores
 * the selection.
 */
#include "RnErrorLogWndCtr.h"
#include "ui_RnErrorLogWndCtr.h"

#include "RnErrorLogMgr.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>

RnErrorLogWndCtr *RnErrorLogWndCtr::instance()
{
    // Made on first use and reused from then on, so the window has to survive being closed;
    // closeEvent and reject see to that by hiding it.
    static RnErrorLogWndCtr *window = new RnErrorLogWndCtr;
    return window;
}

RnErrorLogWndCtr::RnErrorLogWndCtr(QWidget *parent) : QDialog(parent), ui(new Ui::RnErrorLogWndCtrClass)
{
    ui->setupUi(this);
    setWindowIcon(QIcon(QStringLiteral(":/Corvanta/Resource/icon16x16.png")));
    QTableWidget *table = ui->tableWidget;
    table->setShowGrid(true);
    table->setColumnCount(2);
    // The header is replaced before it is styled, since the settings below and the title model of
    // retranslateWindow apply to the one installed here.
    table->setHorizontalHeader(new QHeaderView(Qt::Horizontal, table));
    table->setRowCount(0);
    table->verticalHeader()->setVisible(false);
    QHeaderView *header = table->horizontalHeader();
    header->setStyleSheet(QStringLiteral("QHeaderView::Section{background-color:rgb(255,255,255);}"));
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setStretchLastSection(false);
    table->setColumnWidth(1, 200);
    table->setColumnWidth(0, width() - 219);
    table->setFocusPolicy(Qt::NoFocus);
    connect(table, SIGNAL(itemSelectionChanged()), this, SLOT(resetTableDeleteButton()));
    connect(&RnErrorLogMgr::instance(), &RnErrorLogMgr::changed, this, &RnErrorLogWndCtr::logChanged);
    retranslateWindow();
}

RnErrorLogWndCtr::~RnErrorLogWndCtr()
{
    delete ui;
}

void RnErrorLogWndCtr::showLog()
{
    reloadTable();
    show();
    raise();
    activateWindow();
}

void RnErrorLogWndCtr::reloadTable()
{
    QTableWidget *table = ui->tableWidget;
    // The cell widgets of removed rows can outlive this loop, so a button being clicked is still a
    // valid sender while the table is refilled.
    while (table->rowCount() > 0)
        table->removeRow(0);
    m_rowItems.clear();

    const RnErrorLogMgr &log = RnErrorLogMgr::instance();
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int i = 0; i < log.count(); ++i) {
        RnErrorLogItem *attempt = log.itemAt(i);
        // Held through QPointer, so an attempt deleted elsewhere turns null here instead of
        // dangling.
        m_rowItems << QPointer<RnErrorLogItem>(attempt);
        table->insertRow(i);
        auto *name = new QTableWidgetItem(QStringLiteral("  ") + attempt->name());
        // Without the editable flag a double click on the cell opens no editor.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        table->setItem(i, 0, name);
        // The locale is fixed to US English, so month names do not follow the interface language;
        // hours run from 00 to 23.
        auto *time = new QTableWidgetItem(english.toString(attempt->dateTime(), QStringLiteral("MMMM dd, yyyy hh:mm:ss")));
        time->setFlags(time->flags() & ~Qt::ItemIsEditable);
        table->setItem(i, 1, time);

        auto *cell = new QWidget;
        auto *layout = new QHBoxLayout(cell);
        layout->setContentsMargins(3, 1, 3, 1);
        layout->setAlignment(Qt::AlignRight);
        auto *button = new QPushButton;
        button->setFlat(true);
        button->setIcon(QIcon(QStringLiteral(":/Corvanta/Resource/Main/remove1x.png")));
        button->setIconSize(QSize(14, 14));
        button->setObjectName(QStringLiteral("deleteButton"));
        // The row number travels in the window title, which a child widget does not display.
        // deleteButtonClick parses it back, so a title of 2 leads to m_rowItems.at(2).
        button->setWindowTitle(QString::number(i));
        connect(button, SIGNAL(clicked()), this, SLOT(deleteButtonClick()));
        layout->addWidget(button);
        table->setCellWidget(i, 1, cell);
    }
    // The new rows start unselected, so this call hides their delete buttons.
    resetTableDeleteButton();
}

void RnErrorLogWndCtr::resetTableDeleteButton()
{
    QTableWidget *table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Asking column 0 is enough, because selection works by whole rows.
        QTableWidgetItem *item = table->item(row, 0);
        QWidget *cell = table->cellWidget(row, 1);
        if (!item || !cell)
            continue;
        if (auto *button = cell->findChild<QPushButton *>(QStringLiteral("deleteButton")))
            button->setVisible(item->isSelected());
    }
}

// Takes attempts rather than row numbers, since deleting one attempt shifts the rows after it.
// While m_removing is set, logChanged returns at once, so the batch ends in one refill instead of
// one for each attempt.
void RnErrorLogWndCtr::removeAttempts(const QList<QPointer<RnErrorLogItem>> &attempts)
{
    // By identity: an attempt already gone is passed over.
    m_removing = true;
    for (const QPointer<RnErrorLogItem> &attempt : attempts)
        if (attempt)
            RnErrorLogMgr::instance().removeItem(attempt.data());
    m_removing = false;
    reloadTable();
}

void RnErrorLogWndCtr::deleteButtonClick()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    bool ok = false;
    const int row = button->windowTitle().toInt(&ok, 10);
    // A button of an earlier fill (not yet deleted) answers with nothing.
    QWidget *cell = ok ? ui->tableWidget->cellWidget(row, 1) : nullptr;
    if (!cell || !cell->isAncestorOf(button))
        return;
    QList<QPointer<RnErrorLogItem>> attempts;
    if (row < m_rowItems.size())
        attempts << m_rowItems.at(row);
    removeAttempts(attempts);
}

void RnErrorLogWndCtr::keyPressEvent(QKeyEvent *event)
{
    QTableWidget *table = ui->tableWidget;
    if (event->key() == Qt::Key_Delete) {
        QList<int> rows;
        // selectedItems lists cells, so a selected row comes up once per column; the check keeps
        // each row number once.
        for (QTableWidgetItem *item : table->selectedItems())
            if (!rows.contains(item->row()))
                rows << item->row();
        QList<QPointer<RnErrorLogItem>> attempts;
        for (int row : rows)
            if (row >= 0 && row < m_rowItems.size())
                attempts << m_rowItems.at(row);
        removeAttempts(attempts);
    } else if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier) {
        // Reached only with Control as the sole modifier; Ctrl+Shift+A does nothing.
        table->selectAll();
    }
    // Every key stops here: Escape and Enter do nothing in this window.
    event->accept();
}

void RnErrorLogWndCtr::logChanged()
{
    if (m_removing)
        return;
    // The rows follow the log; the attempts selected stay selected.
    QTableWidget *table = ui->tableWidget;
    // The selection is remembered by attempt, not by row: if row 0 is selected and a newer attempt
    // is put in front, row 1 is selected afterwards. The pointers are only compared later, not
    // followed.
    QSet<RnErrorLogItem *> selected;
    for (QTableWidgetItem *item : table->selectedItems())
        if (item->row() < m_rowItems.size() && m_rowItems.at(item->row()))
            selected.insert(m_rowItems.at(item->row()).data());
    // Blocks the table's signals to the end of the function, so restoring rows does not run
    // resetTableDeleteButton each time; the last call brings the buttons in line.
    const QSignalBlocker quiet(table);
    reloadTable();
    // Select without Clear adds to the selection, so several rows can be restored one after
    // another.
    for (int row = 0; row < m_rowItems.size(); ++row)
        if (selected.contains(m_rowItems.at(row).data()))
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    resetTableDeleteButton();
}

void RnErrorLogWndCtr::closeEvent(QCloseEvent *event)
{
    event->ignore();
    hide();
}

void RnErrorLogWndCtr::reject()
{
    hide();
}

void RnErrorLogWndCtr::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateWindow();
    QDialog::changeEvent(event);
}

void RnErrorLogWndCtr::retranslateWindow()
{
    setWindowTitle(tr("Failed Attempt Log"));
    // The header's own model, replaced whole; the old one goes.
    auto *model = new QStandardItemModel(0, 2, this);
    model->setHorizontalHeaderLabels({tr("App Name"), tr("Failed Time")});
    QStandardItemModel *old = m_headerModel;
    ui->tableWidget->horizontalHeader()->setModel(model);
    m_headerModel = model;
    // Deleted only after the header has its new model, so the header does not point at a freed
    // one. On the first call old is null and the delete does nothing.
    delete old;
}
