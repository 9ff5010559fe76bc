// The desktop's frame loop: a blocking loop on the main thread, paced between windowed frames.
#include "platform/engine/engine.h"

namespace pv {

bool Engine::StartUpHoldsThePage() { return false; }

void Engine::Run(std::int64_t maxFrames) {
  for (std::int64_t frame = 0; !quitRequested_ && (maxFrames < 0 || frame < maxFrames); ++frame) {
    RunFrame();
    if (!config_.headless) pacer_.Wait(targetFrameRate_, lastFrameStart_);
  }
}

}  // namespace pv
