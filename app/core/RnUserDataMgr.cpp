#include "RnUserDataMgr.h"

RnUserDataMgr &RnUserDataMgr::instance()
{
    static RnUserDataMgr store;
    return store;
}

const char *RnUserDataMgr::registryKeyPath()
{
    return "HKEY_CURRENT_USER\\Software\\dido\\Lw";
}

RnUserDataMgr::RnUserDataMgr(QObject *parent)
    : QObject(parent), m_settings(KmPlatform::openRegistry(QString::fromLatin1(registryKeyPath())))
{
}

RnUserDataMgr::~RnUserDataMgr() = default;

bool RnUserDataMgr::containsKey(const QString &name) const
{
    return m_settings->childKeys().contains(name);
}

bool RnUserDataMgr::boolValue(const QString &name) const
{
    if (!containsKey(name))
        return false;
    return m_settings->value(name).toBool();
}

int RnUserDataMgr::intValue(const QString &name) const
{
    return m_settings->value(name).toInt();
}

QString RnUserDataMgr::stringValue(const QString &name) const
{
    return m_settings->value(name).toString();
}

void RnUserDataMgr::writeValue(const QString &name, const QVariant &value)
{
    m_settings->setValue(name, value);
    m_settings->sync();
}

void RnUserDataMgr::setValue(bool value, const QString &name)
{
    writeValue(name, value);
}

void RnUserDataMgr::setValue(int value, const QString &name)
{
    writeValue(name, value);
}

void RnUserDataMgr::setValue(const QString &value, const QString &name)
{
    writeValue(name, value);
}

void RnUserDataMgr::setValue(const char *value, const QString &name)
{
    writeValue(name, QString::fromUtf8(value));
}

void RnUserDataMgr::removeKey(const QString &name)
{
    m_settings->remove(name);
    m_settings->sync();
}

QString RnUserDataMgr::arrayValueName(const QString &name, int index)
{
    return name + QLatin1Char('_') + QString::number(index);
}

void RnUserDataMgr::forEachArrayKey(const QString &name, const ArrayCallback &callback) const
{
    for (int index = 0;; ++index) {
        const QString valueName = arrayValueName(name, index);
        if (!containsKey(valueName))
            break;
        if (callback)
            callback(index, valueName);
    }
}

void RnUserDataMgr::removeArray(const QString &name)
{
    for (int index = 0;; ++index) {
        const QString valueName = arrayValueName(name, index);
        if (!containsKey(valueName))
            break;
        m_settings->remove(valueName);
        m_settings->sync();
        if (containsKey(valueName))
            break; // the key cannot be written
    }
    m_settings->sync();
}

void RnUserDataMgr::setArray(const QString &name, int count, const ArrayCallback &callback)
{
    removeArray(name);
    for (int index = 0; index < count; ++index)
        if (callback)
            callback(index, arrayValueName(name, index));
}

void RnUserDataMgr::clearAll()
{
    m_settings->remove(QString());
    m_settings->sync();
}

void RnUserDataMgr::save()
{
}

KmPlatform::KmRegistrySettings *RnUserDataMgr::settings() const
{
    return m_settings.get();
}

void RnUserDataMgr::encode() const
{
    for (auto it = m_recordCache.constBegin(); it != m_recordCache.constEnd(); ++it)
        encodeQStringForKey(it.key().toLatin1().constData(), it.value());
}

void RnUserDataMgr::decode()
{
    const QList<QString> keys = allCodeKeys();
    for (const QString &key : keys)
        m_recordCache.insert(key, decodeQStringForKey(key.toLatin1().constData()));
}
