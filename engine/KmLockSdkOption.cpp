/*
 * Stores four options under fixed keys and reads them back. A key that is missing from the record
 * leaves the member's present value, so a new object keeps its defaults.
 */
#include "KmLockSdkOption.h"

KmLockSdkOption::KmLockSdkOption(QObject *parent)
    : QObject(parent)
{
}

KmLockSdkOption::~KmLockSdkOption() = default;

void KmLockSdkOption::encode() const
{
    encodeIntForKey(int(m_unactiveHideTime), "unactiveHideTime");
    encodeIntForKey(m_unactiveNeedHide ? 1 : 0, "unactiveNeedHide");
    encodeIntForKey(m_leavePCHide ? 1 : 0, "leavePCHide");
    encodeIntForKey(int(m_leavePCHideTime), "leavePCHideTime");
}

void KmLockSdkOption::decode()
{
    if (containKey("unactiveHideTime"))
        m_unactiveHideTime = unsigned(decodeIntForKey("unactiveHideTime"));
    // Zero is raised to 1 whether it was stored or already in the member; the same holds for
    // leavePCHideTime below.
    if (m_unactiveHideTime == 0)
        m_unactiveHideTime = 1;
    if (containKey("unactiveNeedHide"))
        m_unactiveNeedHide = decodeIntForKey("unactiveNeedHide") != 0;
    if (containKey("leavePCHideTime"))
        m_leavePCHideTime = unsigned(decodeIntForKey("leavePCHideTime"));
    if (m_leavePCHideTime == 0)
        m_leavePCHideTime = 1;
    if (containKey("leavePCHide"))
        m_leavePCHide = decodeIntForKey("leavePCHide") != 0;
}
