// The six planes of a camera's view volume, for skipping objects that cannot be seen.
#pragma once

#include <array>
#include <glm/glm.hpp>

namespace engine {

class Frustum {
  public:
    // From a GL view-projection matrix (clip depth -1 to 1).
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one plane; near misses count as visible.
    bool IntersectsSphere(const glm::vec3& center, float radius) const;

  private:
    std::array<glm::vec4, 6> _planes;  // normal xyz pointing inwards, w the offset
};

}  // namespace engine
