#pragma once

#include <QString>

#include <functional>

class QWidget;

// The modal file dialogs and message boxes of the main window, reached
// through replaceable functions so that tests drive them without blocking.
namespace RnDialogSeam {

using FileFunction = std::function<QString(QWidget *parent, const QString &caption, const QString &dirOrName,
                                           const QString &filter)>;
using MessageFunction = std::function<void(QWidget *parent, const QString &title, const QString &text)>;

// An empty function puts the toolkit's dialog back.
void setSaveFileFunction(FileFunction function);
void setOpenFileFunction(FileFunction function);
void setWarningFunction(MessageFunction function);

QString getSaveFileName(QWidget *parent, const QString &caption, const QString &proposedName,
                        const QString &filter);
QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
// A modal warning with one OK button.
void warning(QWidget *parent, const QString &title, const QString &text);

} // namespace RnDialogSeam
