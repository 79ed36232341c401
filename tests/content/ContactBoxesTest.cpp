// The contact boxes of the figures and wrecks: never larger than what is drawn, so that nothing
// kills the runner that does not visibly touch it.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <string>

#include "content/ActorTemplates.h"
#include "content/AssetPaths.h"
#include "content/CharacterCatalog.h"
#include "content/PlayerRig.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace {

using content::ModelExtents;

// Allowance for float rounding: corners that should lie exactly on an edge may come out a hair
// beyond it. It must stay well below the 1% growth tried below, which moves a corner of the car's
// box by several thousandths.
constexpr float SLACK = 1e-4f;

// Whether the point (x, z) lies inside `box` turned by `degrees` about its middle.
bool InsideTurned(const ModelExtents::Box& box, float degrees, float x, float z) {
    const float a = glm::radians(degrees);
    // The turn is about the box's own middle, so the offset is taken from there and not from the
    // origin.
    const float cx = (box.min.x + box.max.x) * 0.5f;
    const float cz = (box.min.z + box.max.z) * 0.5f;
    const float dx = x - cx;
    const float dz = z - cz;
    // The offset is projected on the turned box's own axes, which reduces the question to an
    // unturned box. At 90 degrees an offset of (0, 1) gives u = 1 and v = 0, so a step along z is
    // measured against the half width in x.
    const float u = dx * std::cos(a) + dz * std::sin(a);
    const float v = -dx * std::sin(a) + dz * std::cos(a);
    return std::fabs(u) <= (box.max.x - box.min.x) * 0.5f + SLACK &&
           std::fabs(v) <= (box.max.z - box.min.z) * 0.5f + SLACK;
}

TEST(ContactBoxesTest, TheBoxInsideATurnedBoxStaysInsideItTouchesItAndKeepsItsShape) {
    // The middle lies at z = -0.05, off the pivot, so turning about the origin instead of the
    // middle would give another result.
    const ModelExtents::Box car{{-0.95f, 0.0f, -2.0f}, {0.95f, 1.3f, 1.9f}};
    for (const float degrees : {0.0f, 7.0f, -12.0f, 25.0f, 90.0f}) {
        SCOPED_TRACE(degrees);
        const ModelExtents::Box in = ModelExtents::InsideYawed(car, degrees);
        bool touches = false;
        // Both shapes are convex, so four corners inside mean that the whole inner box is inside.
        for (const float x : {in.min.x, in.max.x}) {
            for (const float z : {in.min.z, in.max.z}) {
                EXPECT_TRUE(InsideTurned(car, degrees, x, z)) << x << ", " << z;
                // The largest such box: a little bigger and a corner leaves the turned box.
                const float cx = (in.min.x + in.max.x) * 0.5f;
                const float cz = (in.min.z + in.max.z) * 0.5f;
                // The corner is pushed out by 1% from the inner box's middle. One corner that
                // leaves is enough to show the box could not grow, hence the |= over all four.
                touches |=
                    !InsideTurned(car, degrees, cx + (x - cx) * 1.01f, cz + (z - cz) * 1.01f);
            }
        }
        EXPECT_TRUE(touches);
        // Width to depth stays 1.9 / 3.9, about 0.49, at each angle.
        EXPECT_NEAR((in.max.x - in.min.x) / (in.max.z - in.min.z),
                    (car.max.x - car.min.x) / (car.max.z - car.min.z), 1e-4f);
        // A turn about the vertical axis leaves heights alone, so these are compared exactly.
        EXPECT_EQ(in.min.y, car.min.y);
        EXPECT_EQ(in.max.y, car.max.y);
    }
    // Without a turn the largest box inside is the box itself.
    const ModelExtents::Box square = ModelExtents::InsideYawed(car, 0.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(square.min[i], car.min[i], 1e-6f);
        EXPECT_NEAR(square.max[i], car.max[i], 1e-6f);
    }
}

class ShippedModelsTest : public ::testing::Test {
  protected:
    // Members are initialised in the order declared: extents needs models, and actors needs both
    // tuning and extents.
    const std::filesystem::path models = content::AssetPaths::Dir() / "models";
    content::Tuning tuning = content::Tuning::Load(content::Tuning::DefaultFile());
    ModelExtents extents{models};
    content::ActorTemplates actors{tuning, extents};

    // The fallback is inside out, min 1 and max -1, so a model that could not be read shows as min
    // > max and cannot pass for a real box.
    ModelExtents::Box Drawn(const std::string& model) {
        const ModelExtents::Box none{glm::vec3{1.0f}, glm::vec3{-1.0f}};
        return extents.Of(model, none);
    }
    // Gives file names without folder or extension, in no particular order. An empty result is a
    // failure, since the callers' loops would otherwise pass without checking anything.
    std::vector<std::string> ModelsStartingWith(const std::string& prefix) const {
        std::vector<std::string> names;
        for (const auto& file : std::filesystem::directory_iterator(models)) {
            const std::string stem = file.path().stem().string();
            if (stem.rfind(prefix, 0) == 0) names.push_back(stem);
        }
        EXPECT_FALSE(names.empty()) << prefix;
        return names;
    }
};

TEST_F(ShippedModelsTest, EveryCharacterIsDrawnAroundTheFiguresContactBox) {
    // The figure's x is the model's depth and its z the model's width (a quarter turn).
    const glm::vec3 half = content::FIGURE_BOX_SIZE * 0.5f;
    const glm::vec3 c = content::FIGURE_BOX_CENTER;
    for (const auto& entry :
         content::CharacterCatalog::Load(content::AssetPaths::Dir()).characters) {
        SCOPED_TRACE(entry.model);
        const ModelExtents::Box drawn = Drawn(entry.model);
        // Stops the test here, as comparisons against the inside-out fallback would mean nothing.
        ASSERT_LE(drawn.min.x, drawn.max.x) << "no model";
        EXPECT_LE(drawn.min.x, c.z - half.z);
        EXPECT_GE(drawn.max.x, c.z + half.z);
        EXPECT_LE(drawn.min.z, c.x - half.x);
        EXPECT_GE(drawn.max.z, c.x + half.x);
        EXPECT_LE(drawn.min.y, c.y - half.y);
        EXPECT_GE(drawn.max.y, c.y + half.y);
    }
}

TEST_F(ShippedModelsTest, AZombieBitesAndAWreckStopsOnlyInsideWhatIsDrawn) {
    for (const std::string& model : ModelsStartingWith("zombie_")) {
        SCOPED_TRACE(model);
        const auto zombie = actors.MakeZombie(model);
        // The contact box is looked up on the zombie's last child, so a child added after it
        // breaks this.
        const auto* box = zombie->children().back()->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        const ModelExtents::Box drawn = Drawn(model);
        EXPECT_TRUE(glm::all(glm::lessThanEqual(drawn.min, box->center - box->size * 0.5f)));
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(drawn.max, box->center + box->size * 0.5f)));
        // Strictly narrower: a box as wide as the whole model would still pass the two checks
        // above.
        EXPECT_LT(box->size.x, drawn.max.x - drawn.min.x) << "the hands do not bite";
    }
    for (const std::string& model : ModelsStartingWith("wreck_")) {
        SCOPED_TRACE(model);
        // The skew of the wreck's place in its environment's list (wreck_<env>_<n>).
        const size_t index = static_cast<size_t>(model.back() - '1');
        // The index comes from the last character: "wreck_suburb_1" gives '1' - '1' = 0. Names
        // therefore have to end in a single digit from 1 to 9.
        const auto wreck =
            actors.MakeWreck(model, actors.WreckWord(index), actors.WreckSkew(index));
        const auto* box = wreck->GetComponent<engine::BoxCollider>();
        const auto* mesh = wreck->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(mesh, nullptr);
        const ModelExtents::Box drawn = Drawn(model);
        // Each corner of the box, carried back into the model's own frame, lies on the model.
        const glm::mat4 toModel = glm::inverse(mesh->modelOffset);
        for (const float sx : {-0.5f, 0.5f}) {
            for (const float sz : {-0.5f, 0.5f}) {
                // The factor 0 keeps the points at the box's middle height; only x and z are
                // compared below.
                const glm::vec3 corner = box->center + box->size * glm::vec3(sx, 0.0f, sz);
                // The 1 in the fourth place makes the matrix's translation count as well as its
                // rotation.
                const glm::vec3 p = glm::vec3(toModel * glm::vec4(corner, 1.0f));
                EXPECT_GE(p.x, drawn.min.x - SLACK);
                EXPECT_LE(p.x, drawn.max.x + SLACK);
                EXPECT_GE(p.z, drawn.min.z - SLACK);
                EXPECT_LE(p.z, drawn.max.z + SLACK);
            }
        }
    }
}

}  // namespace
