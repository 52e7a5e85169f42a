#pragma once

#include <QtGlobal>

// The rule set a lock task enforces; 0 is the regular rule (the plan's items
// and schedules decide).
using KmPlanRuleType = qint32;

enum : KmPlanRuleType {
    KmPlanRuleRegular = 0,
};
