// Cost of a frame of animators: 100 animated objects with three animated children each, every
// child keyed on position, rotation and scale with smooth keys, in a looping clip with an event.
// The frame without animators is measured alongside, so the animators' own share is the difference.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "common/test_engine.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace {

using namespace pv::anim;

class Counter : public pv::Component, public IAnimationEventReceiver {
 public:
  bool OnAnimationEvent(std::string_view, const AnimationEventArgs&) override {
    benchmark::DoNotOptimize(++count);
    return true;
  }
  int count = 0;
};

std::shared_ptr<const StateMachine> WalkMachine() {
  constexpr auto kSmooth = Interpolation::Smooth;
  Clip walk("walk", 1, true);
  for (const char* child : {"Body", "Body/Arm", "Head"}) {
    walk.AddTrack({child, Property::Position,
                   {Key::Vector(0, {0, 0, 0}, kSmooth), Key::Vector(0.5f, {0, 1, 0}, kSmooth), Key::Vector(1, {0, 0, 0})}});
    walk.AddTrack({child, Property::Rotation,
                   {Key::Vector(0, {0, 0, 0}, kSmooth), Key::Vector(0.25f, {0, 90, 0}, kSmooth),
                    Key::Vector(0.75f, {0, 270, 0}, kSmooth), Key::Vector(1, {0, 360, 0})}});
    walk.AddTrack({child, Property::Scale, {Key::Vector(0, {1, 1, 1}), Key::Vector(1, {2, 2, 2})}});
  }
  walk.AddEvent({0.5f, "Step", {}});
  StateMachineDesc desc;
  desc.clips.push_back(std::move(walk));
  desc.states = {{.name = "walk", .clip = "walk"}};
  return std::make_shared<StateMachine>(std::move(desc));
}

void BuildScene(pv::Engine& engine, bool animated) {
  Attach(engine);
  auto machine = WalkMachine();
  pv::Scene& scene = engine.scenes().activeScene();
  for (int i = 0; i < 100; ++i) {
    pv::SceneObject& rig = scene.CreateObject("Rig" + std::to_string(i));
    pv::SceneObject& body = scene.CreateObject("Body", &rig.transform());
    scene.CreateObject("Arm", &body.transform());
    scene.CreateObject("Head", &rig.transform());
    rig.AddComponent<Counter>();
    if (animated) rig.AddComponent<Animator>(machine);
  }
}

void BM_FrameOf100Animators(benchmark::State& state) {
  pv::testing::TestEngine engine;
  BuildScene(engine.engine(), state.range(0) != 0);
  engine.Frames(2);
  for (auto _ : state) engine->RunFrame();
}
BENCHMARK(BM_FrameOf100Animators)->ArgName("animated")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
