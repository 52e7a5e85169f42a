/*
 * Reads and writes the command-prompt policy through one registry object, opened in the
 * constructor.
 */
#include "RnSystemCMDMgr1.h"

#include "KmRegistrySettings.h"

namespace {

const char kKey[] = "HKEY_CURRENT_USER\\Software\\Policies\\Microsoft\\Windows\\System";
const char kValue[] = "DisableCMD";

} // namespace

RnSystemCMDMgr1 *RnSystemCMDMgr1::instance()
{
    static RnSystemCMDMgr1 shared;
    return &shared;
}

RnSystemCMDMgr1::RnSystemCMDMgr1() : m_settings(KmPlatform::openRegistry(QString::fromLatin1(kKey))) {}

RnSystemCMDMgr1::~RnSystemCMDMgr1() = default;

bool RnSystemCMDMgr1::isCMDEnabled() const
{
    // No registry object or no value counts as enabled; any number other than 0 counts as
    // disabled.
    return !m_settings || m_settings->value(QLatin1String(kValue), 0).toInt() == 0;
}

void RnSystemCMDMgr1::setCMDEnabled(bool enabled)
{
    if (!m_settings)
        return;
    // Inverted, as the value says "disable": enabling stores 0.
    m_settings->setValue(QLatin1String(kValue), int(enabled ? 0 : 1));
    m_settings->sync();
}
