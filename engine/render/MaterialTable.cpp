// Named materials with colour properties that many mesh instances share.
#include "engine/render/MaterialTable.h"

#include "engine/Check.h"

namespace engine {
namespace {
// Keeps materials in a vector whose indices serve as the ids; entries are only appended, so an id
// keeps its meaning for the table's life. Add asks Find first, which keeps names unique. SetColor,
// GetColor and Name reach a material through At, which checks the id, while MainColor and
// SecondColor answer an invalid id with this white, returned by reference.
const glm::vec4 WHITE{1.0f};
}

MaterialId MaterialTable::Add(std::string_view name) {
    const MaterialId found = Find(name);
    // An existing material comes back with its colours untouched; only the overload that takes a
    // colour overwrites the main one.
    if (found != NO_MATERIAL) return found;
    _materials.push_back(Material{std::string(name), WHITE, WHITE, {}});
    return static_cast<MaterialId>(_materials.size() - 1);
}

MaterialId MaterialTable::Add(std::string_view name, const glm::vec4& color) {
    const MaterialId id = Add(name);
    At(id).color = color;
    return id;
}

MaterialId MaterialTable::Find(std::string_view name) const {
    for (size_t i = 0; i < _materials.size(); ++i) {
        if (_materials[i].name == name) return static_cast<MaterialId>(i);
    }
    return NO_MATERIAL;
}

void MaterialTable::SetColor(MaterialId id, std::string_view property, const glm::vec4& color) {
    Material& m = At(id);
    if (property == COLOR) {
        m.color = color;
    } else if (property == COLOR2) {
        m.color2 = color;
    } else {
        // A match returns before the append below, so each extra property has one entry and the
        // last colour set wins.
        for (auto& [name, value] : m.others) {
            if (name == property) {
                value = color;
                return;
            }
        }
        m.others.emplace_back(std::string(property), color);
    }
}

glm::vec4 MaterialTable::GetColor(MaterialId id, std::string_view property) const {
    const Material& m = At(id);
    if (property == COLOR) return m.color;
    if (property == COLOR2) return m.color2;
    for (const auto& [name, value] : m.others) {
        if (name == property) return value;
    }
    return WHITE;
}

const glm::vec4& MaterialTable::MainColor(MaterialId id) const {
    // The reference points into the vector, so it holds only until an Add makes the vector grow
    // and move its elements.
    return IsValid(id) ? _materials[static_cast<size_t>(id)].color : WHITE;
}

const glm::vec4& MaterialTable::SecondColor(MaterialId id) const {
    return IsValid(id) ? _materials[static_cast<size_t>(id)].color2 : WHITE;
}

const std::string& MaterialTable::Name(MaterialId id) const {
    return At(id).name;
}

const MaterialTable::Material& MaterialTable::At(MaterialId id) const {
    UA_CHECK(IsValid(id), "use a material id that this table handed out");
    return _materials[static_cast<size_t>(id)];
}

MaterialTable::Material& MaterialTable::At(MaterialId id) {
    UA_CHECK(IsValid(id), "use a material id that this table handed out");
    return _materials[static_cast<size_t>(id)];
}

}  // namespace engine
