// The boxes around the box models on disk.
#include "content/ModelExtents.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/render/Model.h"

namespace content {

ModelExtents::Box ModelExtents::Shrunk(const Box& box, float share) {
    const engine::Vector3 centre = (box.min + box.max) * 0.5f;
    engine::Vector3 half = (box.max - box.min) * 0.5f;
    half.x *= share;
    half.z *= share;
    return Box{{centre.x - half.x, box.min.y, centre.z - half.z},
               {centre.x + half.x, box.max.y, centre.z + half.z}};
}

ModelExtents::Box ModelExtents::InsideYawed(const Box& box, float yawDegrees) {
    const float a = std::fabs(yawDegrees) * engine::Mathf::Deg2Rad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const float hx = (box.max.x - box.min.x) * 0.5f;
    const float hz = (box.max.z - box.min.z) * 0.5f;
    // A corner (f hx, f hz) of the shrunk box, seen in the turned box's own axes, must stay
    // within its half sizes on both axes; the mirrored corners give the same two bounds.
    const float fx = hx / (hx * c + hz * s);
    const float fz = hz / (hx * s + hz * c);
    return Shrunk(box, std::min({1.0f, fx, fz}));
}

bool ModelExtents::IsPlainName(std::string_view modelName) {
    return !modelName.empty() && modelName != "." && modelName != ".." &&
           modelName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

ModelExtents::Box ModelExtents::Of(const std::string& modelName, const Box& fallback) {
    auto it = _known.find(modelName);
    if (it == _known.end()) {
        Box box{engine::Vector3{1.0f}, engine::Vector3{-1.0f}};
        if (!IsPlainName(modelName)) {
            engine::Debug::LogWarning(fmt::format(
                "CONTENT: model \"{}\" is not a file of {}; its collider gets the default size",
                modelName, _dir.string()));
            _known.emplace(modelName, box);  // told once
            return fallback;
        }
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
