#pragma once

#include "KmItem.h"

// An item kind that adds nothing to KmItem.
class KMLOCKSDK_EXPORT KmAppItem : public KmItem
{
    Q_OBJECT
public:
    KmAppItem();
    ~KmAppItem() override;
};
