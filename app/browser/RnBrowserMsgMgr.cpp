/*
 * Creates the mailbox on the first use of instance() and keeps it until exit.
 */
#include "RnBrowserMsgMgr.h"

RnBrowserMsgMgr::RnBrowserMsgMgr(QObject *parent)
    : QObject(parent), m_messageMgr(QStringLiteral("RnChromeHostApp"), 4096)
{
}

RnBrowserMsgMgr &RnBrowserMsgMgr::instance()
{
    static RnBrowserMsgMgr mgr;
    return mgr;
}
