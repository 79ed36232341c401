// A perspective camera: what it draws, where, and its world/viewport/screen projections.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// The camera looks along its object's forward (+z) with its up as the picture's up. Viewport
// points run from (0, 0) at the bottom left to (1, 1) at the top right of the camera's picture,
// with z the distance in front of the camera along its forward (negative behind it). Screen
// points are pixels of the screen (or of the off-screen target) with the origin at the bottom
// left. All projections go through CameraProjection, the same code the renderer draws with,
// and the aspect comes from the same whole-pixel viewport the renderer sets, so what the game
// measures is exactly what the picture shows.
class Camera : public ComponentOf<Camera> {
  public:
    static constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    float fieldOfView = 60.0f;  // vertical, degrees; a wider window shows more at the sides
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // cameras draw from low to high depth
    std::uint32_t cullingMask = ALL_LAYERS;
    ClearMode clearFlags = ClearMode::SkyGradient;
    Vector4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    // The sky gradient: the shared sky material's colours win over these when one is set.
    MaterialId skyMaterial = NO_MATERIAL;
    Vector4 skyTopColor = CameraView{}.skyTopColor;
    Vector4 skyBottomColor = CameraView{}.skyBottomColor;
    FogSettings fog;
    // The part of the target the camera draws into, normalized, (0, 0) bottom left.
    ViewportRect rect;
    // When positive, the picture keeps this width / height inside `rect`, centred, with bars
    // beside or above it; the viewport math then counts only the picture. 0 fills `rect`.
    // A portrait game sets 9/16 so a wide window shows the framing the game was tuned for.
    float fixedAspect = 0.0f;

    // Off-screen drawing: a target made by the renderer, whose pixel size the camera needs for
    // its aspect. SCREEN_TARGET draws to the screen again.
    void SetTargetTexture(RenderTargetId target, int width, int height);
    RenderTargetId targetTexture() const { return _target; }
    // Draws this camera once, now, into its target (not the screen), with what the scene holds
    // at this moment; the frame's own drawing is not touched. Needs the engine's SceneRenderer.
    void Render();
    // The pixel size of what the camera draws into: its target's, or the screen's.
    int targetWidth() const;
    int targetHeight() const;

    // Culling masks: bit n draws layer n (0 to 31).
    static std::uint32_t LayerBit(int layer);
    static std::uint32_t LayerMask(std::initializer_list<int> layers);
    bool DrawsLayer(int layer) const;

    // The viewport after `fixedAspect`, normalized to the target.
    ViewportRect viewport() const;
    // That viewport in whole pixels of the target, rounded as the renderer rounds it:
    // x, y of the bottom left corner, then width and height.
    glm::ivec4 pixelRect() const;
    int pixelWidth() const { return pixelRect().z; }
    int pixelHeight() const { return pixelRect().w; }
    // Width / height of the picture in pixels.
    float aspect() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // z of the argument is the distance in front of the camera, as WorldToViewportPoint gives it.
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;

    // Everything the renderer needs of this camera this frame, including the blur switch.
    CameraView ToCameraView() const;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera on an active object, by depth (equal depths keep the order in which
    // they were enabled).
    static std::vector<Camera*> allCameras();
    // The same into `out` (emptied first), for a caller that asks every frame.
    static void AllCameras(std::vector<Camera*>& out);

    Camera() = default;
    Camera(const Camera&) = default;
    // A camera never outlives its place in the list of enabled cameras.
    ~Camera() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // The fields the projections read; ToCameraView adds the looks.
    CameraView ProjectionView() const;

    RenderTargetId _target = SCREEN_TARGET;
    int _targetWidth = 0;
    int _targetHeight = 0;
};

}  // namespace engine
