/*
 * Reads and writes the Task Manager policy through one registry object, opened in the constructor.
 * A write is synced and then passed on to RnPolicyTools.
 */
#include "RnSystemTaskMgr.h"

#include "KmRegistrySettings.h"
#include "RnPolicyTools.h"

namespace {

const char kKey[] = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
const char kValue[] = "DisableTaskMgr";

} // namespace

RnSystemTaskMgr *RnSystemTaskMgr::instance()
{
    static RnSystemTaskMgr shared;
    return &shared;
}

QString RnSystemTaskMgr::keyPath()
{
    return QString::fromLatin1(kKey);
}

RnSystemTaskMgr::RnSystemTaskMgr() : m_settings(KmPlatform::openRegistry(QString::fromLatin1(kKey))) {}

RnSystemTaskMgr::~RnSystemTaskMgr() = default;

// False also when there is no registry object; setTaskMgrEnabled() then does nothing.
bool RnSystemTaskMgr::isWritable() const
{
    return m_settings && m_settings->isWritable();
}

bool RnSystemTaskMgr::isTaskMgrEnabled() const
{
    // A missing value reads as 0, so Task Manager counts as enabled.
    return !m_settings || m_settings->value(QLatin1String(kValue), 0).toInt() == 0;
}

void RnSystemTaskMgr::setTaskMgrEnabled(bool enabled)
{
    if (!m_settings)
        return;
    m_settings->setValue(QLatin1String(kValue), int(enabled ? 0 : 1));
    // Synced before the refresh, so the new value is already written when the monitors are told.
    m_settings->sync();
    // The system monitors follow the value at once.
    RnPolicyTools::instance().refresh();
}
