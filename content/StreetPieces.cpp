// The land tiles, wall segments and the start piece; the corners are in CornerPieces.cpp.
#include "content/StreetPieces.h"

#include "content/PieceParts.h"
#include "engine/GameObject.h"

namespace content {

using engine::GameObject;

namespace {

// Assembles street pieces from the rectangles, offsets and models in the tuning, using PieceParts
// for the individual parts. The Make methods return detached templates that the caller owns, while
// the Dress methods add children to an object the caller already has. Wall variants differ only in
// the layout they choose and all end in DressWall. Children are told apart by position, so the
// order of the calls in each method is part of its result.
std::unique_ptr<GameObject> MakeLand(const char* name, const char* tag, const char* model,
                                     const Tuning::Land& land, const Tuning::Colliders& colliders) {
    auto tile = GameObject::CreateTemplate(name);
    tile->tag = tag;
    PieceParts::Mesh(tile.get(), model);
    PieceParts::TriggerOver(tile.get(), land.rect, colliders);
    PieceParts::Kerbs(tile.get(), land.kerbs, colliders);
    return tile;
}

}  // namespace

std::unique_ptr<GameObject> StreetPieces::MakeVerticalLand() const {
    return MakeLand("VerticalLand", TAG_VERTICAL_LAND, MODEL_VERTICAL_LAND, _tuning.verticalLand,
                    _tuning.colliders);
}

std::unique_ptr<GameObject> StreetPieces::MakeHorizontalLand() const {
    return MakeLand("HorizontalLand", TAG_HORIZONTAL_LAND, MODEL_HORIZONTAL_LAND,
                    _tuning.horizontalLand, _tuning.colliders);
}

void StreetPieces::DressWall(GameObject* wall, const Tuning::Wall& layout) const {
    wall->tag = TAG_WALL;
    // Houses, zombies, wrecks and vehicles become further children while the segment stands;
    // these three come first and are never stripped.
    PieceParts::Marker(wall, "HouseAnchor", layout.anchor);
    // Stands on the same spot as HouseAnchor; the two differ by name and by the tag given here.
    PieceParts::Marker(wall, "Point", layout.anchor, TAG_POINT);
    PieceParts::Marker(wall, "ZombiePoint", layout.zombiePoint, TAG_ZOMBIE_POINT);
}

std::unique_ptr<GameObject> StreetPieces::MakeUpWall() const {
    auto wall = GameObject::CreateTemplate("UpWall");
    DressWall(wall.get(), _tuning.upWall);
    return wall;
}

std::unique_ptr<GameObject> StreetPieces::MakeDownWall() const {
    auto wall = GameObject::CreateTemplate("DownWall");
    DressWall(wall.get(), _tuning.downWall);
    return wall;
}

void StreetPieces::DressVerticalWall(GameObject* wall, bool isRight) const {
    DressWall(wall, isRight ? _tuning.verticalRightWall : _tuning.verticalLeftWall);
}

// The position is relative to the parent, so the wall keeps its place in the piece wherever the
// piece is laid.
GameObject* StreetPieces::WallChild(GameObject* parent, std::string name,
                                    const engine::Vector3& position, bool isRight) const {
    GameObject* wall = parent->CreateChild(std::move(name));
    wall->transform()->SetLocalPosition(position);
    DressVerticalWall(wall, isRight);
    return wall;
}

void StreetPieces::DressVerticalFirstLand(GameObject* land,
                                          const std::vector<std::string>& facadeModels) const {
    const Tuning::FirstLand& start = _tuning.verticalFirstLand;
    // The start piece takes the rectangle and model of an ordinary vertical tile, so changing
    // verticalLand.rect changes this road too.
    PieceParts::Road(land, "Road", MODEL_VERTICAL_LAND, _tuning.verticalLand.rect, start.land);
    PieceParts::Kerbs(land, start.kerbs, _tuning.colliders);
    size_t facade = 0;
    for (const BlockLayout& building : start.startBuildings) {
        PieceParts::Block(land, "StartBuilding", building, facadeModels, facade, _tuning);
        // The facade offset begins at 0 and is raised by three after each building, so that the
        // next one does not start from the same entry of facadeModels.
        facade += 3;
    }
    // Has to remain the last child, as the header promises; further parts of this piece belong
    // above it.
    PieceParts::Marker(land, "StartLine", start.startLine);
}

}  // namespace content
