/*
 * Defines the defaulted constructor and assignments outside the class, so the library holds their
 * code.
 */
#include "KmLockSDK.h"

KmLockSDK::KmLockSDK() = default;

KmLockSDK &KmLockSDK::operator=(const KmLockSDK &) = default;

KmLockSDK &KmLockSDK::operator=(KmLockSDK &&) noexcept = default;
