/*
 * Keeps autorun as a single value under the user's Run key, named after the executable and holding
 * its quoted native path. Nothing is cached: the state is read by comparing the stored path with
 * the current one, so a moved program counts as off until setAutoRun(true) writes its new path.
 */
#include "RnAutoRunSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

RnAutoRunSet *RnAutoRunSet::instance()
{
    static RnAutoRunSet autoRun;
    return &autoRun;
}

RnAutoRunSet::RnAutoRunSet()
    : m_settings(KmPlatform::openRegistry(
        QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run")))
{
}

RnAutoRunSet::~RnAutoRunSet() = default;

QString RnAutoRunSet::valueName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).baseName();
}

QString RnAutoRunSet::programPath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}

bool RnAutoRunSet::isAutoRun() const
{
    const QString name = valueName();
    if (!m_settings->contains(name))
        return false;
    const QString stored = m_settings->value(name).toString();
    const QString path = programPath();
    // The comparison is exact, including upper and lower case.
    return stored == path || stored == QLatin1Char('"') + path + QLatin1Char('"');
}

void RnAutoRunSet::setAutoRun(bool on)
{
    // Switching off removes the value of this name whatever path it holds, so a stale entry goes
    // too.
    const QString name = valueName();
    if (on)
        m_settings->setValue(name, QString(QLatin1Char('"') + programPath() + QLatin1Char('"')));
    else if (m_settings->contains(name))
        m_settings->remove(name);
    m_settings->sync();
}

bool RnAutoRunSet::isWritable() const
{
    return m_settings->isWritable();
}
