#pragma once

#include "KmBlockRuleType.h"
#include "KmCodeObject.h"
#include "KmLockSDKGlobal.h"

#include <QObject>

class KmMonitorItemsMgr;

// A black and a white list; the block rule says which one is current.
class KMLOCKSDK_EXPORT KmMonitorItemsConfig : public QObject, public KmCodeObject
{
    Q_OBJECT
public:
    KmMonitorItemsConfig();
    ~KmMonitorItemsConfig() override;

    KmMonitorItemsMgr *blackItemsMgr();
    KmMonitorItemsMgr *whiteItemsMgr();
    KmBlockRuleType blockRule() const;
    void setBlockRule(KmBlockRuleType rule);
    // The white list for any rule other than 0, else the black list.
    KmMonitorItemsMgr *currentItemsMgr();
    // This object and the objects it owns to thread (see KmPlanMgr).
    void moveTreeToThread(QThread *thread);

protected:
    void encode() const override;
    void decode() override;

private:
    KmMonitorItemsMgr *m_blackItemsMgr;
    KmMonitorItemsMgr *m_whiteItemsMgr;
    KmBlockRuleType m_blockRule = KmBlockRuleBlack;
};
