#pragma once

#include "IKmLockAdditional.h"

#include <QList>
#include <QString>
#include <QTimer>

#include <memory>

class RnBrowserApp;
class RnPreferences;

// The lock hook that would lock a browser whose extension is not connected
// while Web Block and the extension lock are on. Nothing creates it: no task
// is given it, and its timer is never started.
class RnBrowserAppManager : public IKmLockAdditional
{
    Q_OBJECT

public:
    static std::shared_ptr<RnBrowserAppManager> instance();

    explicit RnBrowserAppManager(QObject *parent = nullptr);
    ~RnBrowserAppManager() override;

    void setPreferences(RnPreferences *preferences) { m_preferences = preferences; }
    const QList<std::shared_ptr<RnBrowserApp>> &apps() const { return m_apps; }
    QTimer &checkTimer() { return m_checkTimer; }

    bool reservedHook() override { return false; }
    bool needBlockHook(const QString &, bool) override { return false; }
    bool unactiveHook(const QString &) override { return false; }
    bool enumBlockHook(const QString &) override { return false; }

    void checkAll();
    int appIndexForPath(const QString &path);
    static QString fileBaseName(const QString &path);

public slots:
    void EnableStateChange(RnBrowserApp *app);
    void checkEnableChange();
    // The app at the index, when it is not connected, loses its grant
    // (without, or with, telling the task's listeners).
    void revokeGrantAtIndex(int index);
    void revokeGrantAtIndexNotifying(int index);

private:
    bool lockOn() const;
    void revoke(int index, bool notify);

    RnPreferences *m_preferences = nullptr;
    QList<std::shared_ptr<RnBrowserApp>> m_apps;
    QTimer m_checkTimer;
};
