// km_errorlog_peer <name>...: inserts one failed attempt per name into the
// log, prints "inserted" and sleeps until it is ended.
#include "RnErrorLogMgr.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList names = app.arguments().mid(1);
    for (const QString &name : names)
        RnErrorLogMgr::instance().insertItem(new RnErrorLogItem(name, QDateTime::currentDateTime()));
    std::printf("inserted\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(60);
}
