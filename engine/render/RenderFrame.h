// What one frame shows, without any graphics API: cameras, mesh instances, light and the UI draw
// list.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class ModelLibrary;
class MaterialTable;

using ModelId = std::int32_t;
inline constexpr ModelId NO_MODEL = -1;
using MaterialId = std::int32_t;
inline constexpr MaterialId NO_MATERIAL = -1;
using TextureId = std::uint32_t;
inline constexpr TextureId NO_TEXTURE = 0;
using RenderTargetId = std::int32_t;
inline constexpr RenderTargetId SCREEN_TARGET = -1;

// What a camera does with its viewport before it draws.
enum class ClearMode : std::uint8_t {
    SkyGradient,  // sky top colour at the top row, bottom colour at the bottom row
    SolidColor,   // backgroundColor
    DepthOnly,    // keeps what earlier cameras drew; draws on top of it
    Nothing,      // keeps colour and depth
};

// Normalized to the target: (0, 0) is the bottom left, (1, 1) the top right.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

// Linear fog over the distance from the camera.
struct FogSettings {
    bool enabled = false;
    glm::vec4 color{0.8f, 0.85f, 0.9f, 1.0f};
    float start = 60.0f;
    float end = 200.0f;
};

// The world is left-handed (x right, y up, z forward); a camera looks along its local +z.
struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;                       // cameras draw from low to high depth
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // bit n set: the camera draws layer n
    ClearMode clearMode = ClearMode::SkyGradient;
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 skyTopColor{0.42f, 0.62f, 0.88f, 1.0f};
    glm::vec4 skyBottomColor{0.86f, 0.9f, 0.95f, 1.0f};
    // When set, this material's "_Color" (top) and "_Color2" (bottom) win over the two colours
    // above, so recolouring the shared sky material recolours every camera that uses it.
    MaterialId skyMaterial = NO_MATERIAL;
    ViewportRect viewport;
    RenderTargetId target = SCREEN_TARGET;
    FogSettings fog;
    bool blur = false;
};

inline constexpr int MAX_POSED_PARTS = 8;

// A procedural pose of one model part: rotation about the part's pivot, then an offset.
struct PartPose {
    std::int16_t part = -1;  // index into the model's parts; -1 is unused
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 offset{0.0f};
};

// The poses an object's mesh holds between frames: held in place, so posing a walker every
// frame never touches the heap, and at most MAX_POSED_PARTS of them (more are dropped, as a frame's
// instance drops them).
class PartPoseList {
  public:
    const PartPose* begin() const { return _poses.data(); }
    const PartPose* end() const { return _poses.data() + _count; }
    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    void clear() { _count = 0; }
    void push_back(const PartPose& pose) {
        if (_count < _poses.size()) _poses[_count++] = pose;
    }

  private:
    std::array<PartPose, MAX_POSED_PARTS> _poses{};
    size_t _count = 0;
};

struct MeshInstance {
    ModelId model = NO_MODEL;
    glm::mat4 world{1.0f};  // model to world, in the left-handed world's coordinates
    std::uint8_t layer = 0;
    glm::vec4 tint{1.0f};  // multiplies every box of this instance
    // A shared material whose "_Color" multiplies every box of this instance.
    MaterialId material = NO_MATERIAL;
    bool castShadow = true;
    std::uint8_t poseCount = 0;
    std::array<PartPose, MAX_POSED_PARTS> poses{};

    void SetPose(int part, const glm::quat& rotation, const glm::vec3& offset = glm::vec3(0.0f)) {
        if (part < 0) return;
        for (int i = 0; i < poseCount; ++i) {
            if (poses[static_cast<size_t>(i)].part == part) {
                poses[static_cast<size_t>(i)].rotation = rotation;
                poses[static_cast<size_t>(i)].offset = offset;
                return;
            }
        }
        if (poseCount >= MAX_POSED_PARTS) return;
        poses[poseCount++] = PartPose{static_cast<std::int16_t>(part), rotation, offset};
    }
};

// Sun and ambient light shared by every camera of the frame.
struct LightSettings {
    glm::vec3 directionToSun{-0.45f, 1.0f, 0.35f};  // need not be normalized
    glm::vec3 sunColor{0.55f, 0.55f, 0.52f};
    glm::vec3 ambientColor{0.5f, 0.5f, 0.53f};
    float shadowStrength = 0.38f;  // darkness of the blob shadows, 0 turns them off
};

// UI rectangles are in screen pixels with y from the top.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVerticalAlign : std::uint8_t { Top, Middle, Bottom };

struct UiQuad {
    UiRect rect;
    glm::vec4 color{1.0f};
    TextureId texture = NO_TEXTURE;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1; v0 is the picture's top row
    float cornerRadius = 0.0f;             // pixels
    // Pixels; above 0 only a band this wide inside the rounded edge is drawn (a ring).
    float outline = 0.0f;
    bool clipped = false;
    UiRect clip;
};

struct UiText {
    std::string text;        // UTF-8; '\n' breaks lines
    float fontSize = 24.0f;  // pixels
    bool bold = false;
    glm::vec4 color{1.0f};
    UiRect rect;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = false;  // break lines at the rect's width
    bool clipped = false;
    UiRect clip;
};

using UiItem = std::variant<UiQuad, UiText>;

// Drawn in order, after every camera, over the whole screen.
struct UiDrawList {
    std::vector<UiItem> items;

    UiQuad& AddQuad(const UiRect& rect, const glm::vec4& color) {
        UiQuad quad;
        quad.rect = rect;
        quad.color = color;
        return std::get<UiQuad>(items.emplace_back(quad));
    }
    UiText& AddText(std::string_view text, const UiRect& rect, float fontSize,
                    const glm::vec4& color, TextAlign align = TextAlign::Left) {
        UiText run;
        // The texts of the last frame lend their memory to this one's.
        if (!spareTexts.empty()) {
            run.text = std::move(spareTexts.back());
            spareTexts.pop_back();
        }
        run.text.assign(text.data(), text.size());
        run.rect = rect;
        run.fontSize = fontSize;
        run.color = color;
        run.align = align;
        return std::get<UiText>(items.emplace_back(std::move(run)));
    }
    void Clear() {
        for (UiItem& item : items) {
            if (auto* run = std::get_if<UiText>(&item)) spareTexts.push_back(std::move(run->text));
        }
        items.clear();
    }
    // A copy of `other` in this list's own room: texts are copied into the strings of this list's
    // last texts, so copying a steady screen every frame allocates nothing.
    void CopyFrom(const UiDrawList& other) {
        Clear();
        if (items.capacity() < other.items.capacity()) items.reserve(other.items.capacity());
        for (const UiItem& item : other.items) {
            if (const auto* quad = std::get_if<UiQuad>(&item)) {
                items.emplace_back(*quad);
                continue;
            }
            // The struct's assignment copies the text into the room of the spare string.
            AddText({}, {}, 0.0f, {}) = std::get<UiText>(item);
        }
    }

    std::vector<std::string> spareTexts;
};

struct RenderFrame {
    const ModelLibrary* models = nullptr;
    const MaterialTable* materials = nullptr;
    std::vector<CameraView> cameras;
    std::vector<MeshInstance> instances;
    LightSettings light;
    // Blob shadows lie on this height; an object high above it casts a fainter one.
    float groundHeight = 0.0f;
    // The screen's colour where no camera draws (bars beside a pillarboxed view).
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    UiDrawList ui;

    void Clear() {
        cameras.clear();
        instances.clear();
        ui.Clear();
    }
};

// Counts of the last rendered frame; the draw calls are the figure to keep small.
struct RenderStats {
    int drawCalls = 0;
    int cameras = 0;
    int instancesDrawn = 0;
    int instancesCulled = 0;
    int boxesDrawn = 0;
    int shadowsDrawn = 0;
    int uiItems = 0;
    int textsRasterized = 0;  // strings rendered anew this frame; cached ones are not counted
};

// The largest viewport of the given aspect (width / height) centred in a target of w x h
// pixels: a wide window shows a tall view between bars, a tall window between bands.
inline ViewportRect FitAspect(int targetWidth, int targetHeight, float aspect) {
    if (targetWidth <= 0 || targetHeight <= 0 || aspect <= 0.0f) return {};
    const float targetAspect = static_cast<float>(targetWidth) / static_cast<float>(targetHeight);
    if (targetAspect > aspect) {
        const float w = aspect / targetAspect;
        return {(1.0f - w) * 0.5f, 0.0f, w, 1.0f};
    }
    const float h = targetAspect / aspect;
    return {0.0f, (1.0f - h) * 0.5f, 1.0f, h};
}

}  // namespace engine
