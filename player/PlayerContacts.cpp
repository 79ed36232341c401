// PlayerController: what the player's touches do, on foot and in a vehicle, and the throw of a
// rammed body.
#include <fmt/format.h>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager.h"
#include "player/CameraController.h"
#include "player/PlayerController.h"
#include "player/Zombie.h"
#include "ui/CoinManager.h"
#include "ui/ScoreManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace {

// Matches anywhere in the text and is case-sensitive, so prefixes and numbering around a vehicle
// word do not matter.
bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

}  // namespace

// The first hit in VEHICLE_KINDS wins, so longer words must stand before the words they contain:
// "DefenceTruck 2" also contains "Truck", and is a DefenceTruck only because that word is tested
// earlier. The result points into the constant table, not into objectName, so it may outlive the
// name.
std::string_view PlayerController::VehicleKind(std::string_view objectName) {
    for (std::string_view kind : VEHICLE_KINDS)
        if (Contains(objectName, kind)) return kind;
    // Callers treat the empty view as no kind: TimeLimit gives 0 for it and ReturnGroup gives
    // group 0.
    return {};
}

// Every kind but the smallest breaks through small cars and trucks; only the armoured car goes
// through everything. A wreck named after a defence truck still contains "Truck".
bool PlayerController::Smashes(std::string_view kind, std::string_view obstacleName) {
    if (kind == "ArmoredCar") return true;
    if (kind == "SmallCar") return Contains(obstacleName, "SmallCar");
    // An obstacle named "DefenceCar" contains neither word, so of all the kinds only the armoured
    // car breaks through it.
    if (kind == "Truck" || kind == "DefenceCar" || kind == "DefenceTruck")
        return Contains(obstacleName, "SmallCar") || Contains(obstacleName, "Truck");
    return false;
}

// isPlayer picks the rules, so BoardVehicle and ChangeVehicleToMan switch them by flipping it.
void PlayerController::OnTriggerEnter(engine::Collider& other) {
    if (CurrentGameState() == GameState::GameOver) return;
    if (isPlayer)
        OnFootContact(other);
    else
        VehicleContact(other);
}

void PlayerController::Crash(bool shake) {
    if (shake && cameraController) cameraController->ShakeCamera();
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->PlaySound(sounds->crash, true, true, 1.0f);
}

void PlayerController::OnFootContact(engine::Collider& other) {
    const std::string& tag = other.gameObject()->tag;
    if (tag == "Vehicle") {
        // Boarding clears isPlayer, so later contacts follow the vehicle rules. The return keeps
        // this touch away from the fatal steps below.
        BoardVehicle(other.gameObject());
        return;
    }
    if (tag != "Zombie" && tag != "House" && tag != "Obstacle") return;

    // With stop set the movement methods leave the position alone, and CheckScreenEdges cannot add
    // a death by the edge.
    stop = true;
    if (mainCollider) {
        mainCollider->SetEnabled(false);
        mainCollider->isTrigger = false;
    }
    Crash(true);
    engine::Debug::Log(
        fmt::format("PLAYER: killed on foot by {} '{}'", tag, other.gameObject()->name));
    // Must come before Die, which sets isDead: raised afterwards, the event would never fire. The
    // test also keeps a second fatal contact from being reported.
    if (!isDead && Crashed.HasHandlers())
        Crashed.Raise(tag == "Zombie" ? "zombie" : tag == "House" ? "house" : "obstacle");
    Die(tag == "Zombie"  ? DeathCause::ZOMBIE
        : tag == "House" ? DeathCause::HOUSE
                         : DeathCause::OBSTACLE);
    if (tag == "Zombie") {
        engine::Transform* parent = other.transform()->parent();
        Zombie* zombie = parent ? parent->gameObject()->GetComponent<Zombie>() : nullptr;
        if (zombie)
            zombie->SetStopToEat(gameObject());
        else
            engine::Debug::LogWarning(
                fmt::format("PLAYER: the zombie contact '{}' has no zombie above it",
                            other.gameObject()->name));
    }
    if (animator) animator->SetBool("Death_b", true);
}

void PlayerController::VehicleContact(engine::Collider& other) {
    engine::GameObject* touched = other.gameObject();
    const std::string& tag = touched->tag;
    GameManager* manager = GameManager::Instance();

    if (tag == "VerticalLand" || tag == "HorizontalLand") {
        if (manager == nullptr || !manager->activeVehicleZombie) return;
        // The comparison is made in float, so a fractional limit rounds up: 2.5 gives the passes
        // 0, 1 and 2, three calls.
        for (int i = 0; static_cast<float>(i) < manager->embarkZombieNumber; ++i)
            manager->ActiveZombie(touched);
        for (int i = 0; i < manager->embarkBrokenCarNumber; ++i) manager->ActiveObstacle(touched);
        return;
    }
    if (tag == "House") {
        Crash(true);
        if (!isDead && Crashed.HasHandlers()) Crashed.Raise("house");
        Die(DeathCause::VEHICLE_HOUSE);
        return;
    }
    if (tag == "Obstacle") {
        Crash(true);
        const std::string_view kind = vehicle ? VehicleKind(vehicle->name) : std::string_view{};
        // A vehicle of no known kind only shakes: it neither smashes nor is lost.
        if (kind.empty()) return;
        // A smashed obstacle pays and flies off while the drive goes on; one that holds costs the
        // vehicle. A SmallCar hitting a "Truck" takes the second path.
        if (Smashes(kind, touched->name)) {
            SetScoreAndAttackPhysics(other);
            return;
        }
        UIManager* ui = manager ? manager->uiManager : nullptr;
        if (ui) {
            ui->SetLimitTimeOff();
            ui->StopCalculatingLimitTime();
        }
        // The change may wait up to 2 s, and further hits may start more waits meanwhile; the
        // first to finish stops the others.
        StartRoutine(SetChangeVehicleToMan());
        return;
    }
    if (tag == "Zombie") {
        Crash(false);
        SetScoreAndAttackPhysics(other);
    }
}

// Pays for the ram first and then looks for a body, so a target without one still counts for
// score, coins and the Rammed event.
void PlayerController::SetScoreAndAttackPhysics(engine::Collider& other) {
    const bool isObstacle = other.gameObject()->tag == "Obstacle";
    const int n = isObstacle ? 3 : 1;
    if (ScoreManager* score = ScoreManager::Instance()) score->AddScore(n);
    if (CoinManager* coins = CoinManager::Instance) coins->AddCoins(n);
    if (Rammed.HasHandlers()) Rammed.Raise(isObstacle);

    engine::Vector3 d = other.transform()->position() - transform()->position();
    // Normalizing a zero vector would divide by zero; when both positions coincide, d stays zero
    // and the throw goes straight up.
    d = glm::length(d) > 1e-6f ? glm::normalize(d) : engine::Vector3{0.0f};
    // Adding up before normalizing lifts the throw: for a target level with the player, d = (1, 0,
    // 0) becomes about (0.71, 0.71, 0), 45 degrees upwards.
    const engine::Vector3 dir = glm::normalize(d + engine::Vec3::up);

    // The zombie's body is on the zombie object, above its contact collider.
    engine::GameObject* carrier = other.gameObject();
    if (!isObstacle) {
        engine::Transform* parent = other.transform()->parent();
        carrier = parent ? parent->gameObject() : nullptr;
    }
    engine::Rigidbody* body = carrier ? carrier->GetComponent<engine::Rigidbody>() : nullptr;
    if (body == nullptr) {
        engine::Debug::LogWarning(
            fmt::format("PLAYER: rammed '{}' has no body to throw", other.gameObject()->name));
        return;
    }
    StartRoutine(AddCollisionForce(body, dir));
}

// Runs as a routine of the player, so StopAllRoutines, on death or on getting out, ends it at
// whichever wait it has reached.
engine::Routine PlayerController::AddCollisionForce(engine::Rigidbody* body, engine::Vector3 dir) {
    co_await engine::NextFixedStep{};
    // Forces do not move a kinematic body, so this has to precede AddForce and AddTorque.
    body->isKinematic = false;
    co_await engine::NextFrame{};
    // The throw grows with how fast the player swings now, not with what was hit.
    const float m = currentSpeedFactor * 100.0f;
    // dir has length 1, so m is the whole strength: a currentSpeedFactor of 10 gives a force of
    // 1000.
    body->AddForce(dir * m, engine::ForceMode::Force);
    body->AddTorque(dir * m, engine::ForceMode::Force);
    co_await engine::Seconds{2.0f};
    // Switches off the object that carries the body, which for a zombie is the parent of the
    // touched collider.
    body->gameObject()->SetActive(false);
}
