// Named materials with colour properties that many mesh instances share.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

// Changing a material's "_Color" recolours every instance and box that uses it, the way a
// shared material does; "_Color2" is the sky's bottom colour. Other names are kept as well.
class MaterialTable {
  public:
    static constexpr std::string_view COLOR = "_Color";
    static constexpr std::string_view COLOR2 = "_Color2";

    // The id of the material with this name, made (all colours white) when it does not exist.
    MaterialId Add(std::string_view name);
    MaterialId Add(std::string_view name, const glm::vec4& color);
    MaterialId Find(std::string_view name) const;

    void SetColor(MaterialId id, std::string_view property, const glm::vec4& color);
    // White when the property was never set.
    glm::vec4 GetColor(MaterialId id, std::string_view property) const;
    // The hot path for the renderer; white for NO_MATERIAL.
    const glm::vec4& MainColor(MaterialId id) const;
    const glm::vec4& SecondColor(MaterialId id) const;

    const std::string& Name(MaterialId id) const;
    size_t Count() const { return _materials.size(); }
    bool IsValid(MaterialId id) const {
        return id >= 0 && static_cast<size_t>(id) < _materials.size();
    }

  private:
    struct Material {
        std::string name;
        glm::vec4 color{1.0f};
        glm::vec4 color2{1.0f};
        std::vector<std::pair<std::string, glm::vec4>> others;
    };
    const Material& At(MaterialId id) const;
    Material& At(MaterialId id);

    std::vector<Material> _materials;
};

}  // namespace engine
