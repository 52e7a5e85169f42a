#pragma once

#include <QObject>

#include "RnShareMessageMgr.h"

// The main program's side of the mailbox to the host.
class RnBrowserMsgMgr : public QObject
{
    Q_OBJECT
public:
    explicit RnBrowserMsgMgr(QObject *parent = nullptr);

    static RnBrowserMsgMgr &instance();
    RnShareMessageMgr *messageMgr() { return &m_messageMgr; }

private:
    RnShareMessageMgr m_messageMgr;
};
