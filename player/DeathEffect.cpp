// The burst of debris and the knock-back at the moment of death.
#include "player/DeathEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "player/PlayerController.h"

namespace {

// The burst is laid out by fixed sequences, not the engine's generator: a draw from that would
// shift every later random choice of the run.
constexpr float GOLDEN_ANGLE = 2.39996323f;
constexpr float BURST_HEIGHT = 0.9f;
// How far inside the screen's sides a burst for a runner that left it is drawn.
constexpr float SCREEN_INSET = 0.06f;

float Fraction(float v) {
    return v - std::floor(v);
}

// A fixed scatter of [0, 1) for piece i and a salt, unrelated to the golden angle's turn (a
// sequence in step with it lays the pieces out on a spiral).
float Scatter(float i, float salt) {
    return Fraction(std::sin(i * 12.9898f + salt * 78.233f) * 43758.5453f);
}

engine::Vector4 Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(rgb & 0xFFu) / 255.0f, 1.0f};
}

bool OnFoot(DeathCause cause) {
    return cause == DeathCause::ZOMBIE || cause == DeathCause::OBSTACLE ||
           cause == DeathCause::HOUSE;
}

}  // namespace

std::vector<engine::Vector4> DeathEffect::Colors(DeathCause cause) {
    switch (cause) {
        case DeathCause::ZOMBIE:  // blood, and the zombie's green
            return {Hex(0xD0241C), Hex(0x8E1410), Hex(0xE8473A), Hex(0x7BC63A)};
        case DeathCause::OBSTACLE:  // sparks and burnt metal off the wreck
            return {Hex(0xFF8A1E), Hex(0xFFD23F), Hex(0x3A3A3A), Hex(0xD0241C)};
        case DeathCause::HOUSE:  // brick and plaster
            return {Hex(0xB5523B), Hex(0xE6DED0), Hex(0x7A7A7A), Hex(0xD0241C)};
        case DeathCause::VEHICLE_HOUSE:  // sparks, glass and brick
            return {Hex(0xFF8A1E), Hex(0xFFD23F), Hex(0xBFE6FF), Hex(0xB5523B)};
        case DeathCause::EDGE:
        case DeathCause::NONE:
            break;
    }
    return {Hex(0xFFFFFF), Hex(0xFFD23F), Hex(0xD0241C)};
}

void DeathEffect::OnEnable() {
    _died = PlayerController::PlayerDied.Subscribe([this] { Burst(); });
}

void DeathEffect::OnDisable() {
    _died = {};
}

engine::Vector3 DeathEffect::BurstPoint() const {
    engine::Vector3 point = player->transform()->position();
    const engine::Camera* view = engine::Camera::main();
    if (view == nullptr) return point + engine::Vector3{0.0f, BURST_HEIGHT, 0.0f};
    engine::Vector3 seen = view->WorldToViewportPoint(point);
    const float x = std::clamp(seen.x, SCREEN_INSET, 1.0f - SCREEN_INSET);
    const float y = std::clamp(seen.y, SCREEN_INSET, 1.0f - SCREEN_INSET);
    if (x != seen.x || y != seen.y) {
        // The ground under that point of the screen.
        const engine::Vector3 origin = view->transform()->position();
        const engine::Vector3 ray = view->ViewportToWorldPoint({x, y, 100.0f}) - origin;
        if (ray.y < 0.0f) point = origin + ray * (-origin.y / ray.y);
    }
    point.y = BURST_HEIGHT;
    return point;
}

void DeathEffect::Burst() {
    if (player == nullptr) return;
    const DeathCause cause = player->deathCause;
    const std::vector<engine::Vector4> colors = Colors(cause);
    const engine::Vector3 point = BurstPoint();
    engine::Transform* root = transform();
    _pieces.assign(static_cast<size_t>(root->childCount()), Piece{});
    for (int i = 0; i < root->childCount(); ++i) {
        Piece& piece = _pieces[static_cast<size_t>(i)];
        const float fi = static_cast<float>(i);
        const float angle = fi * GOLDEN_ANGLE;
        // Some pieces drop close by and some fly far, so the burst reads as a splash, not a ring.
        const float reach = 0.1f + 0.9f * Scatter(fi, 1.0f);
        const float lift = 0.5f + 0.5f * Scatter(fi, 2.0f);
        piece.velocity = {std::cos(angle) * spreadSpeed * reach, riseSpeed * lift,
                          std::sin(angle) * spreadSpeed * reach};
        // Big enough to read from the street camera: 8 to 15 pixels on a 540-wide screen.
        piece.size = 0.45f + 0.4f * lift;
        piece.spin = 360.0f + 360.0f * reach;
        piece.spinAxis = glm::normalize(engine::Vector3{std::sin(angle), 1.0f, std::cos(angle)});

        engine::GameObject* object = root->GetChild(i)->gameObject();
        object->transform()->SetPosition(point);
        object->transform()->SetLocalScale(engine::Vector3{piece.size});
        if (auto* renderer = object->GetComponent<engine::MeshRenderer>())
            renderer->tint = colors[static_cast<size_t>(i) % colors.size()];
        object->SetActive(true);
    }
    _knocked = OnFoot(cause) && player->main != nullptr;
    if (_knocked) {
        _figureStart = player->main->transform()->localPosition();
        _figureTurn = player->main->transform()->localRotation();
    }
    _age = 0.0f;
}

void DeathEffect::MovePieces(float dt) {
    engine::Transform* root = transform();
    const float left = lifetime - _age;
    const float shrink = std::clamp(left / shrinkSeconds, 0.0f, 1.0f);
    for (int i = 0; i < root->childCount() && static_cast<size_t>(i) < _pieces.size(); ++i) {
        Piece& piece = _pieces[static_cast<size_t>(i)];
        engine::Transform* t = root->GetChild(i);
        if (!piece.landed) {
            piece.velocity.y -= gravity * dt;
            engine::Vector3 p = t->position() + piece.velocity * dt;
            // Pieces come to rest on the road and lie there until they shrink away.
            if (p.y <= piece.size * 0.5f) {
                p.y = piece.size * 0.5f;
                piece.landed = true;
            }
            t->SetPosition(p);
            t->SetLocalRotation(engine::AngleAxis(piece.spin * dt, piece.spinAxis) *
                                t->localRotation());
        }
        t->SetLocalScale(engine::Vector3{piece.size * shrink});
    }
}

void DeathEffect::KnockBack() {
    if (!_knocked || player == nullptr || player->main == nullptr) return;
    const float t = std::clamp(_age / knockSeconds, 0.0f, 1.0f);
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // The figure faces its local +x: a turn about z tips its head towards -x, backwards.
    engine::Transform* figure = player->main->transform();
    figure->SetLocalRotation(_figureTurn *
                             engine::AngleAxis(knockDegrees * eased, engine::Vec3::forward));
    figure->SetLocalPosition(_figureStart + engine::Vector3{-knockDistance * eased, 0.0f, 0.0f});
}

void DeathEffect::Update() {
    if (_age < 0.0f) return;
    _age += engine::Time::deltaTime();
    MovePieces(engine::Time::deltaTime());
    KnockBack();
    if (_age < lifetime) return;
    // The runner stays where it fell; only the debris goes.
    engine::Transform* root = transform();
    for (int i = 0; i < root->childCount(); ++i) root->GetChild(i)->gameObject()->SetActive(false);
    _age = -1.0f;
}
