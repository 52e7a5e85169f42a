#include "RnStartupGuard.h"

#include "RnProductInfo.h"

#include "IKmLogConfig.h"

QString RnStartupGuard::failureText()
{
    return tr("%1 cannot start: the lock that keeps a second copy from running cannot be taken. "
              "The log says why.")
        .arg(RnProductInfo::productName());
}

RnDialogSeam::Request RnStartupGuard::failureBox()
{
    RnDialogSeam::Request request;
    request.title = RnProductInfo::productName();
    request.text = failureText();
    request.icon = QMessageBox::Critical;
    request.buttons = QMessageBox::Ok;
    return request;
}

void RnStartupGuard::reportFailure(const QString &reason)
{
    IKmLogConfig::Printf("single-instance guard cannot be taken: %s", qUtf8Printable(reason));
    RnDialogSeam::exec(failureBox());
}
