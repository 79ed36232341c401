// The map editor's grid and palette.
#include "game/MapMag.h"

#include <algorithm>

void MapMag::ArrResrt() {
    std::fill(PREFABS.begin(), PREFABS.end(), nullptr);
    dicTexture.clear();
}
