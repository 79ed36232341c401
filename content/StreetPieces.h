// The pieces the street is laid with: land tiles, wall segments, the start piece and both corners,
// each built with its children in the order the street builder counts them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/Tuning.h"

namespace engine {
class GameObject;
}

namespace content {

class StreetPieces {
  public:
    static constexpr const char* TAG_WALL = "Wall";
    static constexpr const char* TAG_POINT = "Point";
    static constexpr const char* TAG_ZOMBIE_POINT = "ZombiePoint";
    static constexpr const char* TAG_VERTICAL_LAND = "VerticalLand";
    static constexpr const char* TAG_HORIZONTAL_LAND = "HorizontalLand";
    static constexpr const char* MODEL_VERTICAL_LAND = "land_vertical";
    static constexpr const char* MODEL_HORIZONTAL_LAND = "land_horizontal";

    explicit StreetPieces(const Tuning& tuning) : _tuning(tuning) {}

    // Land tiles: the road, its kerbs (horizontal tiles only), and a trigger over the tile tagged
    // for its axis (a driving player entering one drops zombies ahead).
    std::unique_ptr<engine::GameObject> MakeVerticalLand() const;
    std::unique_ptr<engine::GameObject> MakeHorizontalLand() const;
    // Wall segments of horizontal streets.
    std::unique_ptr<engine::GameObject> MakeUpWall() const;
    std::unique_ptr<engine::GameObject> MakeDownWall() const;

    // The pieces below dress an empty object in place (a scene object or a template's child):
    // Wall segment of a vertical street: child 0 the first house's anchor, then the "Point"
    // that makes it take houses, then the "ZombiePoint" at the spawning lane's edge.
    void DressVerticalWall(engine::GameObject* wall, bool isRight) const;
    // The start piece: road, the start buildings beside it; last child the start line.
    // The buildings' facades are drawn with `facadeModels`.
    void DressVerticalFirstLand(engine::GameObject* land,
                                const std::vector<std::string>& facadeModels) const;
    // The corner at the end of a vertical street, never rotated. From the last child: [n-1]
    // turn marker, [n-2] left-street anchor, [n-3] right-street anchor, [n-4] right wall, [n-5]
    // left wall, [n-6] the north spur (hidden; its last two children its left and right walls).
    void DressHorizontalFirstLand(engine::GameObject* corner,
                                  const std::vector<std::string>& facadeModels) const;
    // The corner at the end of a horizontal street. From the last child: [n-1] turn marker,
    // [n-2] down-street anchor, [n-3] up-street anchor, [n-4] right wall, [n-5] left wall.
    void DressVerticalDiagonalLand(engine::GameObject* corner,
                                   const std::vector<std::string>& facadeModels) const;

  private:
    void DressWall(engine::GameObject* wall, const Tuning::Wall& layout) const;
    engine::GameObject* WallChild(engine::GameObject* parent, std::string name,
                                  const engine::Vector3& position, bool isRight) const;

    const Tuning& _tuning;
};

}  // namespace content
