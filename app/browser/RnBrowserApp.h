#pragma once

#include "RnBrowserItem.h"

#include <QObject>
#include <QString>

// One detected browser as the browser lock hook sees it: its extension's
// installed and connected states, cached, with a signal when the connected
// state changes. Nothing in the program creates it.
class RnBrowserApp : public QObject
{
    Q_OBJECT

public:
    explicit RnBrowserApp(int type);

    int type() const { return m_type; }
    QString browserPath() const;
    void setBrowserPath(const QString &path);
    QString processName() const;
    bool pathBelongsToBrowser(const QString &path) const;

    bool isExtensionInstalled();
    // Emits EnableStateChange when the state differs from the cached one.
    bool isConnected();
    bool extensionRemoved() const;

    int installedState() const { return m_installedState; }
    int connectedState() const { return m_connectedState; }

signals:
    void EnableStateChange(RnBrowserApp *app);

private:
    int m_type;
    int m_installedState = -1;
    int m_connectedState = -1;
    // Answers the per-type questions (paths, names) the detected items answer.
    RnBrowserItem m_facts;
};
