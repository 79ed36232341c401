// The boxes around the box models on disk, so that colliders can be fitted to what is drawn.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace content {

class ModelExtents {
  public:
    struct Box {
        engine::Vector3 min{0.0f};
        engine::Vector3 max{0.0f};
    };

    // What a collider falls back to when its model cannot be read: a box a person could stand in.
    static constexpr Box UNIT_BOX{{-0.5f, 0.0f, -0.5f}, {0.5f, 1.0f, 0.5f}};

    // The box about the same centre, `share` of the size across (x) and along (z), full height.
    static Box Shrunk(const Box& box, float share);
    // The largest box about the same centre and of the same proportions in x and z that stays
    // inside `box` turned by `yawDegrees` about its centre: a collider square to the street that
    // never reaches past a model drawn askew.
    static Box InsideYawed(const Box& box, float yawDegrees);

    // A name that reads a file of the models folder itself: one plain file name, never a path
    // that climbs out of the folder or names another one.
    static bool IsPlainName(std::string_view modelName);

    explicit ModelExtents(std::filesystem::path modelsDir) : _dir(std::move(modelsDir)) {}

    // The model's extent in model space (pivot at the origin, facing +z). A model that is
    // missing or has no boxes, or whose name is not plain, gives `fallback` and one
    // "CONTENT: ..." warning.
    Box Of(const std::string& modelName, const Box& fallback);

  private:
    std::filesystem::path _dir;
    // An empty optional-like entry (min > max) remembers a model that could not be used.
    std::map<std::string, Box> _known;
};

}  // namespace content
