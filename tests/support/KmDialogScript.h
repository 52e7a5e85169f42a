#pragma once

#include "RnDialogSeam.h"

#include <QList>
#include <QQueue>
#include <QStringList>

#include <functional>

// Answers the programs' message boxes and file dialogs in place of the user
// while it lives, in the order the answers were queued, and records every
// request. Without a queued answer a box answers its default button (else
// OK, else its first button) and a file dialog is cancelled.
class KmDialogScript
{
public:
    KmDialogScript()
    {
        RnDialogSeam::setHandler([this](const RnDialogSeam::Request &r) { return answer(r); });
    }
    ~KmDialogScript() { RnDialogSeam::setHandler({}); }
    KmDialogScript(const KmDialogScript &) = delete;
    KmDialogScript &operator=(const KmDialogScript &) = delete;

    void pressNext(QMessageBox::StandardButton button) { m_answers.enqueue({button, {}}); }
    void chooseFile(const QString &path) { m_answers.enqueue({QMessageBox::NoButton, {path}}); }
    void chooseFiles(const QStringList &paths) { m_answers.enqueue({QMessageBox::NoButton, paths}); }
    void cancelNext() { m_answers.enqueue({QMessageBox::Cancel, {}}); }

    // Runs when a request arrives, before it is answered (to look at the
    // program's state while the box would be up).
    std::function<void(const RnDialogSeam::Request &)> onRequest;

    const QList<RnDialogSeam::Request> &requests() const { return m_requests; }
    // The texts of the message boxes seen so far.
    QStringList messages() const
    {
        QStringList texts;
        for (const auto &r : m_requests)
            if (r.kind == RnDialogSeam::Kind::Message)
                texts << r.text;
        return texts;
    }
    void clear()
    {
        m_requests.clear();
        m_answers.clear();
    }

private:
    RnDialogSeam::Answer answer(const RnDialogSeam::Request &r)
    {
        m_requests << r;
        if (onRequest)
            onRequest(r);
        if (!m_answers.isEmpty())
            return m_answers.dequeue();
        RnDialogSeam::Answer a;
        if (r.kind == RnDialogSeam::Kind::Message && r.modal) {
            if (r.defaultButton != QMessageBox::NoButton)
                a.button = r.defaultButton;
            else if (r.buttons & QMessageBox::Ok)
                a.button = QMessageBox::Ok;
            else
                for (int b = QMessageBox::FirstButton; b <= QMessageBox::LastButton; b <<= 1)
                    if (r.buttons & b) {
                        a.button = static_cast<QMessageBox::StandardButton>(b);
                        break;
                    }
        }
        return a;
    }

    QList<RnDialogSeam::Request> m_requests;
    QQueue<RnDialogSeam::Answer> m_answers;
};
