// The box models of the game, loaded from a folder of JSON files and handed out by name.
#include "engine/render/ModelLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <system_error>

#include "engine/Log.h"
#include "engine/render/MaterialTable.h"

namespace engine {

// Keeps the models in a vector whose index is the ModelId, so an id stays good because nothing
// here erases or reorders entries. A folder load passes each file through Load to Add, which
// resolves materials and bounds before it stores the model. Names are found by a linear scan, the
// first match winning.
int ModelLibrary::LoadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        Debug::LogWarning(fmt::format("MODEL: folder {} does not exist", folder.string()));
        return 0;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory order differs between machines; ids must not.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files) {
        // An empty model still takes an id but is not counted.
        if (!Get(Load(file)).Empty()) ++loaded;
    }
    return loaded;
}

ModelId ModelLibrary::Load(const std::filesystem::path& file) {
    return Add(Model::Load(file));
}

ModelId ModelLibrary::Add(Model model) {
    for (auto& part : model.parts) {
        for (auto& box : part.boxes) {
            // Overwrites whatever id the box came with, since an id means something only in this
            // library's own table.
            box.materialId =
                (_materials && !box.material.empty()) ? _materials->Add(box.material) : NO_MATERIAL;
        }
    }
    model.UpdateBounds();
    const ModelId existing = Find(model.name);
    if (existing != NO_MODEL) {
        // Replacing in place lets ids already handed out show the new model.
        _models[static_cast<size_t>(existing)] = std::move(model);
        return existing;
    }
    // Growth may move the models: keep an id across an Add, not a reference from Get.
    _models.push_back(std::move(model));
    return static_cast<ModelId>(_models.size() - 1);
}

ModelId ModelLibrary::Find(std::string_view name) const {
    for (size_t i = 0; i < _models.size(); ++i) {
        if (_models[i].name == name) return static_cast<ModelId>(i);
    }
    return NO_MODEL;
}

ModelId ModelLibrary::Require(std::string_view name) {
    const ModelId id = Find(name);
    if (id != NO_MODEL) return id;
    Debug::LogWarning(fmt::format("MODEL: no model named \"{}\"; it is drawn as nothing", name));
    // The placeholder is stored under the missing name, so the next Require finds it without a
    // second warning, and a later Add of that name takes over its id.
    Model empty;
    empty.name = std::string(name);
    return Add(std::move(empty));
}

const Model& ModelLibrary::Get(ModelId id) const {
    assert(IsValid(id) && "ModelLibrary::Get: id was not handed out by this library");
    // Covers builds where assert compiles to nothing: a bad id then reads as a shared empty model.
    if (!IsValid(id)) {
        static const Model none;
        return none;
    }
    return _models[static_cast<size_t>(id)];
}

}  // namespace engine
