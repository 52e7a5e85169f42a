#pragma once

#include "RnDialogSeam.h"

#include <QCoreApplication>
#include <QString>

// What the tray program says when its single-instance guard cannot be
// taken at all: it does not run unguarded, and it does not end unseen.
class RnStartupGuard
{
    Q_DECLARE_TR_FUNCTIONS(RnStartupGuard)

public:
    static QString failureText();
    // The box that says it.
    static RnDialogSeam::Request failureBox();
    // Logs the reason and shows the box; the application object exists.
    static void reportFailure(const QString &reason);
};
