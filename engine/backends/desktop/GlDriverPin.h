// Under AddressSanitizer: keeps the OpenGL driver's libraries loaded until the process ends.
#pragma once

namespace engine {

// SDL unloads Mesa's EGL and driver libraries when the window closes, and what those libraries
// still held then reads as a leak of an unknown module at exit. Pinning them once a context
// exists leaves the leak check to report only what the game itself forgot. Does nothing in a
// build without the sanitizer.
void PinGlDriverUnderSanitizer();

}  // namespace engine
