#include "RnBrowserItemMgr.h"

RnBrowserItemMgr *RnBrowserItemMgr::instance()
{
    static RnBrowserItemMgr *mgr = new RnBrowserItemMgr;
    return mgr;
}

void RnBrowserItemMgr::resetValue()
{
    ++m_resetCount;
}
