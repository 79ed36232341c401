// A splitmix-seeded xoshiro256** generator, so runs repeat exactly on every machine.
#include "engine/Random.h"

namespace engine {
namespace {
// Turns one seed into a repeatable stream that every draw shares. InitState expands the seed into
// four state words, Next advances them, and the public draws build on Next, so an added or removed
// draw shifts all later results until the next InitState.
uint64_t g_seed = 1;
uint64_t g_state[4];

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// Seeds during static initialisation, since an all-zero state would make Next return zero forever.
struct Seeder {
    Seeder() { Random::InitState(1); }
} g_seeder;
}  // namespace

void Random::InitState(uint64_t seed) {
    g_seed = seed;
    uint64_t x = seed;
    for (auto& s : g_state) s = SplitMix(x);
}

uint64_t Random::Seed() {
    return g_seed;
}

uint64_t Random::Next() {
    const uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
    const uint64_t t = g_state[1] << 17;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = Rotl(g_state[3], 45);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened first, as b - a can overflow int: -2000000000 to 2000000000 spans 4000000000. For
    // Range(1, 7), a draw of 20 gives 20 % 6 = 2, hence 3.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(Next() % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float a, float b) {
    const float lo = a < b ? a : b;
    const float hi = a < b ? b : a;
    return lo + (hi - lo) * Value();
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Rejecting the cube's corners keeps points uniform in the ball, so the number of draws
        // used varies.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine
