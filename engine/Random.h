// The engine-wide seeded random generator; the same seed gives the same run.
#pragma once

#include <cstdint>

#include "engine/Math.h"

namespace engine {

class Random {
  public:
    static void InitState(uint64_t seed);
    static uint64_t Seed();
    // a <= k < b (k == a when b <= a).
    static int Range(int a, int b);
    // Uniform on the closed interval between a and b, whichever is larger.
    static float Range(float a, float b);
    // Uniform in [0, 1].
    static float Value();
    static Vector3 InsideUnitSphere();

  private:
    static uint64_t Next();
};

}  // namespace engine
