/*
 * Asks the X server for the milliseconds since the last user input, holding the shared
 * connection's lock for the whole round trip.
 */
#include "KmXcbIdleService.h"

#include "KmXcbConnection.h"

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
    if (!x.connected("idleMilliseconds") || !x.hasScreenSaver())
        return 0;
    // The reply is null when the request fails, which then also reads as 0.
    auto r = reply(xcb_screensaver_query_info_reply(x.conn(), xcb_screensaver_query_info(x.conn(), x.root()),
                                                    nullptr));
    return r ? r->ms_since_user_input : 0;
}

} // namespace KmPlatform
