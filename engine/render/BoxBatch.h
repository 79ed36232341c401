// Flattens a frame's mesh instances into per-box matrices and colours for one instanced draw.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

class Frustum;

// One box as the GPU takes it: the rows of its affine unit-cube-to-world matrix and its colour.
struct BoxInstance {
    glm::vec4 row0;
    glm::vec4 row1;
    glm::vec4 row2;
    glm::u8vec4 color;
};

// A soft dark ellipse on the ground under an object.
struct BlobShadow {
    glm::vec2 center;  // world x, z
    glm::vec2 axisX;   // half-extent along the object's own x, in world x, z
    glm::vec2 axisZ;
    float height;  // world y of the ground it lies on
    float alpha;
};

class BoxBatch {
  public:
    // Gathers the instances on the mask's layers whose bounds touch the frustum (all of them
    // when frustum is null). Ground boxes go to their own list, drawn first, so the shadows can
    // be laid over them.
    void Build(const RenderFrame& frame, std::uint32_t cullingMask, const Frustum* frustum);

    const std::vector<BoxInstance>& FlatBoxes() const { return _flat; }
    const std::vector<BoxInstance>& Boxes() const { return _boxes; }
    const std::vector<BlobShadow>& Shadows() const { return _shadows; }
    // Whether the level tops of ground boxes at one height (one wide face, or a plane of tiles)
    // fill the whole view before its far plane, so nothing behind the ground (the sky) can show.
    bool GroundFillsView(const glm::mat4& viewProjection) const;
    int InstancesDrawn() const { return _drawn; }
    int InstancesCulled() const { return _culled; }

    // The colour a box gets: its own, times its material's, the instance's material's and tint.
    static glm::u8vec4 BoxColor(const glm::vec4& box, const glm::vec4& boxMaterial,
                                const glm::vec4& instanceMaterial, const glm::vec4& tint);

  private:
    std::vector<BoxInstance> _flat;
    std::vector<BoxInstance> _boxes;
    std::vector<BlobShadow> _shadows;
    // Scratch of GroundFillsView, kept from frame to frame.
    struct LevelTop {
        float y, x0, x1, z0, z1;
    };
    mutable std::vector<LevelTop> _tops;
    mutable std::vector<float> _cellX;
    mutable std::vector<float> _cellZ;
    mutable std::vector<std::uint32_t> _sameHeight;
    int _drawn = 0;
    int _culled = 0;
};

}  // namespace engine
