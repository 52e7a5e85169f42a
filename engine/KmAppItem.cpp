/*
 * Defaults construction and destruction, leaving all behaviour to KmItem.
 */
#include "KmAppItem.h"

KmAppItem::KmAppItem() = default;

KmAppItem::~KmAppItem() = default;
