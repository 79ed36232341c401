// The flash of the screen when the player dies.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {
class Image;
}  // namespace engine

// Lives on an object that stays active and drives a full-screen image elsewhere in the layout:
// the image's colour in the layout is the flash at its brightest; it shows at the death and
// fades out, still faintly there when the game-over card arrives.
class HitFlash : public engine::ComponentOf<HitFlash> {
  public:
    engine::Ref<engine::Image> image;
    float fadeSeconds = 0.8f;

    // Seconds since the flash began; negative while none shows.
    float Age() const { return _age; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void Flash();

    engine::Vector4 _peak{1.0f};
    float _age = -1.0f;
    engine::Subscription _died;
};
