// The box models of the game, loaded from a folder of JSON files and handed out by name.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/render/Model.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class MaterialTable;

class ModelLibrary {
  public:
    // Boxes that name a material get it from (or add it to) this table; without one they keep
    // their own colour.
    explicit ModelLibrary(MaterialTable* materials = nullptr) : _materials(materials) {}

    // Loads every *.json in the folder, in name order; returns how many had boxes.
    int LoadFolder(const std::filesystem::path& folder);
    ModelId Load(const std::filesystem::path& file);
    // A model with the same name as one already held replaces it and keeps its id.
    ModelId Add(Model model);

    ModelId Find(std::string_view name) const;
    // The id of the named model; a missing name is a "MODEL:" warning and an empty model.
    ModelId Require(std::string_view name);
    const Model& Get(ModelId id) const;
    bool IsValid(ModelId id) const { return id >= 0 && static_cast<size_t>(id) < _models.size(); }
    size_t Count() const { return _models.size(); }

  private:
    MaterialTable* _materials;
    std::vector<Model> _models;
};

}  // namespace engine
