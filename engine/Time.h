// Frame time, game time, the fixed step and the frame count of the running engine.
#pragma once

#include <cstdint>

namespace engine {

class Time {
  public:
    // Seconds of the current frame; during fixed steps, the fixed step.
    static float deltaTime();
    static float fixedDeltaTime();
    // Game time at the start of this frame.
    static float time();
    static double timeAsDouble();
    // The frame's own time, which runs on while game time is stopped.
    static float unscaledDeltaTime();
    static double unscaledTime();
    static uint64_t frameCount();
    static bool inFixedStep();
};

// What the game asks of the display loop.
class Application {
  public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static void Quit();
    static bool quitRequested();
};

}  // namespace engine
