/*
 * Streams one number: the free operators swap the operands and call the members.
 */
#include "RnTest.h"

std::ostream &RnTest::operator>>(std::ostream &out) const
{
    return out << m_number;
}

std::istream &RnTest::operator<<(std::istream &in)
{
    int32_t value = 0;
    // A short read leaves m_number unchanged and the stream failed.
    if (in.read(reinterpret_cast<char *>(&value), sizeof value))
        m_number = value;
    return in;
}

std::ostream &operator<<(std::ostream &out, const RnTest &test)
{
    return test >> out;
}

std::istream &operator>>(std::istream &in, RnTest &test)
{
    return test << in;
}
