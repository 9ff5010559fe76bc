/*
 * A fetch passes from the SDK's ready callback to FetchWhenReady(), which awaits TryFetch() and
 * completes the task the caller already holds. PendingFetch is the state these steps share. The
 * weak copies of alive_ expire with the provider, so a late callback or a finished download does
 * not touch a destroyed object.
 */
#include "services/remote_config/cloud_remote_config.h"

#include <chrono>
#include <exception>

#include "platform/engine/log.h"
#include "platform/tasks/completion_source.h"
#include "services/remote_config/remote_value_conversion.h"

namespace palvex {

struct CloudRemoteConfig::PendingFetch {
  pv::TaskCompletionSource<bool> done;
  // Zero means that AddOnInitialize() has not returned the id yet.
  pv::ConnectionId callback = 0;
  bool started = false;
};

pv::Task<bool> CloudRemoteConfig::FetchFromServerAsync() {
  auto pending = std::make_shared<PendingFetch>();
  std::weak_ptr<bool> alive = alive_;
  pending->callback = cloudService_.AddOnInitialize([this, alive, pending] {
    if (alive.expired() || pending->started) return;
    pending->started = true;
    // When the SDK is ready already this runs inside AddOnInitialize, before the id is known;
    // the caller removes the callback then.
    if (pending->callback != 0) cloudService_.RemoveOnInitialize(pending->callback);
    FetchWhenReady(pending);
  });
  if (pending->started) cloudService_.RemoveOnInitialize(pending->callback);
  return pending->done.task();
}

pv::Task<void> CloudRemoteConfig::FetchWhenReady(std::shared_ptr<PendingFetch> pending) {
  bool fetched = co_await TryFetch();
  pending->done.TrySetResult(fetched);
}

pv::Task<bool> CloudRemoteConfig::TryFetch() {
  std::weak_ptr<bool> alive = alive_;
  pv::Task<void> fetch = remoteConfig_.FetchAsync(std::chrono::milliseconds(0));
  // Waiting on Completion() leaves the outcome to be read from the task below, so a fault becomes
  // a warning and false.
  co_await fetch.Completion();
  // The provider may have gone during the wait; remoteConfig_ is its member and must not be read
  // then.
  if (alive.expired()) co_return false;
  if (fetch.IsFaulted()) {
    try {
      std::rethrow_exception(fetch.Exception());
    } catch (const std::exception& e) {
      pv::log::Warning(std::string("CloudRemoteConfig: the fetch failed: ") + e.what());
    }
    co_return false;
  }
  co_await remoteConfig_.ActivateAsync();
  co_return true;
}

std::optional<RemoteValue> CloudRemoteConfig::GetValue(std::string_view key, RemoteValueType type) {
  return ToRemoteValue(remoteConfig_.GetValue(key), type);
}

}  // namespace palvex
