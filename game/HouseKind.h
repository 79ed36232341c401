// The size class of a house, read when a stripped wall gives its houses back to their containers.
#pragma once

#include "common/GameTypes.h"
#include "engine/Component.h"

class HouseKind : public engine::ComponentOf<HouseKind> {
  public:
    // LARGE, MEDIUM, SMALL or TALL, set on the house template; END is a count, never a kind.
    HOUSE_KIND kind = HOUSE_KIND::LARGE;
};
