// The map editor's maker: the object it generates from. Kept for saved levels; a run never uses it.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
}

class MakerMag : public engine::ComponentOf<MakerMag> {
  public:
    engine::GameObject* MakerGen = nullptr;
};
