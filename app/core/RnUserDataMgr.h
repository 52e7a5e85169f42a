#pragma once

#include "KmCodeObject.h"
#include "KmRegistrySettings.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The small per-user values of both programs, in one registry key of the
// current user. Every write is synced at once; every read sees what the
// other program wrote.
class RnUserDataMgr : public QObject, public KmCodeObject
{
    Q_OBJECT

public:
    using ArrayCallback = std::function<void(int index, const QString &valueName)>;

    static RnUserDataMgr &instance();

    explicit RnUserDataMgr(QObject *parent = nullptr);
    ~RnUserDataMgr() override;

    // Exact, case-sensitive test among the key's values.
    bool containsKey(const QString &name) const;
    bool boolValue(const QString &name) const;
    int intValue(const QString &name) const;
    QString stringValue(const QString &name) const;

    void setValue(bool value, const QString &name);
    void setValue(int value, const QString &name);
    void setValue(const QString &value, const QString &name);
    // Keeps a literal text from turning into a bool.
    void setValue(const char *value, const QString &name);
    void removeKey(const QString &name);

    // Arrays are runs of values "<name>_0", "<name>_1", ... ending at the
    // first missing index.
    static QString arrayValueName(const QString &name, int index);
    void forEachArrayKey(const QString &name, const ArrayCallback &callback) const;
    void setArray(const QString &name, int count, const ArrayCallback &callback);
    void removeArray(const QString &name);

    void clearAll();
    void save();

    KmPlatform::KmRegistrySettings *settings() const;

    static const char *registryKeyPath();

protected:
    // The record form holds only the in-memory cache, never the registry.
    void encode() const override;
    void decode() override;

private:
    void writeValue(const QString &name, const QVariant &value);

    std::unique_ptr<KmPlatform::KmRegistrySettings> m_settings;
    QMap<QString, QString> m_recordCache;
};
