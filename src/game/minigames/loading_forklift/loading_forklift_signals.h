// The loading game's own signals, declared in its scope beside the shared control signals
// (forklift_control_signals.h). Each is immutable: its fields are set by its constructor.
// Depends on nothing.
#pragma once

#include <string>

namespace palvex {

// The lever's sideways state, 0..1; 0.5 is neutral.
struct HorizontalInputSignal {
  explicit HorizontalInputSignal(float value) : Value(value) {}
  const float Value;
};

// The lever's forward/back state, 0..1; 0.5 is neutral.
struct VerticalInputSignal {
  explicit VerticalInputSignal(float value) : Value(value) {}
  const float Value;
};

// The fork entered (true) or left (false) the rack's entry zone.
struct ForkInZoneSignal {
  explicit ForkInZoneSignal(bool isEntered) : IsEntered(isEntered) {}
  const bool IsEntered;
};

// The loading game is over; Reason is "" on success, else one of LoadingForklift's fail reasons.
struct GameCompleteSignal {
  GameCompleteSignal(bool isSuccessfully, std::string reason) : IsSuccessfully(isSuccessfully), Reason(std::move(reason)) {}
  const bool IsSuccessfully;
  const std::string Reason;
};

}  // namespace palvex
