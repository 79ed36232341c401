// The camera that travels along the street behind the player, shakes, and frames the corners.
#pragma once

#include "common/GameTypes.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "player/GameStateWatcher.h"

namespace engine {
class BlurEffect;
class Camera;
}  // namespace engine

class PlayerController;

// The camera does not follow the player: it travels straight along the street at the player's
// forward speed times cameraSpeed, so the player holds its place on the screen only while it
// keeps pace. The class is split by concern: CameraController.cpp holds the travel, the shake and
// the two speed corrections; CameraFraming.cpp the corner framing.
class CameraController : public engine::ComponentOf<CameraController> {
  public:
    engine::Ref<PlayerController> playerController;
    // The shake timer's start and the shake's base radius, world units.
    float shakeDuration = 0.1f;
    float shakeAmount = 0.2f;
    // The timer loses dt times this per frame: the default shake lasts 0.1 / 0.3 = 1/3 s.
    float decreaseFactor = 0.3f;
    // The direction the camera travels; NONE halts it.
    CAMERA_MODE cameraMode = CAMERA_MODE::NONE;
    // 1 on foot, 1.5 in a vehicle, other values while a correction runs.
    float cameraSpeed = 1.0f;
    // The blur on this camera, off from start-up.
    engine::Ref<engine::BlurEffect> blurComp;
    // Centre of the latest shake, and its remaining timer.
    engine::Vector3 originalPos{0.0f};
    float currentShakeDuration = 0.0f;
    // The player's viewport y at start-up: where the correction after a drive puts it back on a
    // downward street.
    float startPlayerPosY = 0.0f;
    // False while a speed correction runs.
    bool checkCamera = false;

    void EnableBlur();
    void DisableBlur();
    void ShakeCamera();
    // Ends every routine of the camera and corrects its speed until the player, back on foot,
    // is at its place on the screen.
    void CheckCameraPlayer();

    // Re-places the camera around where it stood, every frame for the shake's length.
    engine::Routine Shake();
    // Speed correction in a vehicle: 3 or 1 until the player is back in its band, then 1.5.
    engine::Routine CheckCameraToVehicle();
    // Speed correction after the change back to foot, judged at each physics step.
    engine::Routine CheckCameraToPlayer();
    // The corner framing, started by the game manager as its own routine at every street
    // change: pans until the new street's corner and the player sit at their places, then hands
    // the street to the player and restarts its speed ramp. The corner is the last child of
    // the manager's verticalDiagonalLand (vertical streets) or horizontalFirstLand.
    engine::Routine CheckCameraToPlayer(StreetMode streetMode);
    // The same around a given corner point.
    engine::Routine CheckCameraToPlayer(StreetMode streetMode, engine::Vector3 corner);

    // The player's viewport position in this camera.
    engine::Vector3 PlayerViewport() const;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

  private:
    // What one step of the framing aims for: the viewport coordinate `axis` (0 x, 1 y) of the
    // player or of the corner, brought to `target`, the middle of its band.
    struct FramingAim {
        bool armed = false;
        bool player = false;
        engine::Vector3 corner{0.0f};
        int axis = 0;
        float target = 0.0f;
    };

    engine::Routine FrameCorner(StreetMode streetMode, bool framed, engine::Vector3 corner);
    // One evaluation of the new street's table; true when the framing is done.
    bool EvaluateCorner(StreetMode streetMode, const engine::Vector3& corner);
    // The travel step of a frame, cut short where it would carry the framed point past the
    // middle of its band.
    engine::Vector3 BoundFramingStep(const engine::Vector3& step) const;

    const engine::Camera* ViewCamera() const;
    engine::Vector3 Viewport(const engine::Vector3& world) const;

    GameStateWatcher _gameState;
    FramingAim _aim;
};
