/*
 * Keeps the subscriptions behind the gesture events and supplies the screen and clock readings
 * that derived inputs use. A full listener is split into its three parts, and each part is stored
 * in its own event under its own address. Removal looks up that same address, so both directions
 * must go through the same base types.
 */
#include "common_modules/input_movement/player_input.h"

#include <algorithm>

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/render/render_system.h"

namespace palvex {

pv::Vec2 BasePlayerInput::ScreenFraction(pv::Vec2 movement) {
  glm::ivec2 screen = pv::render::RenderSystem::Get(pv::Engine::Current()).screenSize();
  // The floor of 1 avoids dividing by zero on an empty screen; on 1000 by 2000 pixels, a movement
  // of (10, 10) gives (0.01, 0.005).
  return movement / pv::Vec2(std::max(screen.x, 1), std::max(screen.y, 1));
}

float BasePlayerInput::Now() { return float(pv::Engine::Current().time().time); }

void BasePlayerInput::Subscribe(IInputListener& listener) {
  // The cast selects the overload for one part; without it this method would call itself
  // endlessly.
  Subscribe(static_cast<IHoldListener&>(listener));
  Subscribe(static_cast<IDragListener&>(listener));
  Subscribe(static_cast<IInputFinishedListener&>(listener));
}

void BasePlayerInput::Unsubscribe(IInputListener& listener) {
  Unsubscribe(static_cast<IHoldListener&>(listener));
  Unsubscribe(static_cast<IDragListener&>(listener));
  Unsubscribe(static_cast<IInputFinishedListener&>(listener));
}

void BasePlayerInput::Subscribe(IHoldListener& listener) {
  // The handler holds a reference, so the listener must unsubscribe before it is destroyed.
  holdEvent.Add(&listener, [&listener](pv::Vec2 position) { listener.OnInputHold(position); });
}

void BasePlayerInput::Unsubscribe(IHoldListener& listener) { holdEvent.Remove(&listener); }

void BasePlayerInput::Subscribe(IDragListener& listener) {
  dragEvent.Add(&listener, [&listener](pv::Vec2 inputPos, pv::Vec2 offset) { listener.OnInputDrag(inputPos, offset); });
}

void BasePlayerInput::Unsubscribe(IDragListener& listener) { dragEvent.Remove(&listener); }

void BasePlayerInput::Subscribe(IInputFinishedListener& listener) {
  touchEndEvent.Add(&listener, [&listener] { listener.OnInputFinished(); });
}

void BasePlayerInput::Unsubscribe(IInputFinishedListener& listener) { touchEndEvent.Remove(&listener); }

}  // namespace palvex

PV_REGISTER_SETTINGS(palvex::PlayerInputSettings, "PlayerInputSettings");
