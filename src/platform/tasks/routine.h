// Routines: coroutines that run on a component, for per-frame and timed behaviour.
//
//   pv::Routine Blink(Lamp& lamp) {
//     while (true) { lamp.Toggle(); co_await pv::GameDelay(0.5); }
//   }
//   pv::RoutineId id = pv::StartRoutine(lamp, Blink(lamp));
//
// A routine runs its first step at once, inside StartRoutine. It may co_await any task: NextFrame(),
// GameDelay() (game time), Delay() (real time) or any other. It stops for good (its frame is
// destroyed, so its locals are, and nothing more of it runs) when it returns, when StopRoutine or
// StopAllRoutines is called, when its component is destroyed, or when the component's object is
// destroyed or leaves the active hierarchy. Disabling the component alone does not stop it.
// A routine that throws is logged at error level and stops; one whose awaited task was cancelled
// (TaskCanceledError) stops quietly. Main thread only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace pv {

class Component;

// Identifies a started routine; 0 is none.
using RoutineId = std::uint64_t;

namespace detail {
struct RoutineRecord;
}

class Routine {
 public:
  struct promise_type {
    std::shared_ptr<detail::RoutineRecord> record;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    // How an awaited task resumes this routine: through its table, which checks it still runs.
    std::function<void()> Resumer() const;
  };

  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
  Routine& operator=(Routine&&) = delete;
  // A routine that was never started is destroyed with this object.
  ~Routine() {
    if (frame_) frame_.destroy();
  }

 private:
  friend class RoutineTable;
  explicit Routine(std::coroutine_handle<promise_type> frame) : frame_(frame) {}
  std::coroutine_handle<promise_type> Release() { return std::exchange(frame_, nullptr); }
  std::coroutine_handle<promise_type> frame_;
};

// Starts `routine` on `component`, whose object must be active in the hierarchy.
RoutineId StartRoutine(Component& component, Routine routine);
// Stops a routine; does nothing when it already ended. A routine that stops itself (or its
// object) stops when it next waits.
void StopRoutine(RoutineId id);
void StopAllRoutines(Component& component);
bool IsRoutineRunning(RoutineId id);

}  // namespace pv
