#pragma once

#include "KmIdleService.h"

namespace KmPlatform {

// The idle time from the X server's screen-saver extension, on the shared
// connection (KmXcbConnection); 0 without a display or the extension.
class KmXcbIdleService final : public KmIdleService
{
public:
    // Says once in the log when it can only give 0.
    quint32 idleMilliseconds() override;

private:
    bool m_zeroLogged = false;
};

} // namespace KmPlatform
