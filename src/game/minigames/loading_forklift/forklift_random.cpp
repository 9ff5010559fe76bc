/*
 * Both overloads draw from one Mersenne Twister, created and seeded on the first call, so later
 * calls continue the same sequence.
 */
#include "game/minigames/loading_forklift/forklift_random.h"

#include <random>

namespace palvex::ForkliftRandom {

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

float Range(float min, float max) { return std::uniform_real_distribution<float>(min, max)(Generator()); }

int Range(int min, int max) { return std::uniform_int_distribution<int>(min, max)(Generator()); }

}  // namespace palvex::ForkliftRandom
