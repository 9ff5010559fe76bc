#include "platform/engine/engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/file_system.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace pv {

namespace {
Engine* current = nullptr;
// Caps the fixed steps of one frame so that a long frame cannot spiral.
constexpr int kMaxFixedStepsPerFrame = int(Time::kMaximumDeltaTime / Time::kFixedDeltaTime) + 1;
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)) {
  if (current) throw std::logic_error("Engine::Engine(): another engine is running in this process");
  std::filesystem::path dataDir = config_.dataDirectory.empty() ? Device::DefaultDataDirectory() : config_.dataDirectory;
  if (config_.lockDataFolder) {
    std::string error;
    dataFolderLock_ = DataFolderLock::Acquire(dataDir, error);
    if (!dataFolderLock_) throw std::runtime_error(error);
    // Only the holder of the lock may clear what an interrupted write left.
    RemoveTemporaryFiles(FileSystem::Native(), dataDir / Prefs::kFileName);
  }
  current = this;
  device_ = std::make_unique<Device>(dataDir, config_.applicationVersion);
  if (!config_.durableWriter) ownDurableWriter_ = DurableWriter::Create();
  durableWriter_ = config_.durableWriter ? config_.durableWriter : ownDurableWriter_.get();
  prefs_ = std::make_unique<Prefs>(device_->dataDirectory() / Prefs::kFileName, durableWriter_);
  scenes_ = std::make_unique<SceneManager>(*this);
  input_ = std::make_unique<Input>(*this);
  startTime_ = lastFrameStart_ = std::chrono::steady_clock::now();
}

Engine::~Engine() {
  Shutdown();
  current = nullptr;
}

bool Engine::Shutdown() {
  if (shuttingDown_) return savedAtShutdown_;
  shuttingDown_ = true;
  quitting.Raise();
  scenes_->DestroyAll();
  // Subsystems go in reverse order of adding (later ones may use earlier ones).
  while (!subsystems_.empty()) subsystems_.pop_back();
  subsystemIndex_.clear();
  // What the last scopes saved on their way out reaches the disk before the engine is gone.
  savedAtShutdown_ = durableWriter_->WaitAll();
  return savedAtShutdown_;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("Engine::Current(): no engine is running");
  return *current;
}

Engine* Engine::TryCurrent() { return current; }

int Engine::AddHook(FramePhase phase, std::function<void()> hook, int order) {
  auto& list = hooks_[int(phase)];
  int id = nextHookId_++;
  // The upper bound places a hook behind those of equal order: adding order 0 to 0, 0, 10 inserts
  // at index 2.
  auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& h) { return o < h.order; });
  list.insert(at, Hook{id, order, std::move(hook)});
  return id;
}

void Engine::RemoveHook(int id) {
  for (auto& list : hooks_) {
    for (Hook& hook : list) {
      if (hook.id == id) hook.fn = nullptr;  // erased on the next run of the phase, never mid-run
    }
  }
}

void Engine::RunHooks(FramePhase phase) {
  auto& list = hooks_[int(phase)];
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].fn) {
      // Calling a copy matters because adding a hook may reallocate the list, and removing this
      // one clears its stored function while it runs.
      auto fn = list[i].fn;  // a hook may add hooks to its own phase
      fn();
    }
  }
  std::erase_if(list, [](const Hook& h) { return !h.fn; });
}

void Engine::AdvanceClock() {
  double realDelta;
  if (config_.headless) {
    realDelta = config_.headlessFrameTime;
  } else {
    auto now = std::chrono::steady_clock::now();
    // The first frame has no predecessor, so its delta is zero and start-up time is not counted.
    realDelta = time_.frameCount == 0 ? 0 : std::chrono::duration<double>(now - lastFrameStart_).count();
    lastFrameStart_ = now;
  }
  ++time_.frameCount;
  time_.unscaledTime += realDelta;
  // Only the deltas and game time are clamped; unscaledTime above took the full real delta.
  double clamped = std::min(realDelta, Time::kMaximumDeltaTime);
  time_.unscaledDeltaTime = clamped;
  time_.deltaTime = clamped * time_.timeScale;
  time_.time += time_.deltaTime;
}

void Engine::RunFixedSteps() {
  // Time short of a full step carries over. With 0.02 s steps and frames of 0.0167 s, the first
  // frame runs no step, and the second reaches 0.0333, runs one and keeps 0.0133.
  accumulator_ += time_.deltaTime;
  double frameDelta = time_.deltaTime;
  double frameTime = time_.time;
  int steps = 0;
  time_.inFixedStep = true;
  time_.deltaTime = Time::kFixedDeltaTime;
  // A small tolerance keeps 0.02 s steps from drifting a step late on float rounding.
  while (accumulator_ + 1e-9 >= Time::kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    accumulator_ -= Time::kFixedDeltaTime;
    time_.fixedTime += Time::kFixedDeltaTime;
    // During a step the clock shows fixed time, so callbacks see a steady step; the frame's values
    // are restored after the loop.
    time_.time = time_.fixedTime;
    ForEachListed([](Component& c) { c.FixedUpdate(); });
    RunHooks(FramePhase::BeforePhysicsStep);
    RunHooks(FramePhase::PhysicsStep);
    RunHooks(FramePhase::AfterPhysicsStep);
    ++steps;
  }
  // At the cap the remaining backlog is dropped, or the following frames would have to work it
  // off.
  if (steps == kMaxFixedStepsPerFrame) accumulator_ = 0;
  time_.inFixedStep = false;
  time_.deltaTime = frameDelta;
  time_.time = frameTime;
}

void Engine::RunStarts() {
  // Components enabled during a Start are started in the same pass.
  for (size_t i = 0; i < toStart_.size(); ++i) {
    Component* c = toStart_[i].get();
    // Skips components that are gone, were disabled before their turn, or are queued twice by
    // disabling and enabling again. One disabled here is queued anew by List when next enabled.
    if (!c || c->started_ || !c->running_) continue;
    c->started_ = true;
    c->Start();
  }
  toStart_.clear();
}

void Engine::ForEachListed(void (*call)(Component&)) {
  size_t count = listed_.size();  // components enabled during this pass wait for the next one
  for (size_t i = 0; i < count; ++i) {
    Component* c = listed_[i];
    // Null marks a component unlisted since the last compaction. The started_ test keeps a
    // component enabled in Update from getting LateUpdate before its Start.
    if (c && c->started_) call(*c);
  }
  CompactList();
}

void Engine::List(Component& component) {
  component.updateSlot_ = int(listed_.size());
  listed_.push_back(&component);
  if (!component.started_) toStart_.push_back(component.handle());
}

void Engine::Unlist(Component& component) {
  if (component.updateSlot_ < 0) return;
  // Leaves a hole instead of erasing, so a pass under way keeps its indices and the other
  // components' slots stay valid.
  listed_[size_t(component.updateSlot_)] = nullptr;
  component.updateSlot_ = -1;
  listHasHoles_ = true;
}

void Engine::CompactList() {
  if (!listHasHoles_) return;
  listHasHoles_ = false;
  size_t out = 0;
  for (Component* c : listed_) {
    if (!c) continue;
    // Slots must follow the move, because Unlist indexes by them: in A, null, C the last one goes
    // from slot 2 to 1.
    c->updateSlot_ = int(out);
    listed_[out++] = c;
  }
  listed_.resize(out);
}

void Engine::RunFrame() {
  RunHooks(FramePhase::PumpEvents);
  AdvanceClock();
  RunFixedSteps();
  RunHooks(FramePhase::PointerRouting);
  RunStarts();
  ForEachListed([](Component& c) { c.Update(); });
  RunHooks(FramePhase::Update);
  RunHooks(FramePhase::Resume);
  ForEachListed([](Component& c) { c.LateUpdate(); });
  RunHooks(FramePhase::LateUpdate);
  if (!config_.headless) RunHooks(FramePhase::Render);
  FlushDestroyQueue();
  RunHooks(FramePhase::EndOfFrame);
}

void Engine::RaiseFocus(bool hasFocus) {
  ForEachListed(hasFocus ? +[](Component& c) { c.OnApplicationFocus(true); }
                         : +[](Component& c) { c.OnApplicationFocus(false); });
  focusChanged.Raise(hasFocus);
  // To the background, where a phone may kill the process: what the handlers saved lands first.
  if (!hasFocus) durableWriter_->WaitAll();
}

void Engine::RaisePause(bool paused) {
  ForEachListed(paused ? +[](Component& c) { c.OnApplicationPause(true); }
                       : +[](Component& c) { c.OnApplicationPause(false); });
  pauseChanged.Raise(paused);
  if (paused) durableWriter_->WaitAll();
}

SceneObject& Engine::CreateObject(std::string name) { return scenes_->activeScene().CreateObject(std::move(name)); }

void Engine::Destroy(SceneObject& object) {
  // The mark keeps a second request from queueing the object again.
  if (object.markedForDestroy_) return;
  object.markedForDestroy_ = true;
  objectsToDestroy_.push_back(object.handle());
}

// Queueing a component twice does no harm, as the flush skips handles that read empty.
void Engine::Destroy(Component& component) { componentsToDestroy_.push_back(component.handle()); }

void Engine::DestroyImmediate(SceneObject& object) {
  if (!object.lifetime().alive()) return;
  object.TearDown();
  object.Detach();  // the returned owner frees the object here
}

void Engine::DestroyImmediate(Component& component) {
  if (component.destroyed()) return;
  // The order matters: listeners hear first, while the component is still intact, then come
  // OnDisable and OnDestroy, and only then does its lifetime end.
  componentDestroyed.Raise(component);
  component.Deactivate();
  if (component.awoken_) component.OnDestroy();
  component.lifetime_.End();
  // Fetched before the erase, which frees the component; the caller's reference is invalid
  // afterwards.
  SceneObject& owner = component.sceneObject();
  std::erase_if(owner.components_, [&](auto& p) { return p.get() == &component; });
}

void Engine::FlushDestroyQueue() {
  // Destruction callbacks may ask for more destruction; those go in the same pass.
  while (!objectsToDestroy_.empty() || !componentsToDestroy_.empty()) {
    // The batch is moved out because callbacks may push to the queue during the loop; the outer
    // loop picks up what they add.
    auto components = std::move(componentsToDestroy_);
    componentsToDestroy_.clear();
    for (auto& handle : components) {
      if (Component* c = handle.get()) DestroyImmediate(*c);
    }
    auto objects = std::move(objectsToDestroy_);
    objectsToDestroy_.clear();
    for (auto& handle : objects) {
      if (SceneObject* o = handle.get()) DestroyImmediate(*o);
    }
  }
}

}  // namespace pv
