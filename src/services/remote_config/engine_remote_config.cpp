/*
 * Waits for the settings service to report a server answer, and reads values through the same
 * conversion as the cloud provider.
 */
#include "services/remote_config/engine_remote_config.h"

#include "platform/tasks/completion_source.h"
#include "services/remote_config/remote_value_conversion.h"

namespace palvex {

pv::Task<bool> EngineRemoteConfig::FetchFromServerAsync() {
  pv::TaskCompletionSource<bool> done;
  // The id exists only after Subscribe() returns, so the handler reads it through a shared pointer
  // that is filled afterwards.
  auto connection = std::make_shared<pv::ConnectionId>();
  auto& completed = settings_.completed;
  *connection = completed.Subscribe([&completed, done, connection](bool fromServer, bool, int) mutable {
    if (!fromServer) return;
    completed.Unsubscribe(*connection);
    done.SetResult(true);
  });
  return done.task();
}

std::optional<RemoteValue> EngineRemoteConfig::GetValue(std::string_view key, RemoteValueType type) {
  switch (type) {
    case RemoteValueType::String:
    case RemoteValueType::Int32:
    case RemoteValueType::Float:
    case RemoteValueType::Bool:
      return ToRemoteValue(settings_.GetValue(key), type);
    // Int64 and Double end here, although ToRemoteValue() has cases for them.
    default:
      return std::nullopt;
  }
}

}  // namespace palvex
