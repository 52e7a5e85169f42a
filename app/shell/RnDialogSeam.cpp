#include "RnDialogSeam.h"

#include <QFileDialog>
#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>

namespace RnDialogSeam {

namespace {
FileFunction g_save;
FileFunction g_open;
MessageFunction g_warning;
} // namespace

void setSaveFileFunction(FileFunction function)
{
    g_save = std::move(function);
}

void setOpenFileFunction(FileFunction function)
{
    g_open = std::move(function);
}

void setWarningFunction(MessageFunction function)
{
    g_warning = std::move(function);
}

QString getSaveFileName(QWidget *parent, const QString &caption, const QString &proposedName,
                        const QString &filter)
{
    if (g_save)
        return g_save(parent, caption, proposedName, filter);
    return QFileDialog::getSaveFileName(parent, caption, proposedName, filter);
}

QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (g_open)
        return g_open(parent, caption, dir, filter);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

void warning(QWidget *parent, const QString &title, const QString &text)
{
    if (g_warning) {
        g_warning(parent, title, text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    if (QAbstractButton *ok = box.button(QMessageBox::Ok))
        ok->setText(QCoreApplication::translate("General", "OK"));
    box.exec();
}

} // namespace RnDialogSeam
