// Flattens a frame's mesh instances into per-box matrices and colours for one instanced draw.
#include "engine/render/BoxBatch.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/render/Frustum.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/ModelLibrary.h"

namespace engine {
namespace {

// A shadow reaches past its object's footprint, so objects just off screen still count.
constexpr float CULL_RADIUS_MARGIN = 1.4f;
constexpr float SHADOW_SPREAD = 1.25f;
constexpr float SHADOW_PAD = 0.15f;
// Above this height over the ground the shadow has faded out (a body thrown into the air).
constexpr float SHADOW_FADE_HEIGHT = 3.0f;

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

glm::mat4 PartMatrix(const ModelPart& part, const PartPose& pose) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), part.pivot + pose.offset);
    m *= glm::mat4_cast(pose.rotation);
    return glm::translate(m, -part.pivot);
}

void AppendBox(std::vector<BoxInstance>& out, const glm::mat4& partToWorld, const ModelBox& box,
               const glm::u8vec4& color) {
    // partToWorld * translate(center) * scale(size), without building either matrix.
    const glm::vec4 c0 = partToWorld[0] * box.size.x;
    const glm::vec4 c1 = partToWorld[1] * box.size.y;
    const glm::vec4 c2 = partToWorld[2] * box.size.z;
    const glm::vec4 c3 = partToWorld * glm::vec4(box.center, 1.0f);
    out.push_back(BoxInstance{
        {c0.x, c1.x, c2.x, c3.x}, {c0.y, c1.y, c2.y, c3.y}, {c0.z, c1.z, c2.z, c3.z}, color});
}

const glm::vec4 WHITE{1.0f};

}  // namespace

glm::u8vec4 BoxBatch::BoxColor(const glm::vec4& box, const glm::vec4& boxMaterial,
                               const glm::vec4& instanceMaterial, const glm::vec4& tint) {
    const glm::vec4 c = box * boxMaterial * instanceMaterial * tint;
    return {ToByte(c.x), ToByte(c.y), ToByte(c.z), ToByte(c.w)};
}

void BoxBatch::Build(const RenderFrame& frame, std::uint32_t cullingMask, const Frustum* frustum) {
    _flat.clear();
    _boxes.clear();
    _shadows.clear();
    _drawn = 0;
    _culled = 0;
    if (!frame.models) return;
    static const MaterialTable noMaterials;
    const MaterialTable& materials = frame.materials ? *frame.materials : noMaterials;
    const glm::vec3 sun = glm::normalize(frame.light.directionToSun);
    // Shadows lean away from the sun a little, as a low sun would throw them.
    const glm::vec2 shadowLean = -glm::vec2(sun.x, sun.z) / std::max(sun.y, 0.2f) * 0.15f;

    for (const MeshInstance& inst : frame.instances) {
        if (inst.layer >= 32 || ((cullingMask >> inst.layer) & 1u) == 0) continue;
        if (!frame.models->IsValid(inst.model)) continue;
        const Model& model = frame.models->Get(inst.model);
        if (model.Empty()) continue;

        const glm::mat4& world = inst.world;
        if (frustum) {
            const float scale =
                std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                          glm::length(glm::vec3(world[2]))});
            const glm::vec3 center = glm::vec3(world * glm::vec4(model.BoundsCenter(), 1.0f));
            if (!frustum->IntersectsSphere(center,
                                           model.BoundsRadius() * scale * CULL_RADIUS_MARGIN)) {
                ++_culled;
                continue;
            }
        }
        ++_drawn;

        const glm::vec4& instanceMaterial = materials.MainColor(inst.material);
        for (size_t p = 0; p < model.parts.size(); ++p) {
            const ModelPart& part = model.parts[p];
            glm::mat4 partToWorld = world;
            for (int i = 0; i < inst.poseCount && i < MAX_POSED_PARTS; ++i) {
                const PartPose& pose = inst.poses[static_cast<size_t>(i)];
                if (pose.part == static_cast<int>(p)) {
                    partToWorld = world * PartMatrix(part, pose);
                    break;
                }
            }
            for (const ModelBox& box : part.boxes) {
                if (box.size.x <= 0.0f || box.size.y <= 0.0f || box.size.z <= 0.0f) continue;
                // A box already drawn with the instance's own material takes its colour once.
                const glm::u8vec4 color = BoxColor(
                    box.color,
                    box.materialId == inst.material ? WHITE : materials.MainColor(box.materialId),
                    instanceMaterial, inst.tint);
                AppendBox(box.ground ? _flat : _boxes, partToWorld, box, color);
            }
        }

        if (!inst.castShadow || !model.CastsShadow() || frame.light.shadowStrength <= 0.0f)
            continue;
        const float above = world[3].y - frame.groundHeight;
        if (above < -0.5f || above >= SHADOW_FADE_HEIGHT) continue;
        const glm::vec3& lo = model.ShadowMin();
        const glm::vec3& hi = model.ShadowMax();
        const glm::vec2 half =
            glm::vec2(hi.x - lo.x, hi.z - lo.z) * (0.5f * SHADOW_SPREAD) + SHADOW_PAD;
        const glm::vec3 foot =
            glm::vec3(world * glm::vec4((lo.x + hi.x) * 0.5f, 0.0f, (lo.z + hi.z) * 0.5f, 1.0f));
        const glm::vec3 ax = glm::vec3(world * glm::vec4(half.x, 0.0f, 0.0f, 0.0f));
        const glm::vec3 az = glm::vec3(world * glm::vec4(0.0f, 0.0f, half.y, 0.0f));
        const float alpha =
            frame.light.shadowStrength * std::clamp(1.0f - above / SHADOW_FADE_HEIGHT, 0.0f, 1.0f);
        const glm::vec2 lean = shadowLean * std::max(hi.y - lo.y, 0.0f);
        _shadows.push_back(BlobShadow{glm::vec2(foot.x, foot.z) + lean,
                                      {ax.x, ax.z},
                                      {az.x, az.z},
                                      frame.groundHeight,
                                      alpha});
    }
}

bool BoxBatch::GroundFillsView(const glm::mat4& viewProjection) const {
    if (_flat.empty()) return false;
    // The view's four corner lines, from the near plane to the far one. Where they cross a level
    // plane they span the view's footprint on it: the footprint is convex, the lines through the
    // rest of the view cross the plane inside it, nearer than the far plane too.
    const glm::mat4 inverse = glm::inverse(viewProjection);
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    glm::vec3 nearPoint[4];
    glm::vec3 farPoint[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 n = inverse * glm::vec4(corners[i], -1.0f, 1.0f);
        const glm::vec4 f = inverse * glm::vec4(corners[i], 1.0f, 1.0f);
        if (n.w <= 0.0f || f.w <= 0.0f) return false;
        nearPoint[i] = glm::vec3(n) / n.w;
        farPoint[i] = glm::vec3(f) / f.w;
    }
    // The level tops of upright ground boxes that do not turn: the street's tiles and the plane
    // under them, which is tiled too.
    constexpr float LEVEL = 1e-4f;
    using Top = LevelTop;
    std::vector<Top>& tops = _tops;
    tops.clear();
    for (const BoxInstance& b : _flat) {
        if (std::abs(b.row0.y) > LEVEL || std::abs(b.row0.z) > LEVEL ||
            std::abs(b.row1.x) > LEVEL || std::abs(b.row1.z) > LEVEL ||
            std::abs(b.row2.x) > LEVEL || std::abs(b.row2.y) > LEVEL || b.row1.y <= 0.0f)
            continue;
        const float hx = 0.5f * std::abs(b.row0.x);
        const float hz = 0.5f * std::abs(b.row2.z);
        tops.push_back({b.row1.w + 0.5f * b.row1.y, b.row0.w - hx, b.row0.w + hx, b.row2.w - hz,
                        b.row2.w + hz});
    }
    // Tried height by height: the footprint's bounding rectangle on that height must lie in the
    // union of its tops, which is checked cell by cell between their edges.
    constexpr float BEFORE_FAR = 0.999f;
    constexpr float MARGIN = 1e-3f;
    constexpr size_t MOST_TOPS = 64;
    for (size_t first = 0; first < tops.size(); ++first) {
        const float y = tops[first].y;
        bool tried = false;
        for (size_t k = 0; k < first && !tried; ++k) tried = std::abs(tops[k].y - y) <= LEVEL;
        if (tried) continue;
        glm::vec2 lo{std::numeric_limits<float>::max()};
        glm::vec2 hi{std::numeric_limits<float>::lowest()};
        bool crosses = true;
        for (int i = 0; i < 4 && crosses; ++i) {
            const float above = nearPoint[i].y - y;
            const float below = y - farPoint[i].y;
            crosses = above > 0.0f && below > 0.0f && above / (above + below) < BEFORE_FAR;
            if (!crosses) break;
            const glm::vec3 p =
                nearPoint[i] + (farPoint[i] - nearPoint[i]) * (above / (above + below));
            lo = glm::min(lo, glm::vec2(p.x, p.z) - MARGIN);
            hi = glm::max(hi, glm::vec2(p.x, p.z) + MARGIN);
        }
        if (!crosses) continue;
        _cellX.clear();
        _cellZ.clear();
        _cellX.insert(_cellX.end(), {lo.x, hi.x});
        _cellZ.insert(_cellZ.end(), {lo.y, hi.y});
        _sameHeight.clear();
        for (const Top& t : tops) {
            if (std::abs(t.y - y) > LEVEL || t.x1 <= lo.x || t.x0 >= hi.x || t.z1 <= lo.y ||
                t.z0 >= hi.y)
                continue;
            _sameHeight.push_back(static_cast<std::uint32_t>(&t - tops.data()));
            if (t.x0 > lo.x && t.x0 < hi.x) _cellX.push_back(t.x0);
            if (t.x1 > lo.x && t.x1 < hi.x) _cellX.push_back(t.x1);
            if (t.z0 > lo.y && t.z0 < hi.y) _cellZ.push_back(t.z0);
            if (t.z1 > lo.y && t.z1 < hi.y) _cellZ.push_back(t.z1);
        }
        if (_sameHeight.empty() || _sameHeight.size() > MOST_TOPS) continue;
        std::sort(_cellX.begin(), _cellX.end());
        std::sort(_cellZ.begin(), _cellZ.end());
        // Neighbouring tiles share an edge; a cell is covered when its centre lies on a top, as
        // no edge of a top crosses a cell.
        bool covered = true;
        for (size_t i = 0; i + 1 < _cellX.size() && covered; ++i) {
            if (_cellX[i + 1] <= _cellX[i]) continue;
            const float cx = 0.5f * (_cellX[i] + _cellX[i + 1]);
            for (size_t j = 0; j + 1 < _cellZ.size() && covered; ++j) {
                if (_cellZ[j + 1] <= _cellZ[j]) continue;
                const float cz = 0.5f * (_cellZ[j] + _cellZ[j + 1]);
                covered = std::any_of(_sameHeight.begin(), _sameHeight.end(), [&](auto index) {
                    const Top& t = tops[index];
                    return cx > t.x0 && cx < t.x1 && cz > t.z0 && cz < t.z1;
                });
            }
        }
        if (covered) return true;
    }
    return false;
}

}  // namespace engine
