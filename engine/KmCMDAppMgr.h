#pragma once

#include <QObject>
#include <QString>

// The console-program test used when console programs may not run.
class KmCMDAppMgr : public QObject
{
    Q_OBJECT
public:
    static KmCMDAppMgr &instance();
    // Whether the executable's file name is exactly a console program's.
    bool isCmdApp(const QString &path) const;

private:
    KmCMDAppMgr() = default;
};
