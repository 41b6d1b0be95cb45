#pragma once
#include <cstdint>

namespace sg {

// The game's one random stream (a seeded std::mt19937). The numbers are drawn from the raw
// generator output rather than through std:: distributions, so a seed gives the same sequence
// with every standard library.
class Random {
  public:
    static void Seed(std::uint32_t seed);
    // A whole number in [lo, hi], both ends included. If lo > hi the ends are swapped.
    static int Int(int lo, int hi);
    // A number in [lo, hi] (either order of the ends).
    static float Range(float lo, float hi);
    // A number in [0, 1], both ends included.
    static float Value();
};

}  // namespace sg
