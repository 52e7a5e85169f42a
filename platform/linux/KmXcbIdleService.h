#pragma once

#include "KmIdleService.h"

namespace KmPlatform {

// The idle time from the X server's screen-saver extension, on the shared
// connection (KmXcbConnection); 0 without a display or the extension.
class KmXcbIdleService final : public KmIdleService
{
public:
    quint32 idleMilliseconds() override;
};

} // namespace KmPlatform
