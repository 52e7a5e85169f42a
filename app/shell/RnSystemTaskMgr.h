#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace KmPlatform {
class KmRegistrySettings;
}

// The user's Task Manager policy: "DisableTaskMgr" (DWORD, 1 off, 0 on).
class RnSystemTaskMgr : public QObject
{
    Q_OBJECT
public:
    static RnSystemTaskMgr *instance();
    // The native path of the policy key.
    static QString keyPath();

    RnSystemTaskMgr();
    ~RnSystemTaskMgr() override;

    bool isWritable() const;
    bool isTaskMgrEnabled() const;
    void setTaskMgrEnabled(bool enabled);

private:
    std::unique_ptr<KmPlatform::KmRegistrySettings> m_settings;
};
