// Copies of what the scene "Main" copies point into themselves, never into the original.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/GameManager.h"
#include "tests/game/SceneFixture.h"

namespace {

using engine::CloneMap;
using engine::GameObject;

// Every address a reference into `o`'s tree could hold: objects, transforms and components.
void CollectTree(const GameObject& o, std::unordered_set<const void*>& out) {
    out.insert(&o);
    out.insert(o.transform());
    for (const auto& c : o.components()) out.insert(c.get());
    for (const auto& child : o.children()) CollectTree(*child, out);
}

class TemplateCopyTest : public gametest::SceneTest {
  protected:
    // Copies `original` under a hidden holder (so no copy wakes) and returns how many Refs the
    // copy's components carry, each checked not to point into `original`.
    size_t CopyAndCheck(const GameObject& original) {
        engine::World& world = session->engine().world();
        if (holder == nullptr) {
            holder = world.CreateGameObject("TemplateCopyTest");
            holder->SetActive(false);
        }
        std::unordered_set<const void*> inside;
        CollectTree(original, inside);
        CloneMap map;
        world.Instantiate(original, holder->transform(), map);
        for (const CloneMap::CopiedRef& ref : map.copiedRefs()) {
            EXPECT_FALSE(inside.contains(ref.target))
                << "a " << typeid(*ref.owner).name() << " on a copy of \"" << original.name
                << "\" still points into the original";
        }
        return map.copiedRefs().size();
    }

    GameObject* holder = nullptr;
};

TEST_F(TemplateCopyTest, NoReferenceOfACopyPointsIntoWhatItCopies) {
    const std::vector<const GameObject*> before = GameObject::LiveTemplates();
    StartSession();
    Frames(1);
    std::vector<const GameObject*> made;
    for (const GameObject* t : GameObject::LiveTemplates()) {
        if (std::find(before.begin(), before.end(), t) == before.end()) made.push_back(t);
    }
    // Houses, zombies, wrecks, vehicles and start buildings of every environment, the humans,
    // the street's tiles and walls, the gold piece.
    ASSERT_GT(made.size(), 20u);

    size_t refs = 0;
    std::unordered_set<std::string> names;
    for (const GameObject* t : made) {
        refs += CopyAndCheck(*t);
        names.insert(t->name);
    }
    EXPECT_TRUE(names.contains("Zombie"));
    EXPECT_TRUE(names.contains("Gold"));
    // The zombie's pose and behaviour point at its own animator and body.
    EXPECT_GT(refs, 0u);

    // The first wall segments are scene objects, copied by the street once they have woken.
    GameManager& m = manager();
    for (const GameObject* piece : {m.verticalLeftWall.get(), m.verticalRightWall.get()}) {
        ASSERT_NE(piece, nullptr);
        CopyAndCheck(*piece);
    }
}

}  // namespace
