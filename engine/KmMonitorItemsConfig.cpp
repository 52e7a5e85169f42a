#include "KmMonitorItemsConfig.h"

#include "KmMonitorItemsMgr.h"

KmMonitorItemsConfig::KmMonitorItemsConfig()
    : m_blackItemsMgr(new KmMonitorItemsMgr)
    , m_whiteItemsMgr(new KmMonitorItemsMgr)
{
}

void KmMonitorItemsConfig::moveTreeToThread(QThread *thread)
{
    moveToThread(thread);
    m_blackItemsMgr->moveTreeToThread(thread);
    m_whiteItemsMgr->moveTreeToThread(thread);
}

KmMonitorItemsConfig::~KmMonitorItemsConfig()
{
    delete m_blackItemsMgr;
    delete m_whiteItemsMgr;
}

KmMonitorItemsMgr *KmMonitorItemsConfig::blackItemsMgr()
{
    return m_blackItemsMgr;
}

KmMonitorItemsMgr *KmMonitorItemsConfig::whiteItemsMgr()
{
    return m_whiteItemsMgr;
}

KmBlockRuleType KmMonitorItemsConfig::blockRule() const
{
    return m_blockRule;
}

void KmMonitorItemsConfig::setBlockRule(KmBlockRuleType rule)
{
    m_blockRule = rule;
}

KmMonitorItemsMgr *KmMonitorItemsConfig::currentItemsMgr()
{
    return m_blockRule != KmBlockRuleBlack ? m_whiteItemsMgr : m_blackItemsMgr;
}

void KmMonitorItemsConfig::encode() const
{
    encodeObjectForKey(m_blackItemsMgr, "blackItemsMgr");
    encodeObjectForKey(m_whiteItemsMgr, "whiteItemsMgr");
    encodeIntForKey(int(m_blockRule), "blockRule");
}

void KmMonitorItemsConfig::decode()
{
    // The existing list objects are filled in place, so pointers handed out earlier by the getters
    // stay valid.
    decodeObjectForKey(m_blackItemsMgr, "blackItemsMgr");
    decodeObjectForKey(m_whiteItemsMgr, "whiteItemsMgr");
    m_blockRule = KmBlockRuleType(decodeIntForKey("blockRule"));
}
