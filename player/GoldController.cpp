// A gold piece's bobbing and its rise when collected.
#include "player/GoldController.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "ui/CoinManager.h"

// Moves the piece with two routines tied together by stopBounce: Start runs Bounce, and GoUp sets
// the flag before it starts Up, so Bounce leaves its loops without writing the position that Up
// now drives.
void GoldController::Start() {
    StartRoutine(Bounce());
}

void GoldController::GoUp() {
    stopBounce = true;
    StartRoutine(Up());
}

engine::Routine GoldController::Bounce() {
    // The bobbing ends at the frame after stopBounce without moving the piece again.
    while (!stopBounce) {
        // Read again each cycle, so a bob starts from wherever the last one left the piece.
        const engine::Vector3 start = transform()->position();
        const engine::Vector3 end = start + engine::Vector3{0.0f, 0.3f, 0.0f};
        float t = 0.0f;
        while (t < 0.5f && !stopBounce) {
            t += engine::Time::deltaTime();
            // Half a second each way, so t is doubled into a fraction: t = 0.25 gives 0.5, which
            // is 0.15 up.
            transform()->SetPosition(engine::Lerp(start, end, t * 2.0f));
            co_await engine::NextFrame{};
        }
        float r = 0.0f;
        while (r < 0.5f && !stopBounce) {
            r += engine::Time::deltaTime();
            transform()->SetPosition(engine::Lerp(end, start, r * 2.0f));
            co_await engine::NextFrame{};
        }
    }
}

engine::Routine GoldController::Up() {
    const engine::Vector3 start = transform()->position();
    const engine::Vector3 end = start + engine::Vector3{0.0f, 4.0f, 0.0f};
    const engine::Quaternion startRot = transform()->rotation();
    const engine::Quaternion endRot = engine::Euler(0.0f, 180.0f, 0.0f);
    float t = 0.0f;
    while (true) {
        t += engine::Time::deltaTime();
        transform()->SetPosition(engine::Lerp(start, end, t));
        transform()->SetRotation(engine::Lerp(startRot, endRot, t));
        co_await engine::NextFrame{};
        // Tested after the wait, so the final pose stands for a frame before the piece is
        // deactivated.
        if (t >= 1.0f) {
            CoinManager* coins = CoinManager::Instance;
            transform()->SetParent(coins ? coins->transform() : nullptr, true);
            gameObject()->SetActive(false);
            co_return;
        }
    }
}
