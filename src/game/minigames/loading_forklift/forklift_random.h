// Uniform random numbers for the thrown and the collapsing goods of the loading game, from one
// generator per process seeded by the device (the outcome does not depend on them).
// Depends on nothing.
#pragma once

namespace palvex::ForkliftRandom {

// A float in [min, max].
float Range(float min, float max);
// An int in [min, max].
int Range(int min, int max);

}  // namespace palvex::ForkliftRandom
