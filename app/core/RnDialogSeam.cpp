#include "RnDialogSeam.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>

#include <utility>

namespace RnDialogSeam {

namespace {

Handler g_handler;

// The buttons' texts are translated in the context shared by all windows.
void translateButtons(QMessageBox &box)
{
    static const struct
    {
        QMessageBox::StandardButton button;
        const char *text;
    } texts[] = {{QMessageBox::Ok, QT_TRANSLATE_NOOP("General", "OK")},
                 {QMessageBox::Cancel, QT_TRANSLATE_NOOP("General", "Cancel")},
                 {QMessageBox::Yes, QT_TRANSLATE_NOOP("General", "Yes")},
                 {QMessageBox::No, QT_TRANSLATE_NOOP("General", "No")},
                 {QMessageBox::Ignore, QT_TRANSLATE_NOOP("General", "Ignore")}};
    for (const auto &t : texts)
        if (QAbstractButton *b = box.button(t.button))
            b->setText(QCoreApplication::translate("General", t.text));
}

QMessageBox *makeBox(const Request &request)
{
    auto *box = new QMessageBox(request.icon, request.title, request.text, request.buttons, request.parent,
                                Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    translateButtons(*box);
    if (request.defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(request.defaultButton);
    if (request.applicationModal)
        box->setWindowModality(Qt::ApplicationModal);
    if (request.stayOnTop)
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return box;
}

QStringList handled(Request request)
{
    return g_handler(request).files;
}

} // namespace

void setHandler(Handler handler)
{
    g_handler = std::move(handler);
}

bool hasHandler()
{
    return static_cast<bool>(g_handler);
}

QMessageBox::StandardButton exec(const Request &request)
{
    if (g_handler)
        return g_handler(request).button;
    QMessageBox *box = makeBox(request);
    box->exec();
    const auto pressed = box->standardButton(box->clickedButton());
    delete box;
    return pressed;
}

QMessageBox *show(Request request)
{
    request.modal = false;
    if (g_handler) {
        g_handler(request);
        return nullptr;
    }
    QMessageBox *box = makeBox(request);
    box->setModal(false);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
    return box;
}

void warning(QWidget *parent, const QString &title, const QString &text)
{
    Request r;
    r.parent = parent;
    r.title = title;
    r.text = text;
    r.icon = QMessageBox::Warning;
    exec(r);
}

void information(QWidget *parent, const QString &title, const QString &text)
{
    Request r;
    r.parent = parent;
    r.title = title;
    r.text = text;
    r.icon = QMessageBox::Information;
    exec(r);
}

QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    Request r;
    r.parent = parent;
    r.title = title;
    r.text = text;
    r.icon = QMessageBox::Question;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return exec(r);
}

QString getSaveFileName(QWidget *parent, const QString &caption, const QString &proposedName,
                        const QString &filter)
{
    if (g_handler) {
        const QStringList files = handled({Kind::SaveFile, parent, caption, {}, proposedName, filter});
        return files.value(0);
    }
    return QFileDialog::getSaveFileName(parent, caption, proposedName, filter);
}

QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (g_handler)
        return handled({Kind::OpenFile, parent, caption, {}, dir, filter}).value(0);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QStringList getOpenFileNames(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (g_handler)
        return handled({Kind::OpenFiles, parent, caption, {}, dir, filter});
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    if (g_handler)
        return handled({Kind::Directory, parent, caption, {}, dir, {}}).value(0);
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

} // namespace RnDialogSeam
