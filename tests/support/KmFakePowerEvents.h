#pragma once

#include "KmPowerEvents.h"
#include "KmScopedService.h"

// Power events driven by the test. While it lives it replaces the
// platform's power events (KmScopedService).
class KmFakePowerEvents final : public KmPlatform::KmPowerEvents
{
    Q_OBJECT

public:
    KmFakePowerEvents();
    ~KmFakePowerEvents() override;

    void suspendHandled() override { ++m_handled; }
    bool isSuspendWatched() const override { return true; }

    // Emits suspending(); the number of suspendHandled() calls so far.
    void suspend() { emit suspending(); }
    int handledCount() const { return m_handled; }

private:
    int m_handled = 0;
    KmScopedPower m_use{*this};
};
