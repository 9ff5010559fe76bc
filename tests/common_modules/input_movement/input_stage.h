// A scene scope with the input and movement installers over the game's content, in a headless
// engine fed with touches and mouse presses; and a listener that records every gesture.
#pragma once

#include <memory>
#include <vector>

#include "common/test_engine.h"
#include "common_modules/input_movement/input_listeners.h"
#include "platform/assets/content.h"
#include "platform/di/container.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"

namespace palvex::testing {

struct GestureRecorder : IInputListener {
  struct Drag {
    pv::Vec2 inputPos, offset;
  };
  void OnInputHold(pv::Vec2 position) override { holds.push_back(position); }
  void OnInputDrag(pv::Vec2 inputPos, pv::Vec2 offset) override { drags.push_back({inputPos, offset}); }
  void OnInputFinished() override { ++ends; }
  void Clear() { *this = {}; }

  std::vector<pv::Vec2> holds;
  std::vector<Drag> drags;
  int ends = 0;
};

class InputStage {
 public:
  InputStage();
  // Builds the scope from the installers on the scene's "SceneContext" (both modules), once the
  // scene holds what the test placed in it.
  void Build();

  void Touch(int id, pv::TouchPhase phase, pv::Vec2 at) { t->input().FeedTouch(id, phase, at); }
  void Frames(int n = 1) { t.Frames(n); }

  pv::testing::TestEngine t;
  pv::assets::Content& content;
  pv::Scene& scene;
  pv::di::DiContainer scope{"InputMovement"};
};

}  // namespace palvex::testing
