/*
 * Offers the console-program test through one object, created on first use.
 */
#include "KmCMDAppMgr.h"

#include "KmConventions.h"

KmCMDAppMgr &KmCMDAppMgr::instance()
{
    static KmCMDAppMgr mgr;
    return mgr;
}

bool KmCMDAppMgr::isCmdApp(const QString &path) const
{
    return KmPlatform::isConsoleProgram(path);
}
