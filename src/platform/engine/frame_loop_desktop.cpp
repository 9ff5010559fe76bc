// The desktop's frame loop: a blocking loop on the main thread, paced between windowed frames.
#include <memory>

#include "platform/engine/engine.h"

namespace pv {

bool Engine::StartUpHoldsThePage() { return false; }

int Engine::AfterFrameShown(std::function<void()> work, int order) {
  auto id = std::make_shared<int>();
  *id = AddHook(FramePhase::EndOfFrame, [this, id, work = std::move(work)] {
    RemoveHook(*id);
    work();
  }, order);
  return *id;
}

void Engine::Run(std::int64_t maxFrames) {
  for (std::int64_t frame = 0; !quitRequested_ && (maxFrames < 0 || frame < maxFrames); ++frame) {
    RunFrame();
    if (!config_.headless) pacer_.Wait(targetFrameRate_, lastFrameStart_);
  }
}

}  // namespace pv
