// The screen's size in pixels: what the window shows, the UI lays out in, pointers count in.
#pragma once

namespace engine {

// One Screen is installed per engine as a service (InputSystem::Install provides one); the
// static functions read the current engine's. Without one the screen is a portrait phone's
// 540 x 960, which is what headless runs and unit tests see.
class Screen {
  public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    static int width();
    static int height();
    // The window backend (or the app at start-up) reports a new size. Needs an installed Screen.
    static void SetResolution(int width, int height);
    // The current engine's screen, or null when none is installed.
    static Screen* Current();

    int pixelWidth() const { return _width; }
    int pixelHeight() const { return _height; }
    // A minimized window reports 0 x 0; such sizes keep the last real one, so no projection
    // ever divides by a zero height.
    void Resize(int width, int height);

  private:
    int _width = DEFAULT_WIDTH;
    int _height = DEFAULT_HEIGHT;
};

}  // namespace engine
