// References that Instantiate re-points on its own: into the copy when they pointed into the
// copied tree, left alone otherwise.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;

namespace {

class Marker : public ComponentOf<Marker> {};

// Holds one reference for each case: to the owner itself, to a child's transform and component, to
// something outside the tree, to nothing, and several inside a vector.
class Wiring : public ComponentOf<Wiring> {
  public:
    Ref<GameObject> self;
    Ref<Transform> childTransform;
    Ref<Marker> childMarker;
    Ref<Marker> outsideMarker;
    Ref<GameObject> none;
    std::vector<Ref<GameObject>> row;
    // What the copy's references read when OnCloned runs.
    Marker* seenOnCloned = nullptr;
    // Reads the reference while the hook runs, so a reference re-pointed only after OnCloned would
    // leave the template's marker here.
    void OnCloned(const CloneMap& /*map*/) override { seenOnCloned = childMarker; }
};

class RefTest : public enginetest::EngineTest {};

TEST_F(RefTest, InstantiateRepointsReferencesIntoTheTreeAndLeavesTheRestAlone) {
    auto tmpl = GameObject::CreateTemplate("zombie");
    GameObject* child = tmpl->CreateChild("sensor");
    GameObject* grandChild = child->CreateChild("box");
    auto* marker = child->AddComponent<Marker>();
    GameObject* elsewhere = world().CreateGameObject("elsewhere");
    auto* outside = elsewhere->AddComponent<Marker>();
    auto* w = tmpl->AddComponent<Wiring>();
    w->self = tmpl.get();
    w->childTransform = child->transform();
    w->childMarker = marker;
    w->outsideMarker = outside;
    // Mixes targets inside and outside the tree, in an order unlike the hierarchy's, so each
    // element has to be re-pointed by its own target and not by its place.
    w->row = {Ref<GameObject>(grandChild), Ref<GameObject>(elsewhere), Ref<GameObject>(child)};

    CloneMap map;
    // The caller passes its own map so that the record of copied references can be read after the
    // call.
    GameObject* copy = world().Instantiate(*tmpl, nullptr, map);
    GameObject* childCopy = copy->transform()->GetChild(0)->gameObject();
    auto* wc = copy->GetComponent<Wiring>();
    ASSERT_NE(wc, nullptr);
    EXPECT_EQ(wc->self.get(), copy);
    EXPECT_EQ(wc->childTransform.get(), childCopy->transform());
    EXPECT_EQ(wc->childMarker.get(), childCopy->GetComponent<Marker>());
    EXPECT_EQ(wc->outsideMarker.get(), outside);
    EXPECT_EQ(wc->none.get(), nullptr);
    ASSERT_EQ(wc->row.size(), 3u);
    EXPECT_EQ(wc->row[0].get(), childCopy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(wc->row[1].get(), elsewhere);
    EXPECT_EQ(wc->row[2].get(), childCopy);
    EXPECT_EQ(wc->seenOnCloned, childCopy->GetComponent<Marker>()) << "re-pointed before OnCloned";

    // Re-pointing writes to the copy's references only; the template must still point into itself,
    // or the next copy made from it would be wired to this one.
    EXPECT_EQ(w->self.get(), tmpl.get()) << "the template is untouched";
    EXPECT_EQ(w->childMarker.get(), marker);
    EXPECT_EQ(w->row[0].get(), grandChild);

    // The copy's record names each Ref with its owner, where it points once re-pointed.
    ASSERT_EQ(map.copiedRefs().size(), 8u);
    // Eight is the five single references, the null one included, plus the three in the vector.
    // The first entry is `self`, the first one declared.
    for (const CloneMap::CopiedRef& ref : map.copiedRefs()) EXPECT_EQ(ref.owner, wc);
    EXPECT_EQ(map.copiedRefs()[0].target, copy);
}

TEST_F(RefTest, RefsCopiedOutsideAnInstantiateAreNotRepointedLater) {
    auto tmpl = GameObject::CreateTemplate("t");
    auto* w = tmpl->AddComponent<Wiring>();
    w->self = tmpl.get();
    // A plain copy of a component's field, as game code makes when it passes one around.
    const Ref<GameObject> kept = w->self;
    // `kept` was copied before this call and belongs to no cloned component, so it has to go on
    // naming the template while the copy's own field moves.
    GameObject* copy = world().Instantiate(*tmpl);
    EXPECT_EQ(kept.get(), tmpl.get());
    EXPECT_EQ(copy->GetComponent<Wiring>()->self.get(), copy);
}

TEST_F(RefTest, TemplatesAreListedWhileTheyLive) {
    // Other templates may be alive already, so the counts below are taken relative to this one.
    const size_t before = GameObject::LiveTemplates().size();
    auto a = GameObject::CreateTemplate("a");
    auto b = GameObject::CreateTemplate("b");
    a->CreateChild("part");
    ASSERT_EQ(GameObject::LiveTemplates().size(), before + 2) << "roots only";
    EXPECT_EQ(GameObject::LiveTemplates().back(), b.get());
    // The handle owns its template: dropping it takes the template off the list, and the later one
    // stays last.
    a.reset();
    ASSERT_EQ(GameObject::LiveTemplates().size(), before + 1);
    EXPECT_EQ(GameObject::LiveTemplates().back(), b.get());
    world().Instantiate(*b);
    EXPECT_EQ(GameObject::LiveTemplates().size(), before + 1) << "copies are scene objects";
}

}  // namespace
