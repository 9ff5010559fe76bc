// A yard of crates for the batching figures: `count` unit cubes in a square grid about the origin,
// each turned a little and coloured by one of four shared materials, below an "Area" object whose
// AreaBatcher covers the yard with 4 × 1 × 4 cells. A camera looks down on it from the south.
#pragma once

#include "platform/engine/engine.h"
#include "tech_art/batching/area_batcher.h"

namespace palvex::bench {

tech_art::AreaBatcher& BuildCrateYard(pv::Engine& engine, int count);

}  // namespace palvex::bench
