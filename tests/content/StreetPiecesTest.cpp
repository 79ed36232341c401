// Every environment's templates and every street piece, checked for what the street builder, the
// spawner and the contact rules read from them: children in order, tags, names, colliders, and
// the joins between pieces that the builder's fixed offsets rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/ActorTemplates.h"
#include "content/AssetPaths.h"
#include "content/StreetPieces.h"
#include "content/StreetScene.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameManager.h"
#include "game/HouseKind.h"
#include "player/Zombie.h"

namespace {

using content::StreetPieces;
using content::StreetScene;
using content::Tuning;
using engine::GameObject;
using engine::Vector3;

constexpr float EPS = 1e-3f;

const StreetScene& Scene() {
    static const StreetScene scene = StreetScene::Load(content::AssetPaths::Dir(), {});
    return scene;
}

GameObject* Child(const GameObject* o, int i) {
    return o->transform()->GetChild(i)->gameObject();
}
// Counted from the last child, as the street builder counts: FromLast(o, 1) is [n-1].
GameObject* FromLast(const GameObject* o, int k) {
    return Child(o, o->transform()->childCount() - k);
}

std::vector<GameObject*> Tagged(const GameObject* o, const std::string& tag) {
    std::vector<GameObject*> out;
    for (const auto& c : o->children()) {
        if (c->tag == tag) out.push_back(c.get());
    }
    return out;
}

// The x, z extent of a box collider in its object's frame.
content::GroundRect Footprint(const engine::BoxCollider& box) {
    return {box.center.x - box.size.x / 2, box.center.x + box.size.x / 2,
            box.center.z - box.size.z / 2, box.center.z + box.size.z / 2};
}

void ExpectTrigger(const GameObject* o) {
    const auto* box = o->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << o->name;
    EXPECT_TRUE(box->isTrigger) << o->name;
    EXPECT_GT(box->size.x * box->size.y * box->size.z, 0.0f) << o->name;
}

bool ModelFileExists(const GameObject* o) {
    const auto* mesh = o->GetComponent<engine::MeshRenderer>();
    return mesh != nullptr && std::filesystem::exists(content::AssetPaths::Dir() / "models" /
                                                      (mesh->modelName + ".json"));
}

// The vehicle kind of a name, as the contact rules read it: the first word it contains.
std::string KindOf(const std::string& name) {
    for (const char* word : content::ActorTemplates::VEHICLE_WORDS) {
        if (name.find(word) != std::string::npos) return word;
    }
    return "";
}

// A vertical wall segment as the builder reads it.
void ExpectWall(const GameObject* wall) {
    SCOPED_TRACE(wall->name);
    EXPECT_EQ(wall->tag, StreetPieces::TAG_WALL);
    ASSERT_GE(wall->transform()->childCount(), 3);
    EXPECT_EQ(Tagged(wall, StreetPieces::TAG_POINT).size(), 1u)
        << "one Point: the wall takes houses once";
    EXPECT_EQ(Tagged(wall, StreetPieces::TAG_ZOMBIE_POINT).size(), 1u);
    EXPECT_TRUE(Tagged(wall, "House").empty());
    EXPECT_EQ(Child(wall, 0)->tag, "Untagged") << "child 0 is the house anchor";
}

TEST(StreetPiecesTest,
     EveryEnvironmentBringsHousesZombiesWrecksVehiclesAndAStartBuildingTheStreetCanUse) {
    const Tuning& t = Scene().tuning;
    ASSERT_GE(Scene().environments.entries().size(), 5u);
    for (const auto& entry : Scene().environments.entries()) {
        SCOPED_TRACE(entry.name);
        const EnvironmentManager::Environment& e = entry.record;

        const std::pair<const std::vector<GameObject*>*, HOUSE_KIND> classes[] = {
            {&e.houseLarge, HOUSE_KIND::LARGE},
            {&e.houseMedium, HOUSE_KIND::MEDIUM},
            {&e.houseSmall, HOUSE_KIND::SMALL},
            {&e.houseTall, HOUSE_KIND::TALL}};
        for (const auto& [houses, kind] : classes) {
            ASSERT_FALSE(houses->empty());
            for (const GameObject* house : *houses) {
                SCOPED_TRACE(house->name);
                EXPECT_EQ(house->tag, "House");
                ASSERT_NE(house->GetComponent<HouseKind>(), nullptr);
                EXPECT_EQ(house->GetComponent<HouseKind>()->kind, kind);
                EXPECT_TRUE(ModelFileExists(house));
                ExpectTrigger(house);
                // Facade on the pivot, body behind it, inside a 7 x 8 lot.
                const content::GroundRect lot =
                    Footprint(*house->GetComponent<engine::BoxCollider>());
                EXPECT_GE(lot.x0, -t.houses.lotWidth / 2 - EPS);
                EXPECT_LE(lot.x1, t.houses.lotWidth / 2 + EPS);
                EXPECT_GE(lot.z0, -t.houses.lotDepth - EPS);
                EXPECT_LE(lot.z1, EPS);
            }
        }

        ASSERT_FALSE(e.zombies.empty());
        for (const GameObject* zombie : e.zombies) {
            EXPECT_EQ(zombie->tag, "Zombie") << "a stripped wall collects its zombies by tag";
            EXPECT_NE(zombie->GetComponent<Zombie>(), nullptr);
            EXPECT_TRUE(ModelFileExists(zombie));
            const auto* body = zombie->GetComponent<engine::Rigidbody>();
            ASSERT_NE(body, nullptr);
            EXPECT_TRUE(body->isKinematic);
            const auto* animator = zombie->GetComponent<engine::Animator>();
            ASSERT_NE(animator, nullptr);
            EXPECT_TRUE(animator->HasParameter("IsMove"));
            EXPECT_TRUE(animator->HasParameter("IsEat"));
            // The detection sphere is the first child and is not itself a contact.
            const GameObject* sensor = Child(zombie, 0);
            const auto* sphere = sensor->GetComponent<engine::SphereCollider>();
            ASSERT_NE(sphere, nullptr);
            EXPECT_TRUE(sphere->isTrigger);
            EXPECT_EQ(sphere->radius, t.street.detectRangeToZombie);
            EXPECT_NE(sensor->tag, "Zombie");
            const std::vector<GameObject*> contacts = Tagged(zombie, "Zombie");
            ASSERT_EQ(contacts.size(), 1u);
            ExpectTrigger(contacts[0]);
        }

        ASSERT_FALSE(e.brokenCars.empty());
        for (const GameObject* wreck : e.brokenCars) {
            SCOPED_TRACE(wreck->name);
            EXPECT_EQ(wreck->tag, "Obstacle");
            EXPECT_NE(KindOf(wreck->name), "")
                << "the ramming table reads a vehicle word in the name";
            EXPECT_TRUE(ModelFileExists(wreck));
            ExpectTrigger(wreck);
            const auto* body = wreck->GetComponent<engine::Rigidbody>();
            ASSERT_NE(body, nullptr) << "an obstacle carries its own body";
            EXPECT_TRUE(body->isKinematic);
        }

        // One vehicle of each kind, each going to its own container.
        ASSERT_EQ(e.vehicles.size(), 5u);
        std::vector<int> categories;
        for (const GameObject* vehicle : e.vehicles) {
            SCOPED_TRACE(vehicle->name);
            EXPECT_EQ(vehicle->tag, "Vehicle");
            EXPECT_EQ(KindOf(vehicle->name), vehicle->name) << "the name is the kind";
            EXPECT_TRUE(ModelFileExists(vehicle));
            ExpectTrigger(vehicle);
            EXPECT_EQ(vehicle->GetComponent<engine::Rigidbody>(), nullptr)
                << "a boarded vehicle's box reports through the player's body";
            categories.push_back(GameManager::VehicleCategory(vehicle->name));
        }
        EXPECT_EQ(categories, (std::vector<int>{0, 1, 2, 3, 4}));

        // The start building stands across the top of the start piece: x -15..17, z 10..28.
        ASSERT_NE(e.mainHouse, nullptr);
        EXPECT_EQ(e.mainHouse->tag, "House");
        EXPECT_TRUE(ModelFileExists(e.mainHouse));
        ExpectTrigger(e.mainHouse);
        const Vector3 at = e.mainHouse->transform()->localPosition() - t.verticalFirstLand.position;
        const content::GroundRect footprint =
            Footprint(*e.mainHouse->GetComponent<engine::BoxCollider>());
        EXPECT_NEAR(at.x + footprint.x0, -15.0f, EPS);
        EXPECT_NEAR(at.x + footprint.x1, 17.0f, EPS);
        EXPECT_NEAR(at.z + footprint.z0, 10.0f, EPS);
        EXPECT_NEAR(at.z + footprint.z1, 28.0f, EPS);
    }
}

TEST(StreetPiecesTest, WreckNamesGiveTheRammingTableEveryCase) {
    // A small car smashes only small cars, trucks smash trucks too, and one wreck is left that
    // only the armoured car smashes.
    for (const auto& entry : Scene().environments.entries()) {
        SCOPED_TRACE(entry.name);
        std::vector<std::string> kinds;
        for (const GameObject* wreck : entry.record.brokenCars)
            kinds.push_back(KindOf(wreck->name));
        EXPECT_EQ(kinds, (std::vector<std::string>{"SmallCar", "Truck", "DefenceCar"}));
    }
}

TEST(StreetPiecesTest, LandTilesAndWallTemplatesCarryWhatTheStreetReads) {
    const Tuning& t = Scene().tuning;
    const struct {
        const GameObject* tile;
        const char* tag;
        float length;  // along the street
        bool alongZ;
        size_t kerbs;
    } tiles[] = {
        // Up and down streets are left by the screen's side edges, so only the horizontal
        // tiles need kerbs.
        {Scene().verticalLandPrefab.get(), "VerticalLand", t.street.yLandSize, true, 0},
        {Scene().horizontalLandPrefab.get(), "HorizontalLand", t.street.xLandSize, false, 2}};
    for (const auto& c : tiles) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(c.tile->tag, c.tag);
        ExpectTrigger(c.tile);
        const content::GroundRect land = Footprint(*c.tile->GetComponent<engine::BoxCollider>());
        EXPECT_NEAR(c.alongZ ? land.Depth() : land.Width(), c.length, EPS)
            << "tiles are laid end to end";
        // The road edges are lined with invisible deadly kerbs, or left open.
        const std::vector<GameObject*> kerbs = Tagged(c.tile, "House");
        ASSERT_EQ(kerbs.size(), c.kerbs);
        for (const GameObject* kerb : kerbs) {
            ExpectTrigger(kerb);
            EXPECT_EQ(kerb->GetComponent<engine::MeshRenderer>(), nullptr);
            const content::GroundRect k = Footprint(*kerb->GetComponent<engine::BoxCollider>());
            const bool touches =
                c.alongZ ? (std::abs(k.x1 - land.x0) < EPS || std::abs(k.x0 - land.x1) < EPS)
                         : (std::abs(k.z1 - land.z0) < EPS || std::abs(k.z0 - land.z1) < EPS);
            EXPECT_TRUE(touches) << "a kerb lies right outside a road edge";
        }
    }
    ExpectWall(Scene().upWall.get());
    ExpectWall(Scene().downWall.get());
}

TEST(StreetPiecesTest, CornersHaveTheirChildrenInTheOrderTheStreetCountsThem) {
    const StreetPieces pieces(Scene().tuning);
    const std::vector<std::string> facades = Scene().environments.Default().houseModels;

    auto junction = GameObject::CreateTemplate("HorizontalFirstLand");
    pieces.DressHorizontalFirstLand(junction.get(), facades);
    const Tuning::HorizontalCorner& h = Scene().tuning.horizontalFirstLand;
    EXPECT_EQ(FromLast(junction.get(), 1)->transform()->localPosition(), h.marker);
    EXPECT_EQ(FromLast(junction.get(), 2)->transform()->localPosition(), h.leftAnchor);
    EXPECT_EQ(FromLast(junction.get(), 3)->transform()->localPosition(), h.rightAnchor);
    EXPECT_EQ(FromLast(junction.get(), 4)->transform()->localPosition(), h.rightWall);
    EXPECT_EQ(FromLast(junction.get(), 5)->transform()->localPosition(), h.leftWall);
    ExpectWall(FromLast(junction.get(), 4));
    ExpectWall(FromLast(junction.get(), 5));
    const GameObject* extra = FromLast(junction.get(), 6);
    EXPECT_FALSE(extra->activeSelf()) << "the north spur shows only after an up street";
    ExpectWall(FromLast(extra, 1));
    ExpectWall(FromLast(extra, 2));
    EXPECT_EQ(FromLast(extra, 2)->transform()->localPosition(), h.extraLeftWall);
    EXPECT_EQ(FromLast(extra, 1)->transform()->localPosition(), h.extraRightWall);
    // The corner buildings are deadly and stay: direct children tagged like houses, which no
    // wall stripping reaches.
    EXPECT_GE(Tagged(junction.get(), "House").size(), h.blocks.size() + h.kerbs.size());
    EXPECT_EQ(Tagged(extra, "House").size(), h.extraKerbs.size());

    auto diagonal = GameObject::CreateTemplate("VerticalDiagonalLand");
    pieces.DressVerticalDiagonalLand(diagonal.get(), facades);
    const Tuning::DiagonalCorner& d = Scene().tuning.verticalDiagonalLand;
    EXPECT_EQ(FromLast(diagonal.get(), 1)->transform()->localPosition(), d.marker);
    EXPECT_EQ(FromLast(diagonal.get(), 2)->transform()->localPosition(), d.downAnchor);
    EXPECT_EQ(FromLast(diagonal.get(), 3)->transform()->localPosition(), d.upAnchor);
    EXPECT_EQ(FromLast(diagonal.get(), 4)->transform()->localPosition(), d.rightWall);
    EXPECT_EQ(FromLast(diagonal.get(), 5)->transform()->localPosition(), d.leftWall);
    ExpectWall(FromLast(diagonal.get(), 4));
    ExpectWall(FromLast(diagonal.get(), 5));
    EXPECT_GE(Tagged(diagonal.get(), "House").size(), d.blocks.size() + d.kerbs.size());

    auto start = GameObject::CreateTemplate("VerticalFirstLand");
    pieces.DressVerticalFirstLand(start.get(), facades);
    EXPECT_EQ(FromLast(start.get(), 1)->transform()->localPosition(),
              Scene().tuning.verticalFirstLand.startLine);
    // The start piece is an up-and-down street too: its only deadly parts are the buildings.
    EXPECT_EQ(Tagged(start.get(), "House").size(),
              Scene().tuning.verticalFirstLand.startBuildings.size());
}

// The street builder places pieces with the street table's offsets; the pieces' geometry has to
// make those offsets join road to road and line the roads with houses.
TEST(StreetPiecesTest, PiecesJoinWhereTheBuildersOffsetsPutThem) {
    const Tuning& t = Scene().tuning;
    const StreetTable& s = t.street.table;
    const content::GroundRect vt = t.verticalLand.rect;
    const content::GroundRect ht = t.horizontalLand.rect;

    // Vertical walls: the first pair sits one step below the start piece, like the first tile,
    // and the right wall is always the left one + the pair offset.
    const Vector3 tile = t.verticalFirstLand.position + Vector3(0, 0, -t.street.yLandSize);
    const Vector3 left = t.verticalFirstLand.position + t.verticalFirstLand.leftWall +
                         Vector3(0, 0, -t.street.yLandSize);
    const Vector3 right = left + s.pairs.rightWall;
    EXPECT_NEAR((t.verticalFirstLand.position + t.verticalFirstLand.rightWall).x, right.x, EPS);
    EXPECT_NEAR(left.x + t.verticalLeftWall.anchor.x, tile.x + vt.x0, EPS)
        << "left facades on the left edge";
    EXPECT_NEAR(right.x + t.verticalRightWall.anchor.x, tile.x + vt.x1, EPS)
        << "right facades on the right edge";
    // The spawning lane stops 2 short of either edge.
    EXPECT_NEAR(left.x + t.verticalLeftWall.zombiePoint.x, tile.x + vt.x0 + 2, EPS);
    EXPECT_NEAR(right.x + t.verticalRightWall.zombiePoint.x, tile.x + vt.x1 - 2, EPS);

    // Horizontal walls after a right turn: up from [n-3], down from up, the first tile from the
    // corner; the down row's "+21" puts it on the up row's four slots.
    const Vector3 corner{0.0f};
    const Vector3 up = corner + t.horizontalFirstLand.rightAnchor + s.toRight.upWall;
    const Vector3 down = up + s.pairs.downWall;
    const Vector3 htile = corner + s.toRight.land;
    EXPECT_NEAR(up.z + t.upWall.anchor.z, htile.z + ht.z1, EPS) << "up facades on the top edge";
    EXPECT_NEAR(down.z + t.downWall.anchor.z, htile.z + ht.z0, EPS)
        << "down facades on the bottom edge";
    EXPECT_NEAR(up.x + t.upWall.anchor.x, down.x + t.downWall.anchor.x, EPS);
    const float centre = htile.z + (ht.z0 + ht.z1) / 2;
    EXPECT_NEAR(up.z + t.upWall.zombiePoint.z - 7, centre + 12, EPS);
    EXPECT_NEAR(down.z + t.downWall.zombiePoint.z + 2, centre - 12, EPS);
    EXPECT_NEAR(htile.x + ht.x0, corner.x + t.horizontalFirstLand.junction.x1, EPS)
        << "the first horizontal tile starts where the junction ends";

    // Closing streets: each corner goes past the next tile's place by the table's offset.
    const float nextDown = tile.z - t.street.yLandSize;
    EXPECT_NEAR(nextDown + s.downEnd.cornerZ + t.horizontalFirstLand.junction.z1, tile.z + vt.z0,
                EPS);
    const float nextUp = tile.z + t.street.yLandSize;
    EXPECT_NEAR(nextUp + s.upEnd.cornerZ + t.horizontalFirstLand.southSpur.z0, tile.z + vt.z1, EPS);
    const Vector3 diagonal = htile + Vector3(t.street.xLandSize, 0, 0) + s.rightEnd.corner;
    EXPECT_NEAR(diagonal.x + t.verticalDiagonalLand.band.x0, htile.x + ht.x1, EPS);
    EXPECT_NEAR(diagonal.z + t.verticalDiagonalLand.band.z0, htile.z + ht.z0, EPS);
    EXPECT_NEAR(diagonal.z + t.verticalDiagonalLand.band.z1, htile.z + ht.z1, EPS);

    // Four houses 7 apart fill the lower 28 of a vertical segment and stay inside a horizontal one.
    const float span = (t.street.houseNumberInOneWall - 1) * t.street.houseDistance;
    const float half = t.houses.lotWidth / 2;
    for (const Tuning::Wall* w : {&t.verticalLeftWall, &t.verticalRightWall}) {
        EXPECT_NEAR(w->anchor.z - span - half, w->segment.x, EPS);
        EXPECT_NEAR(w->anchor.z + half, w->segment.x + 28.0f, EPS);
    }
    EXPECT_GE(t.upWall.anchor.x - half, t.upWall.segment.x);
    EXPECT_LE(t.upWall.anchor.x + span + half, t.upWall.segment.y);
    EXPECT_GE(t.downWall.anchor.x - half, t.downWall.segment.x);
    EXPECT_LE(t.downWall.anchor.x + span + half, t.downWall.segment.y);
    // A corner wall dressed for a left street needs its anchor at x <= 0 and 0 <= z <= 7.
    for (const Tuning::Wall* w : {&t.verticalLeftWall, &t.verticalRightWall}) {
        EXPECT_LE(w->anchor.x, 0.0f);
        EXPECT_GE(w->anchor.z, 0.0f);
        EXPECT_LE(w->anchor.z, 7.0f);
    }
}

}  // namespace
