// A box model: named parts, each a pivot and a list of coloured boxes, read from a JSON file.
#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

// Coordinates are metres relative to the model's pivot, y up; the model faces +z.
struct ModelBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    glm::vec4 color{1.0f};
    std::string material;                 // empty: the box keeps its own colour
    MaterialId materialId = NO_MATERIAL;  // resolved by the library that loaded the model
    // Low and thin (road, pavement, a painted line): drawn before the blob shadows, which then
    // lie on it. Set by Model::UpdateBounds.
    bool ground = false;
};

struct ModelPart {
    std::string name;
    glm::vec3 pivot{0.0f};  // the point a pose rotates the part about
    std::vector<ModelBox> boxes;
};

// File format:
//   {"name": "walker", "parts": [{"name": "body", "pivot": [0,0,0],
//     "boxes": [{"center": [0,1,0], "size": [0.8,1.2,0.5], "color": "#5a8f3c",
//                "material": "skin"}]}]}
// "material" is optional: the box's colour is multiplied by that shared material's "_Color".
class Model {
  public:
    std::string name;
    std::vector<ModelPart> parts;

    // The model described by a JSON text; a bad text gives an empty model and a "MODEL:" warning.
    static Model FromJson(std::string_view text, std::string_view source);
    static Model Load(const std::filesystem::path& file);

    int FindPart(std::string_view partName) const;
    size_t BoxCount() const;
    bool Empty() const { return BoxCount() == 0; }

    // Extent of every box in model space, without poses; zero for an empty model.
    const glm::vec3& BoundsMin() const { return _boundsMin; }
    const glm::vec3& BoundsMax() const { return _boundsMax; }
    // A sphere around the model that stays around it while limbs swing.
    const glm::vec3& BoundsCenter() const { return _boundsCenter; }
    float BoundsRadius() const { return _boundsRadius; }
    // Every box is ground: a road tile or a pavement, which casts no shadow.
    bool IsFlat() const { return _flat; }
    // A blob shadow covers the footprint of the boxes that are not ground; a model wider than
    // any house or vehicle (a land piece with buildings on it) casts none.
    bool CastsShadow() const { return _castsShadow; }
    const glm::vec3& ShadowMin() const { return _shadowMin; }
    const glm::vec3& ShadowMax() const { return _shadowMax; }

    // Recomputes the bounds and the ground flags; call after editing parts by hand.
    void UpdateBounds();

  private:
    glm::vec3 _boundsMin{0.0f};
    glm::vec3 _boundsMax{0.0f};
    glm::vec3 _boundsCenter{0.0f};
    float _boundsRadius = 0.0f;
    glm::vec3 _shadowMin{0.0f};
    glm::vec3 _shadowMax{0.0f};
    bool _flat = false;
    bool _castsShadow = false;
};

}  // namespace engine
