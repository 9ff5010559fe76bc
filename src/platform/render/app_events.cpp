/*
 * Turns SDL events into focus and pause changes, and quit, on the engine. Handle offers each event
 * to HandleLifecycle first, then takes quit and the remaining window events itself. Both routes
 * end in SetFocus and SetPaused, which drop a value they already hold, so overlapping events such
 * as minimised and hidden raise one pause.
 */
#include "platform/render/app_events.h"

#include <SDL.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace pv::render {

bool AppEvents::HandleLifecycle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      // Focus goes before the pause starts; the way back runs in reverse, unpausing before focus
      // returns.
      SetFocus(false);
      SetPaused(true);
      return true;
    case SDL_APP_LOWMEMORY:
      log::Warning("the system is low on memory");
      return true;
    case SDL_APP_WILLENTERFOREGROUND:
      // Taken but without effect: the resume waits for SDL_APP_DIDENTERFOREGROUND.
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      SetFocus(true);
      return true;
    // The page closing (the browser's beforeunload): the last moment the game can save.
    case SDL_APP_TERMINATING:
      SetFocus(false);
      SetPaused(true);
      return true;
    // The page hidden (another tab, another app on a phone) or shown again, as the OS's background.
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_HIDDEN) {
        SetFocus(false);
        SetPaused(true);
        return true;
      }
      if (event.window.event == SDL_WINDOWEVENT_SHOWN) {
        SetPaused(false);
        SetFocus(true);
        return true;
      }
      // Not a lifecycle event, so Handle goes on to its own window switch.
      return false;
    default:
      return false;
  }
}

bool AppEvents::Handle(const SDL_Event& event) {
  if (HandleLifecycle(event)) return true;
  if (event.type == SDL_QUIT) {
    engine_.Quit();
    return true;
  }
  if (event.type != SDL_WINDOWEVENT) return false;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(true); return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(false); return true;
    case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); return true;
    case SDL_WINDOWEVENT_RESTORED: SetPaused(false); return true;
    default: return false;
  }
}

void AppEvents::SetFocus(bool focused) {
  if (focused == focused_) return;
  // Stored before the engine is told, so a repeat arriving during that call stops at the test
  // above.
  focused_ = focused;
  engine_.RaiseFocus(focused);
}

void AppEvents::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  engine_.RaisePause(paused);
}

}  // namespace pv::render
