// The boxes around the box models on disk.
#include "content/ModelExtents.h"

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/render/Model.h"

namespace content {

ModelExtents::Box ModelExtents::Of(const std::string& modelName, const Box& fallback) {
    auto it = _known.find(modelName);
    if (it == _known.end()) {
        Box box{engine::Vector3{1.0f}, engine::Vector3{-1.0f}};
        const std::filesystem::path file = _dir / (modelName + ".json");
        const engine::Model model = engine::Model::Load(file);
        if (model.Empty()) {
            engine::Debug::LogWarning(fmt::format(
                "CONTENT: model {} has no boxes ({}); its collider gets the default size",
                modelName, file.string()));
        } else {
            box = Box{model.BoundsMin(), model.BoundsMax()};
        }
        it = _known.emplace(modelName, box).first;
    }
    const Box& box = it->second;
    return box.min.x <= box.max.x ? box : fallback;
}

}  // namespace content
