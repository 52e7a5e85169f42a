#include "KmFakePowerEvents.h"

KmFakePowerEvents::KmFakePowerEvents()
{
    KmPlatform::setPowerEvents(this);
}

KmFakePowerEvents::~KmFakePowerEvents()
{
    KmPlatform::setPowerEvents(nullptr);
}
