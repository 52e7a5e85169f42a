#pragma once

#include <QObject>

#include <memory>

namespace KmPlatform {
class KmRegistryWatcher;
}

// The desktop's tools that the user's system policies turn off: while the
// main program runs, "DisableTaskMgr" = 1 turns off the system monitors and a
// hidden Settings page the system settings programs (the lock engine ends
// them). The values are read at start and again whenever they are written,
// by this program or another (the elevated helper).
class RnPolicyTools : public QObject
{
    Q_OBJECT
public:
    static RnPolicyTools &instance();
    ~RnPolicyTools() override;

    // Reads the values now and follows their changes.
    void start();
    // Stops following them; the tools work again.
    void stop();
    bool isStarted() const { return m_started; }
    // Reads both values again; nothing while not started.
    void refresh();

private:
    RnPolicyTools() = default;

    bool m_started = false;
    std::unique_ptr<KmPlatform::KmRegistryWatcher> m_watcher;
};
