// Cooperative cancellation: a CancellationTokenSource hands out tokens; cancelling the source runs
// every callback registered on its tokens, once, in order of registering. A default token is never
// cancelled. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace pv {

namespace detail {
struct CancellationState {
  bool canceled = false;
  std::uint64_t lastId = 0;
  std::map<std::uint64_t, std::function<void()>> callbacks;
};
}  // namespace detail

// Keeps a callback registered on a token while alive; move-only.
class CancellationRegistration {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
      : state_(std::move(state)), id_(id) {}
  CancellationRegistration(CancellationRegistration&& other) noexcept { *this = std::move(other); }
  CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
  ~CancellationRegistration() { Unregister(); }
  void Unregister();

 private:
  std::weak_ptr<detail::CancellationState> state_;
  std::uint64_t id_ = 0;
};

class CancellationToken {
 public:
  CancellationToken() = default;

  bool IsCancellationRequested() const { return state_ && state_->canceled; }
  bool CanBeCanceled() const { return state_ != nullptr; }
  // Throws TaskCanceledError once cancellation is requested.
  void ThrowIfCancellationRequested() const;
  // Calls `callback` when cancellation is requested, or at once if it already was.
  [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;
  // Callbacks still registered (a token shared by many delays should not grow).
  std::size_t registrationCount() const { return state_ ? state_->callbacks.size() : 0; }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}
  std::shared_ptr<detail::CancellationState> state_;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

  CancellationToken Token() const { return CancellationToken(state_); }
  bool IsCancellationRequested() const { return state_->canceled; }
  // Requests cancellation; later calls do nothing. A callback that throws is logged and the rest
  // still run.
  void Cancel();

 private:
  std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace pv
