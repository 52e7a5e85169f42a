/*
 * Holds the options as plain values behind inline accessors. The setters neither check their
 * argument nor announce a change, so readers have to ask again to see a new value. Limits apply
 * only when a record is decoded.
 */
#pragma once

#include "KmCodeObject.h"
#include "KmLockSDKGlobal.h"

#include <QList>
#include <QObject>
#include <QString>

// The lock options. Four values are stored; the browser list and the console
// switch are set by the program at run time.
class KMLOCKSDK_EXPORT KmLockSdkOption : public QObject, public KmCodeObject
{
    Q_OBJECT
public:
    explicit KmLockSdkOption(QObject *parent = nullptr);
    ~KmLockSdkOption() override;

    unsigned unactiveHideTime() const { return m_unactiveHideTime; }
    // Takes 0 as it is; only decode() turns a 0 into 1.
    void setUnactiveHideTime(unsigned minutes) { m_unactiveHideTime = minutes; }
    bool unactiveNeedHide() const { return m_unactiveNeedHide; }
    void setUnactiveNeedHide(bool on) { m_unactiveNeedHide = on; }
    bool leavePCHide() const { return m_leavePCHide; }
    void setLeavePCHide(bool on) { m_leavePCHide = on; }
    unsigned leavePCHideTime() const { return m_leavePCHideTime; }
    void setLeavePCHideTime(unsigned minutes) { m_leavePCHideTime = minutes; }
    const QList<QString> &supportBrowserList() const { return m_supportBrowserList; }
    void setSupportBroserList(const QList<QString> &names) { m_supportBrowserList = names; }
    bool enableCmd() const { return m_enableCmd; }
    void setEnableCmd(bool on) { m_enableCmd = on; }

protected:
    void encode() const override;
    void decode() override;

private:
    // These initial values also stand in for keys that a record lacks, so changing one changes how
    // such records are read.
    unsigned m_unactiveHideTime = 3;
    bool m_unactiveNeedHide = false;
    bool m_leavePCHide = true;
    unsigned m_leavePCHideTime = 5;
    // This list and m_enableCmd are not in the record: a new object starts with no browsers and
    // the switch on.
    QList<QString> m_supportBrowserList;
    bool m_enableCmd = true;
};
