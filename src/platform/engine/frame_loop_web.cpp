// The browser's frame loop: one frame per animation frame of the page. The main thread may not
// block (the page would freeze), so Run hands the loop to the browser and does not return.
#include <emscripten.h>

#include <functional>
#include <memory>

#include "platform/engine/engine.h"

namespace pv {

namespace {

struct Loop {
  Engine* engine;
  std::int64_t framesLeft;  // negative: no limit
};

void RunOneFrame(void* arg) {
  Loop& loop = *static_cast<Loop*>(arg);
  if (loop.engine->quitRequested() || loop.framesLeft == 0) {
    emscripten_cancel_main_loop();
    return;
  }
  loop.engine->RunFrame();
  if (loop.framesLeft > 0) --loop.framesLeft;
}

}  // namespace

// The page paints between its tasks; main (start-up) is one, and so is each animation frame.
bool Engine::StartUpHoldsThePage() { return true; }

// The frame's end hands the work to a task of its own (a zero timeout), which the page runs once
// the animation-frame callback has returned and the frame has gone to the screen. The engine lives
// as long as the page (Run never returns).
int Engine::AfterFrameShown(std::function<void()> work, int order) {
  auto id = std::make_shared<int>();
  *id = AddHook(FramePhase::EndOfFrame, [this, id, work = std::move(work)] {
    RemoveHook(*id);
    emscripten_async_call([](void* arg) {
      std::unique_ptr<std::function<void()>> task(static_cast<std::function<void()>*>(arg));
      (*task)();
    }, new std::function<void()>(work), 0);
  }, order);
  return *id;
}

void Engine::Run(std::int64_t maxFrames) {
  static Loop loop;
  loop = {this, maxFrames};
  // 0 frames per second: the browser's requestAnimationFrame. Simulating an infinite loop ends the
  // caller here without unwinding its stack, so main's objects live while frames run.
  emscripten_set_main_loop_arg(&RunOneFrame, &loop, 0, 1);
}

}  // namespace pv
