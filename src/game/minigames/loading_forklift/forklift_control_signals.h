// Signals between a forklift game's control panel and its machine, shared by the loading and the
// lifting games and declared in each mini-game's own scope (each scope has its own bus, so the two
// games never hear each other). Each is immutable: its fields are set by its constructor.
// Depends on nothing.
#pragma once

namespace palvex {

// The collect button was used. The loading game leaves isMouseDown false (it fires on release);
// the lifting game tells press (true) from release (false).
struct CollectButtonSignal {
  explicit CollectButtonSignal(bool isMouseDown = false) : isMouseDown(isMouseDown) {}
  const bool isMouseDown;
};

// The lever and the buttons of the panel accept input (true) or ignore it (false).
struct SetControlsEnabledSignal {
  explicit SetControlsEnabledSignal(bool isEnabled) : IsEnabled(isEnabled) {}
  const bool IsEnabled;
};

}  // namespace palvex
