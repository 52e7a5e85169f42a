#pragma once

#include "KmRegistrySettings.h"

#include <QObject>
#include <QString>

#include <memory>

// Starts the program with the user's session through the current user's Run
// key (on Linux the registry layer mirrors it as an XDG autostart entry).
class RnAutoRunSet : public QObject
{
public:
    static RnAutoRunSet *instance();

    RnAutoRunSet();
    ~RnAutoRunSet() override;

    // True when the Run value names this program's current path, quoted or not.
    bool isAutoRun() const;
    void setAutoRun(bool on);
    bool isWritable() const;

    // The value name: the executable's file name up to its first dot.
    static QString valueName();
    static QString programPath();

private:
    std::unique_ptr<KmPlatform::KmRegistrySettings> m_settings;
};
