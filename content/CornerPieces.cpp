// The two corners of the street: the junction at the end of a vertical street and the diagonal
// piece at the end of a horizontal one (StreetPieces' corner builders).
#include "content/PieceParts.h"
#include "content/StreetPieces.h"
#include "engine/GameObject.h"
#include "game/GameManager.h"

namespace content {

using engine::GameObject;

namespace {

// `road` run `by` further across the edge at z0 (down) and / or z1 (up).
GroundRect IntoCrossing(GroundRect road, float by, bool down, bool up) {
    if (down) road.z0 -= by;
    if (up) road.z1 += by;
    return road;
}

}  // namespace

void StreetPieces::DressHorizontalFirstLand(GameObject* corner,
                                            const std::vector<std::string>& facadeModels) const {
    const Tuning::HorizontalCorner& c = _tuning.horizontalFirstLand;
    const Tuning::Roads& roads = _tuning.roads;
    const GroundRect& vertical = _tuning.verticalLand.rect;
    PieceParts::Road(corner, "Junction", MODEL_HORIZONTAL_LAND, _tuning.horizontalLand.rect,
                     c.junction, roads.crossingDrop);
    PieceParts::Road(corner, "SouthSpur", MODEL_VERTICAL_LAND, vertical,
                     IntoCrossing(c.southSpur, roads.mouth, false, true));
    // Where a down street comes in: the tiles stop at the junction's edge.
    const GroundRect northMouth{c.southSpur.x0, c.southSpur.x1, c.junction.z1 - roads.mouth,
                                c.junction.z1};
    PieceParts::Road(corner, "NorthMouth", MODEL_VERTICAL_LAND, vertical, northMouth);
    PieceParts::Kerbs(corner, c.kerbs, _tuning.colliders);
    GameObject* mouthKerb =
        PieceParts::Kerbs(corner, {c.northMouthKerb}, _tuning.colliders).front();
    mouthKerb->name = GameManager::NORTH_MOUTH_KERB;
    mouthKerb->SetActive(false);
    size_t facade = 0;
    for (const BlockLayout& block : c.blocks) {
        PieceParts::Block(corner, "CornerBlock", block, facadeModels, facade++, _tuning);
    }

    // [n-6]: the north spur shares the corner's pivot, so its rectangle is in the corner's frame.
    GameObject* extra = corner->CreateChild("ExtraLand");
    PieceParts::Road(extra, "Road", MODEL_VERTICAL_LAND, _tuning.verticalLand.rect, c.extraLand);
    PieceParts::Kerbs(extra, c.extraKerbs, _tuning.colliders);
    WallChild(extra, "LeftWall", c.extraLeftWall, false);
    WallChild(extra, "RightWall", c.extraRightWall, true);
    extra->SetActive(false);

    WallChild(corner, "LeftWall", c.leftWall, false);          // [n-5]
    WallChild(corner, "RightWall", c.rightWall, true);         // [n-4]
    PieceParts::Marker(corner, "RightAnchor", c.rightAnchor);  // [n-3]
    PieceParts::Marker(corner, "LeftAnchor", c.leftAnchor);    // [n-2]
    PieceParts::Marker(corner, "TurnMarker", c.marker);        // [n-1]
}

void StreetPieces::DressVerticalDiagonalLand(GameObject* corner,
                                             const std::vector<std::string>& facadeModels) const {
    const Tuning::DiagonalCorner& c = _tuning.verticalDiagonalLand;
    const Tuning::Roads& roads = _tuning.roads;
    const GroundRect& vertical = _tuning.verticalLand.rect;
    PieceParts::Road(corner, "Band", MODEL_HORIZONTAL_LAND, _tuning.horizontalLand.rect, c.band,
                     roads.crossingDrop);
    // The vertical road north and south of the band, each running into it.
    const GroundRect north{c.road.x0, c.road.x1, c.band.z1, c.road.z1};
    const GroundRect south{c.road.x0, c.road.x1, c.road.z0, c.band.z0};
    PieceParts::Road(corner, "NorthRoad", MODEL_VERTICAL_LAND, vertical,
                     IntoCrossing(north, roads.mouth, true, false));
    PieceParts::Road(corner, "SouthRoad", MODEL_VERTICAL_LAND, vertical,
                     IntoCrossing(south, roads.mouth, false, true));
    PieceParts::Kerbs(corner, c.kerbs, _tuning.colliders);
    size_t facade = 0;
    for (const BlockLayout& block : c.blocks) {
        PieceParts::Block(corner, "CornerBlock", block, facadeModels, facade++, _tuning);
    }
    WallChild(corner, "LeftWall", c.leftWall, false);        // [n-5]
    WallChild(corner, "RightWall", c.rightWall, true);       // [n-4]
    PieceParts::Marker(corner, "UpAnchor", c.upAnchor);      // [n-3]
    PieceParts::Marker(corner, "DownAnchor", c.downAnchor);  // [n-2]
    PieceParts::Marker(corner, "TurnMarker", c.marker);      // [n-1]
}

}  // namespace content
