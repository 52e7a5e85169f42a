#include "KmPlan.h"

#include <cstdlib>
#include <cstring>

KmPlan::KmPlan() = default;

KmPlan::~KmPlan() = default;

void KmPlan::moveTreeToThread(QThread *thread)
{
    moveToThread(thread);
    m_appItemsMgrCfg.moveTreeToThread(thread);
    m_webItemsMgrCfg.moveTreeToThread(thread);
    m_keywordItemsMgrCfg.moveTreeToThread(thread);
    m_neverBlockItemsMgr.moveTreeToThread(thread);
    m_foreveBlockItemsMgr.moveTreeToThread(thread);
    m_regularSchedule.moveTreeToThread(thread);
}

const QString &KmPlan::name() const
{
    return m_name;
}

void KmPlan::setName(const QString &name)
{
    m_name = name;
}

KmMonitorItemsConfig &KmPlan::appItemsMgrCfg()
{
    return m_appItemsMgrCfg;
}

KmMonitorItemsConfig &KmPlan::webItemsMgrCfg()
{
    return m_webItemsMgrCfg;
}

KmMonitorItemsConfig &KmPlan::keywordItemsMgrCfg()
{
    return m_keywordItemsMgrCfg;
}

KmMonitorItemsMgr &KmPlan::neverBlockItemsMgr()
{
    return m_neverBlockItemsMgr;
}

KmMonitorItemsMgr &KmPlan::foreveBlockItemsMgr()
{
    return m_foreveBlockItemsMgr;
}

KmScheduleGroup &KmPlan::regularSchedule()
{
    return m_regularSchedule;
}

void KmPlan::encode() const
{
    // An empty name writes no entry, and decode() then leaves the name it already has.
    if (!m_name.isEmpty())
        encodeStringForKey(m_name.toUtf8().constData(), "name");
    encodeIntForKey(m_defaultRuleType, "defaultRuleType");
    encodeObjectForKey(&m_appItemsMgrCfg, "appItemsMgrCfg");
    encodeObjectForKey(&m_webItemsMgrCfg, "webItemsMgrCfg");
    encodeObjectForKey(&m_neverBlockItemsMgr, "neverBlockItemsMgr");
    encodeObjectForKey(&m_foreveBlockItemsMgr, "foreveBlockItemsMgr");
    encodeObjectForKey(&m_regularSchedule, "regularSchedule");
}

void KmPlan::decode()
{
    int64_t length = 0;
    // The buffer belongs to this method, which frees it below; length bounds the search for the
    // zero byte.
    if (char *data = decodeDataForKey("name", &length)) {
        // Up to the zero byte, and never past the entry.
        const size_t size = strnlen(data, size_t(length));
        // A stored name that starts with a zero byte does not replace the present one.
        if (size > 0)
            m_name = QString::fromUtf8(data, qsizetype(size));
        std::free(data);
    }
    m_defaultRuleType = decodeIntForKey("defaultRuleType");
    decodeObjectForKey(&m_appItemsMgrCfg, "appItemsMgrCfg");
    decodeObjectForKey(&m_webItemsMgrCfg, "webItemsMgrCfg");
    decodeObjectForKey(&m_neverBlockItemsMgr, "neverBlockItemsMgr");
    decodeObjectForKey(&m_foreveBlockItemsMgr, "foreveBlockItemsMgr");
    decodeObjectForKey(&m_regularSchedule, "regularSchedule");
}
