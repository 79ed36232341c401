// A gold piece: bobs in place until collected, then rises, turns and is put away under the coin
// service.
#pragma once

#include "engine/Component.h"

// It only animates the piece: collecting awards nothing by itself, and nothing in a run places
// gold or collects it yet.
class GoldController : public engine::ComponentOf<GoldController> {
  public:
    // Set by GoUp; ends the bobbing.
    bool stopBounce = false;

    // Collects the piece: the bobbing stops where it is and the piece rises 4 units in a second.
    void GoUp();

    void Start() override;

    // Up and down by 0.3 in one second, until stopBounce.
    engine::Routine Bounce();
    // Rises 4 and turns to yaw 180 in one second, then is parked, inactive, under the coin
    // service's object.
    engine::Routine Up();
};
