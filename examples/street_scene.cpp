// A known street under the game's camera, laid out with the game's own numbers.
#include "examples/street_scene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/files/ProgramDir.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/ModelLibrary.h"

namespace examples {

using namespace engine;

namespace {

using nlohmann::json;

// The value at a dotted key of the tuning file, or null.
const json* At(const json& root, const std::string& key) {
    // Walks one object level per dotted part. For "camera.pitch" (12 characters) the first dot is
    // at 6, giving "camera"; the next search finds none, so min() makes dot 12 and the part
    // "pitch"; from then becomes 13 and the loop ends.
    const json* node = &root;
    size_t from = 0;
    while (node != nullptr && from <= key.size()) {
        const size_t dot = std::min(key.find('.', from), key.size());
        const std::string part = key.substr(from, dot - from);
        // A name the object lacks, or a step into something that is not an object, turns node
        // null, which ends the loop and is what the caller gets. The pointer returned points into
        // root, so it lives only as long as root does.
        const auto it = node->is_object() ? node->find(part) : node->end();
        node = node->is_object() && it != node->end() ? &*it : nullptr;
        from = dot + 1;
    }
    return node;
}

// Reads numbers by key and turns each failure into one warning and a 0, so a single missing value
// does not stop the rest of the layout from being read. It keeps a reference to the parsed root,
// which must outlive it.
class LayoutReader {
  public:
    LayoutReader(const json& root, std::string origin) : _root(root), _origin(std::move(origin)) {}
    // Element `index` of the value at `key` (a number, or an element of an array of numbers).
    float operator()(const std::string& key, int index = -1) {
        const json* j = At(_root, key);
        // An index of -1 means the value itself. Otherwise the value must be an array long enough
        // to hold the index; anything else becomes null and takes the warning path below.
        if (j != nullptr && index >= 0)
            j = j->is_array() && static_cast<size_t>(index) < j->size() ? &(*j)[index] : nullptr;
        if (j == nullptr || !j->is_number()) {
            Debug::LogWarning(fmt::format("STREET: {} has no number at \"{}\"{}", _origin, key,
                                          index >= 0 ? fmt::format("[{}]", index) : ""));
            return 0.0f;
        }
        return j->get<float>();
    }

  private:
    const json& _root;
    std::string _origin;
};

// Unpacks 0xRRGGBB into 0..1 channels with alpha 1: 0x4a4e57 gives 74, 78 and 87 over 255, about
// 0.29, 0.31 and 0.34. Bits above the lowest 24 are ignored.
glm::vec4 Rgb(std::uint32_t hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f,
            static_cast<float>((hex >> 8) & 0xFF) / 255.0f, static_cast<float>(hex & 0xFF) / 255.0f,
            1.0f};
}

// A small fixed generator, so the scene is the same on every machine.
class Lcg {
  public:
    explicit Lcg(std::uint32_t seed) : _state(seed) {}
    float Next() {
        // Unsigned arithmetic wraps modulo 2^32, which the language guarantees, so the sequence
        // does not depend on the platform.
        _state = _state * 1664525u + 1013904223u;
        // The top 24 bits over 2^24 fit a float exactly, so the result is at least 0 and stays
        // below 1. From seed 12345 the state becomes 87628868, shifted down 342300, which gives
        // about 0.0204.
        return static_cast<float>(_state >> 8) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }

  private:
    std::uint32_t _state;
};

// Use the returned reference before adding the next part, since growing the list can move the
// parts already in it.
ModelPart& Part(Model& m, const char* name, glm::vec3 pivot = glm::vec3(0.0f)) {
    m.parts.push_back(ModelPart{name, pivot, {}});
    return m.parts.back();
}

void Box(ModelPart& part, glm::vec3 center, glm::vec3 size, std::uint32_t color,
         const char* material = "") {
    // The material is given by name, with NO_MATERIAL as its index; an empty name means the box
    // has just its colour.
    part.boxes.push_back(ModelBox{center, size, Rgb(color), material, NO_MATERIAL});
}

Model GroundTile(const StreetLayout& l) {
    Model m;
    m.name = "street_ground";
    ModelPart& p = Part(m, "ground");
    // Local frame of a vertical land tile: the road between its edges, grass beyond them.
    const float zc = (l.tileZ0 + l.tileZ1) * 0.5f;
    const float length = l.TileLength();
    // The road's top is at y 0 (centre -0.1, height 0.2). Grass and pavements top out at 0.1, and
    // the pavements lie inside the road's edges, taking 2 units from each side.
    Box(p, {l.RoadCenterX(), -0.1f, zc}, {l.roadX1 - l.roadX0, 0.2f, length}, 0x4a4e57);
    Box(p, {l.roadX0 - 6.0f, -0.05f, zc}, {12.0f, 0.3f, length}, 0x86a85e);
    Box(p, {l.roadX1 + 6.0f, -0.05f, zc}, {12.0f, 0.3f, length}, 0x86a85e);
    Box(p, {l.roadX0 + 1.0f, 0.0f, zc}, {2.0f, 0.2f, length}, 0xb9b4a8);
    Box(p, {l.roadX1 - 1.0f, 0.0f, zc}, {2.0f, 0.2f, length}, 0xb9b4a8);
    for (int i = 0; i < 4; ++i) {
        // The dashes span y 0 to 0.02, just proud of the road, so the two surfaces do not share a
        // plane and flicker. They are 10 apart, counted back from the tile's far end.
        Box(p, {l.RoadCenterX(), 0.01f, l.tileZ1 - 5.0f - 10.0f * static_cast<float>(i)},
            {0.4f, 0.02f, 4.0f}, 0xe8e2c8);
    }
    return m;
}

Model House(const char* name, float width, float height, float depth, std::uint32_t wall,
            std::uint32_t roof) {
    Model m;
    m.name = name;
    ModelPart& p = Part(m, "body");
    // Facade on z = 0, body behind it, facing +z.
    Box(p, {0.0f, height * 0.5f, -depth * 0.5f}, {width, height, depth}, wall);
    // The lower slab rests on the walls and overhangs them by 0.25 all round; the smaller slab
    // starts where it ends, at height + 0.5. The chimney starts at height + 0.7, inside the upper
    // slab, so no gap shows.
    Box(p, {0.0f, height + 0.25f, -depth * 0.5f}, {width + 0.5f, 0.5f, depth + 0.5f}, roof);
    Box(p, {0.0f, height + 0.8f, -depth * 0.5f}, {width * 0.6f, 0.6f, depth * 0.7f}, roof);
    Box(p, {width * 0.3f, height + 1.3f, -depth * 0.7f}, {0.7f, 1.2f, 0.7f}, 0x8a4b3a);
    // Door and windows are centred slightly in front of z 0 and reach back through it, so they
    // stand out from the facade instead of lying in its plane.
    Box(p, {0.0f, 1.0f, 0.05f}, {1.1f, 2.0f, 0.2f}, 0x6b4a32);
    for (float x : {-width * 0.3f, width * 0.3f}) {
        Box(p, {x, height * 0.6f, 0.05f}, {1.2f, 1.0f, 0.15f}, 0xcfe6f0);
    }
    Box(p, {0.0f, 0.1f, 0.6f}, {width * 0.4f, 0.2f, 1.2f}, 0xa7a196);
    return m;
}

// Boxes are placed in the model's space, not relative to their part's pivot. Each limb's pivot is
// at its top end: a leg box spans y 0 to 0.75 and turns about 0.75, so it swings from the hip.
// BuildStreetScene finds the limbs by these part names, so rename them in both places.
Model Figure(const char* name, std::uint32_t shirt, std::uint32_t trousers,
             const char* skinMaterial) {
    Model m;
    m.name = name;
    Box(Part(m, "body"), {0.0f, 1.15f, 0.0f}, {0.7f, 0.8f, 0.4f}, shirt);
    ModelPart& head = Part(m, "head", {0.0f, 1.55f, 0.0f});
    Box(head, {0.0f, 1.8f, 0.0f}, {0.5f, 0.5f, 0.5f}, 0xffffff, skinMaterial);
    Box(head, {0.0f, 1.85f, 0.26f}, {0.36f, 0.08f, 0.04f}, 0x202020);
    Box(Part(m, "arm_l", {-0.45f, 1.5f, 0.0f}), {-0.45f, 1.15f, 0.0f}, {0.2f, 0.7f, 0.2f}, 0xffffff,
        skinMaterial);
    Box(Part(m, "arm_r", {0.45f, 1.5f, 0.0f}), {0.45f, 1.15f, 0.0f}, {0.2f, 0.7f, 0.2f}, 0xffffff,
        skinMaterial);
    Box(Part(m, "leg_l", {-0.18f, 0.75f, 0.0f}), {-0.18f, 0.375f, 0.0f}, {0.26f, 0.75f, 0.3f},
        trousers);
    Box(Part(m, "leg_r", {0.18f, 0.75f, 0.0f}), {0.18f, 0.375f, 0.0f}, {0.26f, 0.75f, 0.3f},
        trousers);
    return m;
}

Model Car() {
    Model m;
    m.name = "street_car";
    ModelPart& body = Part(m, "body");
    Box(body, {0.0f, 0.8f, 0.0f}, {1.9f, 0.8f, 4.0f}, 0xffffff, "street_car_paint");
    Box(body, {0.0f, 1.5f, -0.3f}, {1.7f, 0.6f, 2.0f}, 0xbfd9e6);
    Box(body, {0.0f, 1.82f, -0.3f}, {1.75f, 0.06f, 2.05f}, 0xffffff, "street_car_paint");
    Box(body, {-0.6f, 0.85f, 2.01f}, {0.4f, 0.2f, 0.04f}, 0xfff3b0);
    Box(body, {0.6f, 0.85f, 2.01f}, {0.4f, 0.2f, 0.04f}, 0xfff3b0);
    const char* wheels[4] = {"wheel_fl", "wheel_fr", "wheel_rl", "wheel_rr"};
    for (int i = 0; i < 4; ++i) {
        // The index picks the corner: even is -x, odd is +x, and the first two are at the +z end,
        // where the headlights are. The pivot is also the box's centre, so a wheel would turn in
        // place, and its 0.8 height puts it on the ground.
        const glm::vec3 c{i % 2 == 0 ? -0.95f : 0.95f, 0.4f, i < 2 ? 1.3f : -1.3f};
        Box(Part(m, wheels[i], c), c, {0.3f, 0.8f, 0.8f}, 0x222222);
    }
    return m;
}

Model Coin() {
    Model m;
    m.name = "street_coin";
    ModelPart& p = Part(m, "coin");
    Box(p, {0.0f, 0.8f, 0.0f}, {0.8f, 0.8f, 0.15f}, 0xf2c230);
    // Thicker than the outer box (0.2 against 0.15), so the lighter centre shows on both faces.
    Box(p, {0.0f, 0.8f, 0.0f}, {0.4f, 0.4f, 0.2f}, 0xffe27a);
    return m;
}

// Looks up by name alone: a model already in the library is kept and the one passed in is dropped,
// so its geometry stays that of the first call.
ModelId Ensure(ModelLibrary& lib, Model model) {
    const ModelId id = lib.Find(model.name);
    return id != NO_MODEL ? id : lib.Add(std::move(model));
}

glm::mat4 Place(glm::vec3 position, float yawDegrees, float scale = 1.0f) {
    // The matrix is translate * rotate * scale, so a point is scaled, then turned about the
    // model's own origin, then moved. A yaw of 90 turns +z to +x.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    return glm::scale(m, glm::vec3(scale));
}

}  // namespace

StreetLayout ReadStreetLayout(const std::filesystem::path& tuningFile) {
    StreetLayout l;
    std::ifstream in(tuningFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // check below catches syntax errors and an empty file as well as a file that did not open.
    const json root = json::parse(text.str(), nullptr, false, /*ignore_comments=*/true);
    if (!in || !root.is_object()) {
        Debug::LogWarning(fmt::format("STREET: {} cannot be read", tuningFile.string()));
        return l;
    }
    LayoutReader read(root, tuningFile.string());
    l.fieldOfView = read("camera.fieldOfView");
    l.pitch = read("camera.pitch");
    l.height = read("camera.height");
    l.behindPlayer = read("camera.behindStartLine");
    l.roadX0 = read("verticalLand.rect", 0);
    l.roadX1 = read("verticalLand.rect", 1);
    l.tileZ0 = read("verticalLand.rect", 2);
    l.tileZ1 = read("verticalLand.rect", 3);
    // The first wall pair stands on the first tile, one step below the start piece; its first
    // house at the wall's anchor.
    l.firstHouseZ = read("verticalFirstLand.leftWall", 2) + read("street.yLandSize") +
                    read("verticalLeftWall.anchor", 2);
    l.houseDistance = read("street.houseDistance");
    return l;
}

std::filesystem::path StreetTuningFile() {
    return ProgramDir() / "assets" / "tuning.json";
}

// The camera follows the player along z only; its x stays on the road's centre line.
CameraView StreetCamera(const StreetLayout& layout, float playerZ) {
    CameraView camera;
    camera.position = {layout.RoadCenterX(), layout.height, playerZ - layout.behindPlayer};
    camera.rotation = glm::angleAxis(glm::radians(layout.pitch), glm::vec3(1.0f, 0.0f, 0.0f));
    camera.fieldOfView = layout.fieldOfView;
    camera.nearClip = 1.0f;
    camera.farClip = 300.0f;
    camera.skyTopColor = Rgb(0x6fa8dc);
    camera.skyBottomColor = Rgb(0xd9e8f2);
    camera.fog.enabled = true;
    // The same colour as the bottom of the sky, so distant things fade into the horizon. The fog
    // ends at 140, well before the far plane at 300, so geometry is hidden before it is clipped.
    camera.fog.color = Rgb(0xd9e8f2);
    camera.fog.start = 70.0f;
    camera.fog.end = 140.0f;
    return camera;
}

void BuildStreetScene(RenderFrame& frame, ModelLibrary& models, MaterialTable& materials,
                      const StreetSceneOptions& options) {
    const StreetLayout& layout = options.layout;
    const ModelId ground = Ensure(models, GroundTile(layout));
    const ModelId houses[4] = {
        Ensure(models, House("street_house_large", 6.5f, 4.0f, 7.5f, 0xe3c9a0, 0xa5503c)),
        Ensure(models, House("street_house_medium", 5.5f, 3.2f, 6.0f, 0xb8d4c8, 0x55606e)),
        Ensure(models, House("street_house_small", 4.5f, 2.6f, 5.0f, 0xf0e6d2, 0x7a5a8c)),
        Ensure(models, House("street_house_tall", 5.0f, 8.0f, 6.0f, 0xc9b8d8, 0x3d4a5c)),
    };
    const ModelId walker =
        Ensure(models, Figure("street_walker", 0x5d6b3a, 0x3e3a4a, "street_walker_skin"));
    const ModelId player =
        Ensure(models, Figure("street_player", 0xd9483b, 0x2f4a7a, "street_player_skin"));
    const ModelId car = Ensure(models, Car());
    const ModelId coin = Ensure(models, Coin());
    // These colours are set on every call, so a change made to them since an earlier call is
    // overwritten.
    materials.SetColor(materials.Add("street_walker_skin"), MaterialTable::COLOR, Rgb(0x8fbf6a));
    materials.SetColor(materials.Add("street_player_skin"), MaterialTable::COLOR, Rgb(0xf0c8a0));
    materials.SetColor(materials.Add("street_car_paint"), MaterialTable::COLOR, Rgb(0x3b7dd8));

    // The frame keeps plain pointers, so the library and the table must outlive its use. The
    // camera and instances are appended to what the frame already holds.
    frame.models = &models;
    frame.materials = &materials;
    frame.cameras.push_back(StreetCamera(layout, options.playerZ));
    frame.cameras.back().fog.enabled = options.fog;
    frame.light.shadowStrength = options.shadows ? frame.light.shadowStrength : 0.0f;

    // One generator feeds walkers, then cars, then coins, so changing how many there are, or
    // adding a draw, shifts everything placed afterwards.
    Lcg random(12345u);
    const float z0 = options.playerZ;
    const float tileLength = layout.TileLength();
    // Puts the first tile's far end half the street's length ahead of the player. With a tile from
    // -20 to 20, four tiles and the player at 0, this is 4 * 40 / 2 - 20 = 60; the pivots are then
    // 60, 20, -20 and -60, covering 80 to -80.
    const float firstTile =
        z0 + tileLength * (static_cast<float>(options.tiles) * 0.5f) - layout.tileZ1;
    const float cx = layout.RoadCenterX();
    for (int t = 0; t < options.tiles; ++t) {
        const float tileZ = firstTile - tileLength * static_cast<float>(t);
        MeshInstance tile;
        tile.model = ground;
        tile.world = Place({0.0f, 0.0f, tileZ}, 0.0f);
        frame.instances.push_back(tile);
        // Four houses a side, facades on the road edges facing the road.
        for (int h = 0; h < 4; ++h) {
            // Houses run back towards -z from the tile's first house, spaced by houseDistance.
            const float z =
                tileZ + layout.firstHouseZ - layout.houseDistance * static_cast<float>(h);
            MeshInstance left;
            left.model = houses[(t * 4 + h) % 4];
            left.world = Place({layout.roadX0, 0.0f, z}, 90.0f);
            frame.instances.push_back(left);
            MeshInstance right;
            // The offset of 2 keeps equal houses from facing each other: large stands opposite
            // small, medium opposite tall. Yaws of 90 and 270 turn the facades to +x and -x.
            right.model = houses[(t * 4 + h + 2) % 4];
            right.world = Place({layout.roadX1, 0.0f, z}, 270.0f);
            frame.instances.push_back(right);
        }
    }

    const float span = tileLength * static_cast<float>(options.tiles);
    // Part indices belong to the model, so one lookup serves every walker.
    const int legL = models.Get(walker).FindPart("leg_l");
    const int legR = models.Get(walker).FindPart("leg_r");
    const int armL = models.Get(walker).FindPart("arm_l");
    const int armR = models.Get(walker).FindPart("arm_r");
    for (int i = 0; i < options.walkers; ++i) {
        MeshInstance w;
        w.model = walker;
        // Drawn in its own statement because the order in which function arguments are evaluated
        // is not fixed. Inside the braces below it runs left to right, so x is drawn before z and
        // the scene stays repeatable.
        const float yaw = random.Range(0.0f, 360.0f);
        w.world = Place({random.Range(cx - 9.5f, cx + 9.5f), 0.0f,
                         z0 + random.Range(-span * 0.5f, span * 0.5f)},
                        yaw);
        const float swing = random.Range(-35.0f, 35.0f);
        const glm::vec3 x{1.0f, 0.0f, 0.0f};
        // Legs swing in opposition, and the arms move 0.3 as far about -80 degrees: a swing of 30
        // gives legs at 30 and -30, arms at -71 and -89.
        w.SetPose(legL, glm::angleAxis(glm::radians(swing), x));
        w.SetPose(legR, glm::angleAxis(glm::radians(-swing), x));
        // Arms reach forward, the way these figures walk.
        w.SetPose(armL, glm::angleAxis(glm::radians(-80.0f + swing * 0.3f), x));
        w.SetPose(armR, glm::angleAxis(glm::radians(-80.0f - swing * 0.3f), x));
        frame.instances.push_back(w);
    }
    for (int i = 0; i < options.cars; ++i) {
        MeshInstance c;
        c.model = car;
        const bool leftSide = i % 2 == 0;
        // Cars on the -x side face +z and those on the other side face -z.
        c.world = Place(
            {cx + (leftSide ? -7.5f : 7.5f), 0.0f, z0 + random.Range(-span * 0.5f, span * 0.5f)},
            leftSide ? 0.0f : 180.0f);
        // One car in four is a burnt-out wreck: the same model, darkened.
        if (i % 4 == 3) c.tint = glm::vec4(0.35f, 0.33f, 0.32f, 1.0f);
        frame.instances.push_back(c);
    }
    for (int i = 0; i < options.coins; ++i) {
        MeshInstance c;
        c.model = coin;
        c.world = Place(
            {random.Range(cx - 7.0f, cx + 7.0f), 0.0f, z0 + random.Range(-30.0f, 25.0f)}, 35.0f);
        frame.instances.push_back(c);
    }
    MeshInstance p;
    p.model = player;
    p.world = Place({cx, 0.0f, z0}, 0.0f);
    frame.instances.push_back(p);
}

}  // namespace examples
