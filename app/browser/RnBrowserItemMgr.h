#pragma once

#include <QObject>

// The detected browsers and the host registration for each.
class RnBrowserItemMgr : public QObject
{
    Q_OBJECT

public:
    static RnBrowserItemMgr *instance();

    // Detects the browsers again and registers the host for each.
    void resetValue();
    int resetCount() const { return m_resetCount; }

private:
    int m_resetCount = 0;
};
