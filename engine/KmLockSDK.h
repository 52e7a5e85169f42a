#pragma once

#include "KmLockSDKGlobal.h"

// The library's own, empty class. Nothing uses it.
class KMLOCKSDK_EXPORT KmLockSDK
{
public:
    KmLockSDK();
    KmLockSDK &operator=(const KmLockSDK &other);
    KmLockSDK &operator=(KmLockSDK &&other) noexcept;
};
