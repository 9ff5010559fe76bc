// What a lift ends in, the marker's colours and the signals of the lifting game's scope (declared by
// LiftingForkliftMiniGameInstaller). The button's signals, SetControlsEnabledSignal and
// CollectButtonSignal, are the forklift games' shared ones. Depends on nothing.
#pragma once

#include <string>

namespace palvex {

enum class LiftingResult {
  Ideal = 0,       // in the green zone
  Satisfied = 1,   // in the yellow zone
  Deficiency = 2,  // below the yellow zone: the box is not lifted
  Overturn = 3,    // above the yellow zone: the box tips over
};

// The marker's colour.
enum class ViewType { Green = 0, Yellow = 1, Red = 2, None = 3 };

// The current box is done. Reason: "ideal_lifting", "satisfying_lifting" (successes),
// "cargo_overturn", "insufficient_lifting_height" (failures).
struct StageCompleteSignal {
  bool IsSuccessfully = false;
  std::string Reason;
};

// Fired once at the start: this game runs the tutorial.
struct NeedShowTutorialsSignal {
  bool IsEnabled = false;
};

// Show the hint that asks to hold the button (the forklift reached a box, or in the tutorial the
// button was released before the marker was green).
struct FirstTutorialEnableSignal {};

// In the tutorial the marker reached green and stopped there.
struct ForkInGreenZoneSignal {};

// A height was chosen for real.
struct TutorialsDoneSignal {};

}  // namespace palvex
