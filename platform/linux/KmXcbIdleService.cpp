#include "KmXcbIdleService.h"

#include "KmXcbConnection.h"

#include "IKmLogConfig.h"

#include <xcb/screensaver.h>

namespace KmPlatform {

namespace {

template <typename T>
KmXcbConnection::Reply<T> reply(T *r)
{
    return KmXcbConnection::reply(r);
}

} // namespace

quint32 KmXcbIdleService::idleMilliseconds()
{
    KmXcbConnection &x = KmXcbConnection::instance();
    std::lock_guard<std::mutex> lock(x.mutex());
    const bool connected = x.connected("idleMilliseconds");
    if (!connected || !x.hasScreenSaver()) {
        if (!m_zeroLogged) {
            m_zeroLogged = true;
            IKmLogConfig::Printf(
                connected ? "X server has no screen-saver extension: idle time is 0, the idle re-lock never fires"
                          : "No X display: idle time is 0, the idle re-lock never fires");
        }
        return 0;
    }
    auto r = reply(xcb_screensaver_query_info_reply(x.conn(), xcb_screensaver_query_info(x.conn(), x.root()),
                                                    nullptr));
    return r ? r->ms_since_user_input : 0;
}

} // namespace KmPlatform
