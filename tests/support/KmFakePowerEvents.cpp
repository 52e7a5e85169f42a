/*
 * Holds the out-of-line constructor and destructor of the fake power events.
 */
#include "KmFakePowerEvents.h"

KmFakePowerEvents::KmFakePowerEvents() = default;
KmFakePowerEvents::~KmFakePowerEvents() = default;
