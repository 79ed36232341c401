// A perspective camera: its projections, its renderer view, and the list of enabled cameras.
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/BlurEffect.h"
#include "engine/Check.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/SceneRenderer.h"

namespace engine {
namespace {

// Enabled cameras on active objects, in the order they were enabled. Only one engine runs at a
// time, and a camera leaves the list when it is disabled, deactivated or destroyed.
std::vector<Camera*>& EnabledCameras() {
    // The pointers do not own their cameras. Being a local static, the list is built on first use,
    // whichever camera asks first.
    static std::vector<Camera*> cameras;
    return cameras;
}

// Does nothing for a camera that is not listed, so disable, destroy and the destructor can each
// call it. The others keep their order.
void Unlist(Camera* camera) {
    auto& cameras = EnabledCameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}

// Checked at each read, because a listed camera may already be marked destroyed or have lost its
// object.
bool Live(const Camera* camera) {
    return !camera->IsDestroyed() && camera->gameObject() && !camera->gameObject()->IsDestroyed() &&
           camera->isActiveAndEnabled();
}

// Rounds to the nearest pixel, halves upward, and keeps the result on the target: 0.5 of 1081 is
// 540.5, giving 541.
int ToPixel(float t, int extent) {
    return std::clamp(static_cast<int>(std::lround(t * static_cast<float>(extent))), 0, extent);
}

}  // namespace

Camera::~Camera() {
    Unlist(this);
}

void Camera::OnEnable() {
    auto& cameras = EnabledCameras();
    // The search keeps a camera from being listed twice. One that was disabled and enabled again
    // goes to the end.
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::OnDisable() {
    Unlist(this);
}

void Camera::OnDestroy() {
    Unlist(this);
}

// The order is that of enabling, not depth: of two tagged cameras the one enabled earlier wins.
Camera* Camera::main() {
    for (Camera* camera : EnabledCameras()) {
        if (Live(camera) && camera->gameObject()->CompareTag(MAIN_CAMERA_TAG)) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    AllCameras(out);
    return out;
}

void Camera::AllCameras(std::vector<Camera*>& out) {
    // Clearing keeps the vector's memory, so a caller that passes the same one each frame soon
    // stops allocating.
    out.clear();
    for (Camera* camera : EnabledCameras()) {
        if (Live(camera)) out.push_back(camera);
    }
    // By depth, cameras of equal depth in the order they were enabled: an insertion sort, stable
    // without the buffer stable_sort takes, over a handful of cameras.
    for (size_t i = 1; i < out.size(); ++i) {
        Camera* moving = out[i];
        size_t j = i;
        // The strict comparison stops at an equal depth. Depths 1, 0 (a), 0 (b) become a, b, 1,
        // with a still before b.
        for (; j > 0 && moving->depth < out[j - 1]->depth; --j) out[j] = out[j - 1];
        out[j] = moving;
    }
}

void Camera::Render() {
    // Needs a current engine; without a SceneRenderer service nothing is drawn.
    SceneRenderer* renderer = Engine::Current().Service<SceneRenderer>();
    if (renderer != nullptr) renderer->RenderCamera(*this);
}

void Camera::SetTargetTexture(RenderTargetId target, int width, int height) {
    UA_CHECK(target == SCREEN_TARGET || (width > 0 && height > 0),
             "give an off-screen target its width and height in pixels");
    _target = target;
    // The screen's size is not stored but read from Screen on each call, so it follows a resized
    // window.
    _targetWidth = target == SCREEN_TARGET ? 0 : width;
    _targetHeight = target == SCREEN_TARGET ? 0 : height;
}

int Camera::targetWidth() const {
    return _target == SCREEN_TARGET ? Screen::width() : _targetWidth;
}

int Camera::targetHeight() const {
    return _target == SCREEN_TARGET ? Screen::height() : _targetHeight;
}

// The range check matters because shifting a 32-bit value by 32 or more is undefined. Layer 3
// gives 8, and LayerMask({0, 3}) gives 9; an empty list gives 0, which draws nothing.
std::uint32_t Camera::LayerBit(int layer) {
    UA_CHECK(layer >= 0 && layer < 32, "pick a layer from 0 to 31");
    return 1u << static_cast<unsigned>(layer);
}

std::uint32_t Camera::LayerMask(std::initializer_list<int> layers) {
    std::uint32_t mask = 0u;
    for (const int layer : layers) mask |= LayerBit(layer);
    return mask;
}

bool Camera::DrawsLayer(int layer) const {
    return (cullingMask & LayerBit(layer)) != 0u;
}

ViewportRect Camera::viewport() const {
    if (fixedAspect <= 0.0f) return rect;
    const int w = static_cast<int>(std::lround(rect.width * static_cast<float>(targetWidth())));
    const int h = static_cast<int>(std::lround(rect.height * static_cast<float>(targetHeight())));
    const ViewportRect inner = FitAspect(w, h, fixedAspect);
    // FitAspect's answer is relative to `rect`, so it is scaled and shifted into the target. With
    // rect x 0.5 and width 0.5, an inner x of 0.25 and width of 0.5 give x 0.625 and width 0.25.
    return {rect.x + inner.x * rect.width, rect.y + inner.y * rect.height, inner.width * rect.width,
            inner.height * rect.height};
}

// Both edges are rounded and the size is their difference, so cameras side by side share an edge.
// On a target 5 pixels wide, two halves meet at pixel 3 and take 3 and 2; rounding each width
// would give 3 and 3.
glm::ivec4 Camera::pixelRect() const {
    const ViewportRect v = viewport();
    const int w = targetWidth();
    const int h = targetHeight();
    const int x0 = ToPixel(v.x, w);
    const int y0 = ToPixel(v.y, h);
    const int x1 = ToPixel(v.x + v.width, w);
    const int y1 = ToPixel(v.y + v.height, h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

float Camera::aspect() const {
    const glm::ivec4 px = pixelRect();
    // In this vector z is the width and w the height. An empty picture counts as square, so the
    // projections never divide by zero here.
    return px.w > 0 && px.z > 0 ? static_cast<float>(px.z) / static_cast<float>(px.w) : 1.0f;
}

CameraView Camera::ProjectionView() const {
    CameraView view;
    view.position = transform()->position();
    view.rotation = transform()->rotation();
    view.fieldOfView = fieldOfView;
    view.nearClip = nearClipPlane;
    view.farClip = farClipPlane;
    view.viewport = viewport();
    return view;
}

CameraView Camera::ToCameraView() const {
    CameraView view = ProjectionView();
    view.depth = depth;
    view.cullingMask = cullingMask;
    view.clearMode = clearFlags;
    view.backgroundColor = backgroundColor;
    view.skyTopColor = skyTopColor;
    view.skyBottomColor = skyBottomColor;
    view.skyMaterial = skyMaterial;
    view.target = _target;
    view.fog = fog;
    // Looked up each time a view is built, so adding, removing or switching the effect shows in
    // the next view. No component means no blur.
    const BlurEffect* blur = GetComponent<BlurEffect>();
    view.blur = blur && blur->IsBlurring();
    return view;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    return CameraProjection::WorldToViewport(ProjectionView(), aspect(), world);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
    // The inverse of the projection, written out: at distance d the picture is
    // 2 d tan(fov / 2) tall and `aspect` times that wide, centred on the forward axis.
    const CameraView view = ProjectionView();
    // z must be the distance along the camera's forward; at 0 every point falls on the camera's
    // own position.
    const float d = viewportPoint.z;
    const float halfHeight = d * std::tan(glm::radians(view.fieldOfView) * 0.5f);
    const float halfWidth = halfHeight * aspect();
    // Maps 0..1 to -1..1 around the centre. With a field of view of 60, distance 10 and aspect 2,
    // the half height is 5.77 and the half width 11.55, so (1, 0.5, 10) becomes (11.55, 0, 10).
    const Vector3 local{(viewportPoint.x * 2.0f - 1.0f) * halfWidth,
                        (viewportPoint.y * 2.0f - 1.0f) * halfHeight, d};
    // The w of 1 makes the matrix apply the camera's position as well as its rotation.
    return Vector3(CameraProjection::CameraToWorld(view) * Vector4(local, 1.0f));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screenPoint) const {
    const glm::ivec4 px = pixelRect();
    // An empty picture divides by 1 instead of 0.
    const float w = px.z > 0 ? static_cast<float>(px.z) : 1.0f;
    const float h = px.w > 0 ? static_cast<float>(px.w) : 1.0f;
    return {(screenPoint.x - static_cast<float>(px.x)) / w,
            (screenPoint.y - static_cast<float>(px.y)) / h, screenPoint.z};
}

// Undoes ScreenToViewportPoint for a picture that is not empty. With a pixel rect at (100, 0)
// sized 400 by 800, (0.5, 0.25) is pixel (300, 200); z passes through unchanged. The result is not
// rounded or limited to the picture.
Vector3 Camera::ViewportToScreenPoint(const Vector3& viewportPoint) const {
    const glm::ivec4 px = pixelRect();
    return {static_cast<float>(px.x) + viewportPoint.x * static_cast<float>(px.z),
            static_cast<float>(px.y) + viewportPoint.y * static_cast<float>(px.w), viewportPoint.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

}  // namespace engine
