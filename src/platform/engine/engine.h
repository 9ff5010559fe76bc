// The engine: one main thread running the frame in a fixed order (see docs/frame_order.md):
//   1 PumpEvents   window and input events; focus and pause go out as application events
//   2 clock        frame time (clamped), scaled game time, unscaled real time, frame count
//   3 fixed steps  of 0.02 s game time: components' FixedUpdate, BeforePhysicsStep hooks,
//                  PhysicsStep hooks, AfterPhysicsStep hooks (trigger and collision callbacks)
//   4 PointerRouting
//   5 Start of new components, Update of components, then Update hooks (container tickables)
//   6 Resume hooks: main-thread queue, tasks, routines, tweens, animators
//   7 LateUpdate of components, then LateUpdate hooks
//   8 Render hooks (none when headless)
//   9 deferred destruction, then EndOfFrame hooks (scene loading)
// Platform modules (physics, tweens, canvas, ...) plug into the phases as hooks and may park
// themselves as subsystems, found by type. The engine knows none of them.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/data_folder_lock.h"
#include "platform/engine/device.h"
#include "platform/engine/durable_writer.h"
#include "platform/engine/event.h"
#include "platform/engine/frame_pacer.h"
#include "platform/engine/prefs.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

namespace pv {

class Component;
class Input;
class SceneObject;

enum class FramePhase {
  PumpEvents,
  BeforePhysicsStep,
  PhysicsStep,
  AfterPhysicsStep,
  PointerRouting,
  Update,
  Resume,
  LateUpdate,
  Render,
  EndOfFrame,
};
constexpr int kFramePhaseCount = int(FramePhase::EndOfFrame) + 1;

struct EngineConfig {
  bool headless = true;
  double headlessFrameTime = 1.0 / 60.0;  // the virtual clock's step per frame
  std::filesystem::path dataDirectory;    // empty: the platform's per-user data directory
  std::string applicationVersion = "0.1.0";
  // Where saves and preferences are written; it must outlive the engine. None: the engine makes
  // the platform's own (DurableWriter::Create()).
  DurableWriter* durableWriter = nullptr;
  // Hold the data folder's lock for the engine's life (the program does; tests use folders of
  // their own). The engine cannot be made when another game holds it.
  bool lockDataFolder = false;
};

// A subsystem parked in the engine; destroyed with it, in reverse order of adding.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this process (one at a time); throws when there is none.
  static Engine& Current();
  static Engine* TryCurrent();

  const EngineConfig& config() const { return config_; }
  bool headless() const { return config_.headless; }
  const Time& time() const { return time_; }
  void SetTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  SceneManager& scenes() { return *scenes_; }
  Prefs& prefs() { return *prefs_; }
  DurableWriter& durableWriter() { return *durableWriter_; }
  Device& device() { return *device_; }
  // Pointer and touch state, fed by the window or by tests; routes pointer events each frame.
  Input& input() { return *input_; }

  // Frames per second the windowed loop aims for (default 60), sleeping out the rest of each frame;
  // headless runs ignore it.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Runs one frame in the order above. The platform's loop (Run) calls it once per frame.
  void RunFrame();
  // Runs frames until Quit() or, when maxFrames >= 0, that many frames. On the desktop it loops
  // here, pacing windowed frames to the target frame rate, and returns. In the browser it never
  // returns: the page's animation frames run the frames (the display paces them), what the caller
  // made on its stack lives on, and after the last frame the loop stops with the engine left as it
  // is (frame_loop_web.cpp).
  void Run(std::int64_t maxFrames = -1);
  // Whether start-up holds up more than the game's own picture: in the browser the whole page (its
  // progress bar and messages too) waits until Run's first frame, so long start-up work is better
  // done after a first picture (frame_loop_web.cpp). False on the desktop.
  static bool StartUpHoldsThePage();
  // Runs `work` once, when the picture of the frame running now (before Run: the first frame) is
  // on the screen: at that frame's end on the desktop, whose window shows a frame as Render swaps
  // it; in the browser in a task of its own after that frame, as a page shows a frame only once the
  // animation-frame callback that drew it has returned (frame_loop_*.cpp). For work that must not
  // hold up a picture. `order` places it among the frame's EndOfFrame hooks; the returned hook id
  // cancels it (RemoveHook) until the frame's end.
  int AfterFrameShown(std::function<void()> work, int order = 0);
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  bool isRunning() const { return !shuttingDown_; }
  // Ends the scenes and subsystems (their last saves with them) as the destructor would, then waits
  // until every save is on disk; false when the last save of anything failed (it is in the log).
  // The destructor calls it; calling it earlier lets the program know how its saves ended.
  bool Shutdown();

  // Hooks run in the phase, in ascending order, then in order of adding. Returns an id for RemoveHook.
  int AddHook(FramePhase phase, std::function<void()> hook, int order = 0);
  void RemoveHook(int id);

  template <typename T>
  T* FindSubsystem() const {
    auto it = subsystemIndex_.find(typeid(T));
    return it == subsystemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <typename T>
  T& GetSubsystem() const;
  template <typename T>
  T& AddSubsystem(std::unique_ptr<T> subsystem) {
    T& ref = *subsystem;
    subsystemIndex_[typeid(T)] = &ref;
    subsystems_.push_back(std::move(subsystem));
    return ref;
  }

  // Application focus and pause, from the window or the OS (tests raise them directly). A focus
  // loss or a pause returns once every save queued so far (by its handlers too) is on disk.
  void RaiseFocus(bool hasFocus);
  void RaisePause(bool paused);
  Event<bool> focusChanged;
  Event<bool> pauseChanged;
  // Raised once when the engine begins to shut down, before scenes are destroyed.
  Event<> quitting;
  // Raised when an object stops being active in the hierarchy (deactivated or destroyed) and when a
  // component is destroyed, before its OnDisable; routines stop with their component through these.
  Event<SceneObject&> objectDeactivated;
  Event<Component&> componentDestroyed;

  // Creates an object in the active scene.
  SceneObject& CreateObject(std::string name);
  // Destroys at the end of the frame.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // Destroys at once.
  void DestroyImmediate(SceneObject& object);
  void DestroyImmediate(Component& component);

 private:
  friend class Component;
  struct Hook {
    int id;
    int order;
    std::function<void()> fn;
  };
  void RunHooks(FramePhase phase);
  void AdvanceClock();
  void RunFixedSteps();
  void RunStarts();
  void ForEachListed(void (*call)(Component&));
  void List(Component& component);
  void Unlist(Component& component);
  void CompactList();
  void FlushDestroyQueue();

  EngineConfig config_;
  Time time_;
  std::optional<DataFolderLock> dataFolderLock_;
  std::unique_ptr<DurableWriter> ownDurableWriter_;
  DurableWriter* durableWriter_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<Hook> hooks_[kFramePhaseCount];
  int nextHookId_ = 1;
  std::unique_ptr<Input> input_;  // after the hooks: it removes its own hooks when destroyed
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::unordered_map<std::type_index, void*> subsystemIndex_;

  std::vector<Component*> listed_;  // active and enabled components, in order of enabling
  bool listHasHoles_ = false;
  std::vector<Handle<Component>> toStart_;
  std::vector<Handle<SceneObject>> objectsToDestroy_;
  std::vector<Handle<Component>> componentsToDestroy_;

  std::chrono::steady_clock::time_point startTime_;
  std::chrono::steady_clock::time_point lastFrameStart_;
  double accumulator_ = 0;
  int targetFrameRate_ = 60;
  FramePacer pacer_;
  bool quitRequested_ = false;
  bool shuttingDown_ = false;
  bool savedAtShutdown_ = true;
};

template <typename T>
T& Engine::GetSubsystem() const {
  T* found = FindSubsystem<T>();
  if (!found) throw std::logic_error(std::string("Engine::GetSubsystem(): no subsystem ") + typeid(T).name());
  return *found;
}

}  // namespace pv
