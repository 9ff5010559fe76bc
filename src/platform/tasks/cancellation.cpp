/*
 * Source, tokens and registrations share one state block: Register() stores a callback under a
 * rising id, and Cancel() sets the flag before it runs the callbacks in id order. A registration
 * refers to the block weakly, so it may outlive it.
 */
#include "platform/tasks/cancellation.h"

#include "platform/engine/log.h"
#include "platform/tasks/task_state.h"

namespace pv {

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
  if (this != &other) {
    Unregister();
    state_ = std::move(other.state_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void CancellationRegistration::Unregister() {
  if (id_ == 0) return;
  if (auto state = state_.lock()) state->callbacks.erase(id_);
  state_.reset();
  id_ = 0;
}

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw TaskCanceledError();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!state_) return {};
  if (state_->canceled) {
    callback();
    return {};
  }
  std::uint64_t id = ++state_->lastId;
  state_->callbacks.emplace(id, std::move(callback));
  return {state_, id};
}

void CancellationTokenSource::Cancel() {
  if (state_->canceled) return;
  state_->canceled = true;
  // The loop walks a local map, so a callback that drops a registration erases from the emptied
  // shared map and cannot invalidate the iteration.
  auto callbacks = std::move(state_->callbacks);
  state_->callbacks.clear();
  for (auto& [id, callback] : callbacks) {
    try {
      callback();
    } catch (...) {
      log::Error("CancellationTokenSource::Cancel(): a callback threw: " + detail::Describe(std::current_exception()));
    }
  }
}

}  // namespace pv
