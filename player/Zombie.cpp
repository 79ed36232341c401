// A zombie of the street: detection, the straight run, eating, and the escape award.
#include "player/Zombie.h"

#include <cmath>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager.h"
#include "player/PlayerController.h"
#include "ui/CoinManager.h"
#include "ui/ScoreManager.h"

namespace {

// With no manager (a bare test world) the player counts as on foot and the run as playing.
bool PlayerOnFoot() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->playerController == nullptr) return true;
    return manager->playerController->isPlayer;
}

bool Playing() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return false;
    return manager->GameState() == GameState::Playing;
}

}  // namespace

void Zombie::Awake() {
    moveToZombie = false;
    animator = GetComponent<engine::Animator>();
    rbody = GetComponent<engine::Rigidbody>();
}

void Zombie::Start() {
    isMove = false;
    state = State::IDLE;
    // Start writes this over an earlier value, so a different running time has to be set after
    // Start has run.
    disappearTime = 10.0f;
}

// Clears the animator's flags, while OnDisable clears the run's own fields; a zombie that is
// switched off and on again needs both to begin neither running nor eating.
void Zombie::OnEnable() {
    if (animator) {
        animator->SetBool("IsEat", false);
        animator->SetBool("IsMove", false);
    }
}

void Zombie::OnDisable() {
    state = State::IDLE;
    time = 0.0f;
    isMove = false;
    moveToZombie = false;
}

void Zombie::Update() {
    if (!isMove) return;
    const float dt = engine::Time::deltaTime();
    // The step is direction times seconds times speed: at 2 units a second, a frame of 0.5 s moves
    // the zombie 1 unit.
    transform()->SetPosition(transform()->position() + totalVector * dt * zombieSpeed);
    time += dt;
    if (time > disappearTime) gameObject()->SetActive(false);
}

void Zombie::OnTriggerEnter(engine::Collider& other) {
    // During a run further contacts are ignored, so the direction taken in SetMoveToPlayer holds
    // until the state is IDLE again.
    if (state != State::IDLE) return;
    const std::string& tag = other.gameObject()->tag;
    const bool onFoot = PlayerOnFoot();
    if ((tag == "Player" && onFoot) || (tag == "Vehicle" && !onFoot)) SetMoveToPlayer(other);
}

// Getting out of any of the zombie's triggers on foot counts as an escape.
void Zombie::OnTriggerExit(engine::Collider& other) {
    if (!Playing() || !PlayerOnFoot() || other.gameObject()->tag != "Player") return;
    if (ScoreManager* score = ScoreManager::Instance()) score->AddScore(1);
    if (CoinManager* coins = CoinManager::Instance) coins->AddCoins(1);
}

void Zombie::SetMoveToPlayer(engine::Collider& other) {
    state = State::MOVE;
    isMove = true;
    if (animator) animator->SetBool("IsMove", true);
    // Aimed once: the zombie runs where the player was, and never follows.
    const engine::Vector3 target = other.transform()->position();
    engine::Vector3 d = target - transform()->position();
    // Normalizing a zero vector would put NaN into the position, so a target on the zombie's own
    // spot gives no movement.
    totalVector = glm::length(d) > 1e-6f ? glm::normalize(d) : engine::Vector3{0.0f};
    FaceTowards(target);
}

void Zombie::SetStopToEat(engine::GameObject* player) {
    time = 0.0f;
    isMove = false;
    if (animator) animator->SetBool("IsMove", false);
    // The state stays MOVE during this second, which keeps OnTriggerEnter from starting a new run
    // before the eating begins.
    Invoke("SetIdleToEat", 1.0f, [this] { SetIdleToEat(); });
    if (player) FaceTowards(player->transform()->position());
}

void Zombie::SetIdleToEat() {
    state = State::IDLE;
    // ZombiePose shows eating only while "IsMove" is false; SetStopToEat cleared that flag a
    // second earlier.
    if (animator) animator->SetBool("IsEat", true);
}

void Zombie::SetMoveOff() {
    time = 0.0f;
    isMove = false;
    if (animator) animator->SetBool("IsMove", false);
    Invoke("SetMoveToIdle", 1.0f, [this] { SetMoveToIdle(); });
}

void Zombie::SetMoveToIdle() {
    state = State::IDLE;
}

void Zombie::FaceTowards(const engine::Vector3& point) {
    const engine::Vector3 d = point - transform()->position();
    // A point straight above or below gives no heading, so the present rotation is kept.
    if (d.x * d.x + d.z * d.z < 1e-12f) return;
    // With x as the first argument the yaw counts from +z towards +x: d = (0, 0, 1) gives 0
    // degrees, (1, 0, 0) gives 90.
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    transform()->SetRotation(engine::Euler(0.0f, yaw, 0.0f));
}
