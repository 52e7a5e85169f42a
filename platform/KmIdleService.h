#pragma once

#include <QtGlobal>

namespace KmPlatform {

// How long the user has been away from keyboard and mouse.
class KmIdleService
{
public:
    virtual ~KmIdleService();

    // Milliseconds since the user's last input; 0 when unknown.
    virtual quint32 idleMilliseconds() = 0;
};

} // namespace KmPlatform
