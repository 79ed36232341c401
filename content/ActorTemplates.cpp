// The templates of what stands on the street.
#include "content/ActorTemplates.h"

#include <glm/gtc/matrix_transform.hpp>

#include "content/PieceParts.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/HouseKind.h"
#include "player/GoldController.h"
#include "player/Zombie.h"
#include "player/ZombiePose.h"

namespace content {

using engine::GameObject;

// Builds the templates for houses, zombies, wrecks, vehicles and gold from a model name and the
// tuning. Each maker creates the object, draws the model through PieceParts and adds a trigger,
// mostly sized from the model's extents with a fallback box passed along. The caller owns the
// template it gets back. WreckWord and WreckSkew turn a running index into a word and an angle of
// the kind MakeWreck takes.
std::unique_ptr<GameObject> ActorTemplates::MakeHouse(const std::string& model,
                                                      HOUSE_KIND kind) const {
    auto house = GameObject::CreateTemplate(model);
    house->tag = TAG_HOUSE;
    house->AddComponent<HouseKind>()->kind = kind;
    PieceParts::Mesh(house.get(), model);
    // A model that cannot be read still blocks its whole lot, facade at the pivot.
    const Tuning::Houses& lot = _tuning.houses;
    // A lot 10 wide and 8 deep gives x from -5 to 5 and z from -8 to 0.
    const ModelExtents::Box fallback{{-lot.lotWidth * 0.5f, 0.0f, -lot.lotDepth},
                                     {lot.lotWidth * 0.5f, _tuning.colliders.top, 0.0f}};
    const ModelExtents::Box box = Extent(model, fallback);
    PieceParts::TriggerAround(house.get(), box.min, box.max);
    return house;
}

std::unique_ptr<GameObject> ActorTemplates::MakeZombie(const std::string& model) const {
    auto zombie = GameObject::CreateTemplate("Zombie");
    // The root carries the tag too: a stripped wall collects its zombies by it.
    zombie->tag = TAG_ZOMBIE;
    PieceParts::Mesh(zombie.get(), model);
    auto* body = zombie->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    auto* animator = zombie->AddComponent<engine::Animator>();
    animator->AddParameter("IsMove", engine::AnimatorParameterType::Bool);
    animator->AddParameter("IsEat", engine::AnimatorParameterType::Bool);
    zombie->AddComponent<Zombie>()->SetZombieSpeed(_tuning.street.zombieSpeed);
    zombie->AddComponent<ZombiePose>()->animator = animator;

    const ModelExtents::Box box = Extent(model, ModelExtents::UNIT_BOX);
    // Untagged, so that the player walking into the range is not a contact with the zombie.
    GameObject* detector = zombie->CreateChild("Detector");
    auto* sphere = detector->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    // Centred at half the model's height: feet at 0 and head at 1.8 put it at 0.9.
    sphere->center = {0.0f, (box.min.y + box.max.y) * 0.5f, 0.0f};
    sphere->radius = _tuning.street.detectRangeToZombie;

    GameObject* contact = zombie->CreateChild("Body");
    contact->tag = TAG_ZOMBIE;
    // A square column over the pivot, where the torso and the head are: the arms reach out in
    // front of it, and a brush with the hands does not bite.
    const float half = (box.max.x - box.min.x) * 0.5f * _tuning.zombieContactShare;
    const engine::Vector3 bite{half, 0.0f, half};
    // The column is where the model's box and the bite square overlap. With half at 0.4, a box
    // from -0.3 to 0.9 in z is cut to -0.3 to 0.4: the reach in front goes, and the back, already
    // nearer than 0.4, is kept. In height it runs from the pivot, or the model's bottom if that is
    // higher, to the model's top.
    PieceParts::TriggerAround(contact, glm::max(box.min, -bite),
                              glm::min(box.max, bite + engine::Vector3{0.0f, box.max.y, 0.0f}));
    return zombie;
}

std::unique_ptr<GameObject> ActorTemplates::MakeWreck(const std::string& model,
                                                      std::string_view vehicleWord,
                                                      float skewDegrees) const {
    auto wreck = GameObject::CreateTemplate("Broken" + std::string(vehicleWord) + "_");
    wreck->tag = TAG_OBSTACLE;
    const ModelExtents::Box box = Extent(model, ModelExtents::UNIT_BOX);
    // Only the drawing turns: the object stays square to the street, as the spawner sets it.
    const engine::Vector3 centre{(box.min.x + box.max.x) * 0.5f, 0.0f,
                                 (box.min.z + box.max.z) * 0.5f};
    glm::mat4 skew = glm::translate(glm::mat4(1.0f), centre);
    skew = glm::rotate(skew, skewDegrees * engine::Mathf::Deg2Rad, engine::Vec3::up);
    // Read from the right: the footprint's centre is moved to the origin, the model turned, and
    // the centre moved back. Turning about the pivot instead would swing a model whose footprint
    // is off centre to one side.
    PieceParts::Mesh(wreck.get(), model)->modelOffset = glm::translate(skew, -centre);
    // Asked with the same angle as the drawing; the plain box would no longer match the turned
    // mesh.
    const ModelExtents::Box inside = ModelExtents::InsideYawed(box, skewDegrees);
    PieceParts::TriggerAround(wreck.get(), inside.min, inside.max);
    wreck->AddComponent<engine::Rigidbody>()->isKinematic = true;
    return wreck;
}

std::unique_ptr<GameObject> ActorTemplates::MakeVehicle(const std::string& model,
                                                        std::string_view kind) const {
    auto vehicle = GameObject::CreateTemplate(std::string(kind));
    vehicle->tag = TAG_VEHICLE;
    PieceParts::Mesh(vehicle.get(), model);
    const ModelExtents::Box box = Extent(model, ModelExtents::UNIT_BOX);
    PieceParts::TriggerAround(vehicle.get(), box.min, box.max);
    return vehicle;
}

std::unique_ptr<GameObject> ActorTemplates::MakeMainHouse(const std::string& model) const {
    auto house = GameObject::CreateTemplate("MainHouse");
    house->tag = TAG_HOUSE;
    const Tuning::FirstLand& start = _tuning.verticalFirstLand;
    // This template carries its own place, the first land's position plus the house's offset; the
    // other makers leave the root's position alone.
    house->transform()->SetLocalPosition(start.position + start.mainHouse);
    PieceParts::Mesh(house.get(), model);
    // The trigger comes from the tuned footprint, so the model's extents play no part.
    PieceParts::TriggerOver(house.get(), start.mainHouseFootprint, _tuning.colliders);
    return house;
}

std::unique_ptr<GameObject> ActorTemplates::MakeGold(const std::string& model) const {
    auto gold = GameObject::CreateTemplate("Gold");
    PieceParts::Mesh(gold.get(), model);
    const ModelExtents::Box box = Extent(model, ModelExtents::UNIT_BOX);
    PieceParts::TriggerAround(gold.get(), box.min, box.max);
    gold->AddComponent<GoldController>();
    return gold;
}

// The index wraps round: with 3 words, index 4 gives words[1]. The empty check also keeps the
// remainder from dividing by zero. The view points into the tuning, so it is good only while those
// strings stay unchanged.
std::string_view ActorTemplates::WreckWord(size_t index) const {
    const std::vector<std::string>& words = _tuning.wreckWords;
    return words.empty() ? std::string_view{} : std::string_view(words[index % words.size()]);
}

// Wraps on its own count, so 3 words and 2 skews make 6 pairings before they repeat. An empty list
// gives 0 degrees, an unturned wreck.
float ActorTemplates::WreckSkew(size_t index) const {
    const std::vector<float>& skews = _tuning.wreckSkews;
    return skews.empty() ? 0.0f : skews[index % skews.size()];
}

}  // namespace content
