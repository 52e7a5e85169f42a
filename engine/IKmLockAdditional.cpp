/*
 * Holds only construction and destruction; subclasses supply the hook decisions.
 */
#include "IKmLockAdditional.h"

IKmLockAdditional::IKmLockAdditional(QObject *parent)
    : QObject(parent)
{
}

IKmLockAdditional::~IKmLockAdditional() = default;
