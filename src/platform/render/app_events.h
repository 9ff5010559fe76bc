// How the window's and the OS's application events reach the engine: quit; focus gained or lost;
// minimise, restore and the mobile lifecycle (will or did enter the background or the foreground,
// low memory) as pause changes. Focus and pause are raised only when they change, whichever event
// says so first, so the game saves once per trip to the background.
#pragma once

union SDL_Event;

namespace pv {
class Engine;
}

namespace pv::render {

class AppEvents {
 public:
  explicit AppEvents(Engine& engine) : engine_(engine) {}

  // The lifecycle events only (SDL's event filter, where the OS still gives time): the mobile ones,
  // termination (a browser page closing) and the window hidden or shown (a browser tab); returns
  // whether the event was one.
  bool HandleLifecycle(const SDL_Event& event);
  // Everything above; returns whether the event was one of them.
  bool Handle(const SDL_Event& event);

 private:
  void SetFocus(bool focused);
  void SetPaused(bool paused);

  Engine& engine_;
  bool focused_ = true;
  bool paused_ = false;
};

}  // namespace pv::render
