// The canvas of the demo screen, built in code until content scenes replace it: a top bar with the
// level and coins, a progress bar (horizontal fill), a timer (radial fill), a toggle, a scrolling
// strip of tiles and a big button. `tiles` sets the strip's length (the benchmark asks for many).
#pragma once

namespace pv {
class Scene;
}

namespace palvex::app {

void BuildDemoCanvas(pv::Scene& scene, int tiles = 8);

}  // namespace palvex::app
