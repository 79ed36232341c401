// The player, on foot or driving, and the events with which it ends or endangers a run.
#pragma once

#include <array>
#include <string_view>

#include "common/GameTypes.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/ProgramStatic.h"
#include "player/GameStateWatcher.h"

namespace engine {
class Animator;
class BoxCollider;
class Camera;
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

class CameraController;

// The class is split by concern: PlayerController.cpp holds the start-up, the run start, the
// events and death; PlayerMovement.cpp the steering, the velocity, the yaw and the screen-edge
// rules; PlayerSpeed.cpp the speed ramps.
//
// The player drifts on one of two diagonals across the street. On a vertical street the forward
// speed is turnRightSpeed and the lateral speed turnLeftSpeed; on a horizontal one they are
// turnDownSpeed and turnUpSpeed. Each tap reverses the direction in which the lateral speed
// changes, so the figure swings smoothly from one diagonal towards the other.
class PlayerController : public engine::ComponentOf<PlayerController> {
  public:
    // The run ends.
    static inline engine::ProgramStatic<engine::Event<>> PlayerDied;
    // The player heads off a side of the screen: a short warning window opens.
    static inline engine::ProgramStatic<engine::Event<>> PlayerHeadingAnEdge;
    // The player starts running; nothing listens to it.
    static inline engine::ProgramStatic<engine::Event<>> StartRun;
    // Read-only hooks for the session's trace: a fatal contact with its cause ("zombie",
    // "house", "obstacle"; leaving the screen raises none), a boarding with the vehicle's kind and
    // time limit (0: none), the change back to foot, and a ram (true: an obstacle, false: a
    // zombie).
    static inline engine::ProgramStatic<engine::Event<std::string_view>> Crashed;
    static inline engine::ProgramStatic<engine::Event<std::string_view, float>> Boarded;
    static inline engine::ProgramStatic<engine::Event<>> Unboarded;
    static inline engine::ProgramStatic<engine::Event<bool>> Rammed;

    // The vehicle words, in the order in which a name is tested for them.
    static constexpr std::array<std::string_view, 5> VEHICLE_KINDS = {
        "ArmoredCar", "DefenceTruck", "DefenceCar", "Truck", "SmallCar"};
    // The first vehicle word the name contains; empty when it has none.
    static std::string_view VehicleKind(std::string_view objectName);
    // Whether a vehicle of `kind` smashes the obstacle named `obstacleName`.
    static bool Smashes(std::string_view kind, std::string_view obstacleName);
    // Seconds a vehicle of `kind` may be driven; 0 for no kind (no limit).
    static float TimeLimit(std::string_view kind);
    // The child of the manager's vehicleManager that keeps vehicles of `kind`.
    static int ReturnGroup(std::string_view kind);

    // Limits of the forward and lateral speeds and of currentSpeedFactor, and the ramps' rate;
    // the scene sets them from the tuning file, and the tuning overrides may replace them.
    float maxSpeed = 0.0f;
    float maxSpeedFactor = 0.0f;
    float increaseSpeedFactor = 0.0f;
    engine::Ref<CameraController> cameraController;
    // The human figure: animator, contact box, and one child per human model (one shown).
    engine::Ref<engine::GameObject> main;
    // The vehicle being driven, or the last one driven.
    engine::Ref<engine::GameObject> vehicle;
    // Forward speed on a vertical street.
    float turnRightSpeed = 0.0f;
    // Forward speed on a horizontal street.
    float turnDownSpeed = 0.0f;
    // Lateral speed on a vertical street, 0 to maxSpeed.
    float turnLeftSpeed = 0.0f;
    // Lateral speed on a horizontal street, 0 to maxSpeed.
    float turnUpSpeed = 0.0f;
    // Whether the lateral speed of a vertical (isLeftSpeed) or horizontal (isUpSpeed) street rises.
    bool isLeftSpeed = false;
    bool isUpSpeed = true;
    // The street along which the player moves itself; NONE while the camera frames a corner.
    StreetMode streetMode = StreetMode::NONE;
    // Neither moves nor turns: after a fatal contact, after leaving the screen, and for a moment
    // after leaving a vehicle.
    bool stop = false;
    // How fast the lateral speed swings, units per second per second; also scales ramming.
    float currentSpeedFactor = 0.0f;
    // True on foot, false while driving a boarded vehicle.
    bool isPlayer = true;
    // On `main`: receives "Speed_f" and "Death_b".
    engine::Ref<engine::Animator> animator;
    // The figure's contact box, on `main`.
    engine::Ref<engine::BoxCollider> mainCollider;
    // This frame's movement components on a vertical street (accelerateVector on both kinds).
    engine::Vector3 rightvector{0.0f};
    engine::Vector3 leftVector{0.0f};
    engine::Vector3 accelerateVector{0.0f};
    // ... and on a horizontal street.
    engine::Vector3 upVector{0.0f};
    engine::Vector3 downVector{0.0f};
    // This frame's velocity, units per second.
    engine::Vector3 totalVector{0.0f};
    // The player's yaw, degrees.
    float rotateAngle = 0.0f;
    bool isDead = false;
    // What killed the player, written by the first death; the game-over card reads it.
    DeathCause deathCause = DeathCause::NONE;

    // Kills the player once: PlayerDied, and every routine of the player ends. The cause is kept
    // for the game-over card and changes nothing of the rules.
    void Die(DeathCause cause);
    void Die() { Die(DeathCause::NONE); }
    // Switches the figure's contact box.
    void SetPlayerBox(bool isEnable);
    // One more speed ramp, and a second one half a second later if the swing is still slow.
    void StartIncreaseSpeed();
    // The speeds of a new street: isVertical names the street being left.
    void TurnPlayerSpeed(bool isVertical);
    // One speed ramp, run once a frame until both limits are reached; ramps running together add
    // up.
    engine::Routine IncreaseSpeed();

    // The forward and lateral speeds of the current street (turnDownSpeed / turnUpSpeed unless
    // the street is vertical).
    float ForwardSpeed() const;
    float LateralSpeed() const;
    // The state the player acts on: the manager's, or the last one announced.
    GameState CurrentGameState() const { return _gameState.Current(); }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // The vehicle's time is up: get out at the next good place, within 2 s.
    void CheckVehiclePos();
    // Boards a parked vehicle (the contact rule for "Vehicle" on foot).
    void BoardVehicle(engine::GameObject* touched);

  private:
    // Contacts (PlayerContacts.cpp).
    void OnFootContact(engine::Collider& other);
    void VehicleContact(engine::Collider& other);
    void Crash(bool shake);
    void SetScoreAndAttackPhysics(engine::Collider& other);
    engine::Routine AddCollisionForce(engine::Rigidbody* body, engine::Vector3 dir);

    // Getting out of the vehicle (PlayerVehicle.cpp).
    engine::Routine SetChangeVehicleToMan();
    void ChangeVehicleToMan();
    bool IsGoodPlaceToGetOut(StreetMode mode);
    void CheckManiAndVehicle();
    void SetToCameraSpeed();
    void SetStartToPlayer();
    void VehicleObjOff();
    void ActiveBoxCollider();
    void ActiveZombieOff();
    void SetColliderOnToVehicle();

    void OnGameStateChanged(GameState newState, GameState oldState);
    void SetRunSpeed();
    void CheckCurrentSpeed();
    // Start-up: the selected human's model is the one shown.
    void ShowSelectedHuman();

    // The movement of one frame on each kind of street; k is 1 on foot and 0.7 in a vehicle.
    void MoveOnHorizontalStreet(float dt, float k);
    void MoveOnVerticalStreet(float dt, float k);
    // Heading for an edge, and leaving the screen.
    void CheckScreenEdges();
    const engine::Camera* ViewCamera();

    float& ForwardSpeedRef();

    GameStateWatcher _gameState;
    bool _warnedNoCamera = false;
};
