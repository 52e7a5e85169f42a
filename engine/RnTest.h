#pragma once

#include "KmLockSDKGlobal.h"

#include <cstdint>
#include <istream>
#include <ostream>

// A value holder of the library that nothing uses. Its streams are not
// symmetric: it writes its number as decimal text and reads four raw bytes.
class KMLOCKSDK_EXPORT RnTest
{
public:
    RnTest(int number = 8) : m_number(number) {}
    ~RnTest() = default;
    RnTest(const RnTest &) = default;
    RnTest &operator=(const RnTest &) = default;

    int number() const { return m_number; }

    // Writes the number as text.
    std::ostream &operator>>(std::ostream &out) const;
    // Reads four raw bytes (the int in memory order) into the number.
    std::istream &operator<<(std::istream &in);

private:
    int32_t m_number;
};

KMLOCKSDK_EXPORT std::ostream &operator<<(std::ostream &out, const RnTest &test);
KMLOCKSDK_EXPORT std::istream &operator>>(std::istream &in, RnTest &test);
