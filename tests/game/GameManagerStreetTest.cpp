// Laying a corner piece: where it goes, how it is turned, and the houses of its walls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/StreetFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using gametest::StreetTest;

class CornerTest : public StreetTest {
  protected:
    void SetUp() override {
        StreetTest::SetUp();
        Stock(8, 0, 0);
        // The diagonal corner's children as the street reads them from the last: marker,
        // down anchor, up anchor, right wall, left wall.
        const content::Tuning::DiagonalCorner& d = tuning.verticalDiagonalLand;
        diagonal = world().CreateGameObject("VerticalDiagonalLand");
        diagonal->CreateChild("Land");
        AddCornerWall("LeftWall", d.leftWall);
        AddCornerWall("RightWall", d.rightWall);
        diagonal->CreateChild("UpAnchor")->transform()->SetLocalPosition(d.upAnchor);
        diagonal->CreateChild("DownAnchor")->transform()->SetLocalPosition(d.downAnchor);
        diagonal->CreateChild("Marker")->transform()->SetLocalPosition(d.marker);
        diagonal->SetActive(false);
        manager->verticalDiagonalLand = diagonal;
    }

    void AddCornerWall(const std::string& name, Vector3 local) {
        GameObject* wall = diagonal->CreateChild(name);
        wall->transform()->SetLocalPosition(local);
        wall->CreateChild("HouseAnchor")
            ->transform()
            ->SetLocalPosition(tuning.verticalLeftWall.anchor);
        wall->CreateChild("Point")->tag = "Point";
    }

    // Each house of the corner's walls in the corner's own frame: where it stands, where it faces.
    std::vector<Vector3> HousesInCornerFrame() const {
        std::vector<Vector3> out;
        for (int k : {1, 2}) {
            const GameObject* wall = diagonal->transform()->GetChild(k)->gameObject();
            for (GameObject* h : ChildrenTagged(wall, "House")) {
                out.push_back(
                    diagonal->transform()->InverseTransformPoint(h->transform()->position()));
                out.push_back(
                    diagonal->transform()->InverseTransformDirection(h->transform()->forward()));
            }
        }
        return out;
    }

    GameObject* diagonal = nullptr;
};

// A corner turned after its walls were dressed would carry the houses placed for its previous
// turn: mirrored across its own frame, onto the road.
TEST_F(CornerTest, TheDiagonalCornerIsTurnedToItsStreetBeforeItsWallsAreDressed) {
    const struct {
        StreetMode closing;
        float yaw;
    } streets[] = {{StreetMode::STREET_RIGHT, 0.0f}, {StreetMode::STREET_LEFT, 180.0f}};
    for (const auto& street : streets) {
        SCOPED_TRACE(ToString(street.closing));
        std::vector<std::vector<Vector3>> layouts;
        for (float previousYaw : {0.0f, 180.0f}) {
            diagonal->transform()->SetRotation(engine::Euler(0.0f, previousYaw, 0.0f));
            manager->streetMode = street.closing;
            manager->nextLandPosition = {300.0f, 0.0f, -5200.0f};
            manager->ActiveFirstLand(diagonal);

            EXPECT_TRUE(diagonal->activeSelf());
            EXPECT_EQ(diagonal->parent(), manager->gameObject());
            EXPECT_NEAR(
                engine::Distance(diagonal->transform()->position(), manager->nextLandPosition),
                0.0f, 1e-3f);
            const Vector3 forward = diagonal->transform()->forward();
            EXPECT_NEAR(forward.z, street.yaw == 0.0f ? 1.0f : -1.0f, 1e-4f);
            layouts.push_back(HousesInCornerFrame());
            ASSERT_EQ(layouts.back().size(), 16u);
        }
        for (size_t i = 0; i < layouts[0].size(); ++i) {
            EXPECT_NEAR(engine::Distance(layouts[0][i], layouts[1][i]), 0.0f, 1e-3f)
                << "house " << i / 2;
        }
        // Every house stands on its wall's own side: behind the anchor, away from the road.
        for (int k : {1, 2}) {
            const GameObject* wall = diagonal->transform()->GetChild(k)->gameObject();
            for (GameObject* h : ChildrenTagged(wall, "House"))
                EXPECT_LE(h->transform()->localPosition().x, 0.0f);
        }
    }
}

}  // namespace
