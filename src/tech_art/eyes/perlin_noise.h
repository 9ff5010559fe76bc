// Smooth two-dimensional gradient noise in 0..1, for gentle drifting motion: nearby points give
// nearby values, whole-number points give 0.5, and the pattern repeats every 256 units.
// Depends on nothing.
#pragma once

namespace palvex::tech_art {

float PerlinNoise(float x, float y);

}  // namespace palvex::tech_art
