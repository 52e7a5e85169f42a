#pragma once

#include "KmLockSDKGlobal.h"

#include <QObject>
#include <QString>

// A hook a lock task may ask before blocking, in addition to its plan.
class KMLOCKSDK_EXPORT IKmLockAdditional : public QObject
{
    Q_OBJECT
public:
    explicit IKmLockAdditional(QObject *parent = nullptr);
    ~IKmLockAdditional() override;

    // Not called by the engine.
    virtual bool reservedHook() = 0;
    // A program started (running true) or came to the front (false): block it?
    virtual bool needBlockHook(const QString &path, bool running) = 0;
    // A program left the front: start its inactivity timer?
    virtual bool unactiveHook(const QString &path) = 0;
    // Hide the program during an enumeration pass?
    virtual bool enumBlockHook(const QString &path) = 0;
};
