// The templates of what stands on the street: houses, zombies, wrecked cars, parked vehicles, the
// start building and gold pieces. Each is an object outside the scene that the game copies.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/GameTypes.h"
#include "content/ModelExtents.h"
#include "content/Tuning.h"

namespace engine {
class GameObject;
}

namespace content {

class ActorTemplates {
  public:
    static constexpr const char* TAG_HOUSE = "House";
    static constexpr const char* TAG_ZOMBIE = "Zombie";
    static constexpr const char* TAG_OBSTACLE = "Obstacle";
    static constexpr const char* TAG_VEHICLE = "Vehicle";
    // The vehicle kinds as the contact rules and the vehicle containers read them from names,
    // in the order they are tested.
    static constexpr const char* VEHICLE_WORDS[] = {"ArmoredCar", "DefenceTruck", "DefenceCar",
                                                    "Truck", "SmallCar"};

    ActorTemplates(const Tuning& tuning, ModelExtents& extents)
        : _tuning(tuning), _extents(extents) {}

    // A house of one size class: the kind marker, the houses' tag, a trigger around the model.
    std::unique_ptr<engine::GameObject> MakeHouse(const std::string& model, HOUSE_KIND kind) const;
    // A zombie: the body and the animator on the object itself (kinematic until a vehicle throws
    // it), the detection sphere on its first child, the contact box tagged "Zombie" on the
    // second, and the Zombie behaviour.
    std::unique_ptr<engine::GameObject> MakeZombie(const std::string& model) const;
    // A wrecked car named for the ramming table ("Broken" + a vehicle word + "_"; the street
    // appends its stock number), carrying its own kinematic body. Its model is drawn turned by
    // `skewDegrees` about its middle; its contact box stays square, inside the drawing.
    std::unique_ptr<engine::GameObject> MakeWreck(const std::string& model,
                                                  std::string_view vehicleWord,
                                                  float skewDegrees = 0.0f) const;
    // A parked vehicle whose name is its kind. No body of its own: once boarded its box is the
    // player's contact box, reported through the player's body.
    std::unique_ptr<engine::GameObject> MakeVehicle(const std::string& model,
                                                    std::string_view kind) const;
    // The start building, placed where every copy of it stands: in front of the start piece.
    std::unique_ptr<engine::GameObject> MakeMainHouse(const std::string& model) const;
    // A gold piece: the coin and a trigger to collect it by. Its bobbing behaviour is added by
    // whoever places gold; nothing in a run places any.
    std::unique_ptr<engine::GameObject> MakeGold(const std::string& model) const;

    // The vehicle word the wreck at `index` of an environment's list carries (tuning's
    // wreckWords, repeated when an environment has more wrecks than words).
    std::string_view WreckWord(size_t index) const;
    // How far the wreck at `index` is drawn askew (tuning's wreckSkews, repeated likewise).
    float WreckSkew(size_t index) const;

  private:
    ModelExtents::Box Extent(const std::string& model, const ModelExtents::Box& fallback) const {
        return _extents.Of(model, fallback);
    }

    const Tuning& _tuning;
    ModelExtents& _extents;
};

}  // namespace content
