#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Every message box and file dialog of the programs opens here. A handler
// installed by a test answers in place of the real dialog, so no test blocks
// and every request is seen.
namespace RnDialogSeam {

enum class Kind { Message, OpenFile, OpenFiles, SaveFile, Directory };

struct Request
{
    Kind kind = Kind::Message;
    QWidget *parent = nullptr;
    QString title;     // window title, or the file dialog's caption
    QString text;      // message text
    QString dirOrName; // file dialogs: start folder or proposed name
    QString filter;    // file dialogs
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool modal = true;           // false: see show()
    bool applicationModal = false;
    bool stayOnTop = false;
};

struct Answer
{
    QMessageBox::StandardButton button = QMessageBox::NoButton; // message boxes
    QStringList files;                                           // file dialogs; empty: cancelled
};

using Handler = std::function<Answer(const Request &)>;

// An empty handler puts the real dialogs back.
void setHandler(Handler handler);
bool hasHandler();

// Shows the box the request describes and waits: answers the button pressed
// (NoButton when the box closes without one).
QMessageBox::StandardButton exec(const Request &request);
// Shows the box without waiting; it deletes itself when closed. Null when a
// handler answered in its place.
QMessageBox *show(Request request);

// A modal box with one OK button titled as given.
void warning(QWidget *parent, const QString &title, const QString &text);
void information(QWidget *parent, const QString &title, const QString &text);
QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Empty (or an empty list) when the user cancels.
QString getSaveFileName(QWidget *parent, const QString &caption, const QString &proposedName,
                        const QString &filter);
QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
QStringList getOpenFileNames(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir);

} // namespace RnDialogSeam
