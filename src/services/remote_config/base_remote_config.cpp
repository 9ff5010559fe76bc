/*
 * Keeps a configuration's fields in step with a remote provider. Initialize builds the key table,
 * fills the fields from what the provider holds, then starts the fetch routine, which fills them
 * again on success or retries. Each fill goes through UpdateFields, which assigns the known keys,
 * records the state and then notifies. The fetch routine can outlive the object, so it shares the
 * alive_ flag with it.
 */
#include "services/remote_config/base_remote_config.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/tasks/waits.h"

namespace palvex {

namespace {

// Indexed by RemoteField's alternative index, so the order must follow that variant.
constexpr std::string_view kTypeNames[] = {"text", "32-bit integer", "64-bit integer", "float", "double", "boolean"};

bool DeviceReachesNetwork() {
  return pv::Engine::Current().device().reachability() != pv::NetworkReachability::NotReachable;
}

// coefficient^attempt whole seconds, held within what a delay takes.
int BackoffMilliseconds(int coefficient, int attempt) {
  // With coefficient 2, attempt 3 gives 8 seconds, or 8000 ms. Coefficient 10 at attempt 7 would
  // give 10,000,000,000 ms, past the int range, so it is held at the int maximum; a negative
  // result becomes 0.
  double seconds = std::trunc(std::pow(double(coefficient), attempt));
  return int(std::clamp(seconds * 1000, 0.0, double(std::numeric_limits<int>::max())));
}

}  // namespace

// The key table is left out because its rows point at the source's fields: a copied table would
// make the copy write into the asset. The copy also gets its own alive_ flag, so destroying one
// object does not stop the other's fetch.
BaseRemoteConfig::BaseRemoteConfig(const BaseRemoteConfig& other)
    : pv::assets::SettingsAsset(other),
      requeryAttemptsCount(other.requeryAttemptsCount),
      exponentialBackoffCoefficient(other.exponentialBackoffCoefficient) {}

BaseRemoteConfig::~BaseRemoteConfig() { *alive_ = false; }

void BaseRemoteConfig::Construct(IRemoteConfigProvider& configProvider) {
  configProvider_ = &configProvider;
  Initialize();
}

void BaseRemoteConfig::Initialize() {
  if (propertyMetas_) return;
  if (!configProvider_) throw std::logic_error("BaseRemoteConfig::Initialize(): no provider; call Construct()");
  // Collected here and not in the constructor, since the derived class supplies the table through
  // a virtual call.
  propertyMetas_ = CollectRemoteProperties();
  UpdateFields(false);
  FetchFromServerAsync(0);
}

void BaseRemoteConfig::UpdateFields(bool fromServer) {
  for (const RemotePropertyMeta& meta : *propertyMetas_) {
    if (configProvider_->HasKey(meta.name)) Assign(meta);
  }
  // The state is set before anyone is notified, so a handler that reads remoteSetupData() sees
  // this fill and not the previous one.
  remoteSetupData_.fromServer = fromServer;
  remoteSetupData_.isUpdateFinished = true;
  OnUpdatedCalled();
  FireOnUpdatedEvent(fromServer);
}

// A value the server got wrong leaves the field as it was: emptying it would switch ads off or
// break the version check on one bad entry.
void BaseRemoteConfig::Assign(const RemotePropertyMeta& meta) {
  std::optional<RemoteValue> value = configProvider_->GetValue(meta.name, meta.type());
  std::visit(
      [&](auto* field) {
        using T = std::remove_pointer_t<decltype(field)>;
        // The alternative must match the field's type exactly; an int64 value is not accepted for
        // an int32 field.
        if (value && std::holds_alternative<T>(*value)) {
          *field = std::get<T>(std::move(*value));
          return;
        }
        pv::log::Warning(pv::assets::TypeName(typeid(*this)) + ": the remote value of '" + meta.name + "' is not a " +
                         std::string(kTypeNames[meta.info.index()]) + " in its range; its field keeps its last good value");
      },
      meta.info);
}

pv::Task<void> BaseRemoteConfig::FetchFromServerAsync(int attemptsCount) {
  if (attemptsCount >= requeryAttemptsCount) co_return;
  auto alive = alive_;
  bool fetched = false;
  try {
    // An exception leaves fetched false, so it leads to the same retry path as a fetch that
    // reports failure.
    fetched = co_await configProvider_->FetchFromServerAsync();
  } catch (const std::exception& e) {
    pv::log::Warning(pv::assets::TypeName(typeid(*this)) + ": the fetch failed: " + e.what());
  }
  if (!*alive) co_return;
  if (fetched) {
    UpdateFields(true);
    co_return;
  }
  // Pauses while offline use up attempts too. With the defaults (3 attempts, coefficient 2), a
  // device that stays offline after the first fetch waits 1 second, then 2, and the third pass
  // ends the routine without waiting.
  while (!DeviceReachesNetwork()) {
    int pauseMs = BackoffMilliseconds(exponentialBackoffCoefficient, attemptsCount);
    if (++attemptsCount >= requeryAttemptsCount) co_return;
    co_await pv::Delay(pauseMs);
    if (!*alive) co_return;
  }
  // Starts a new routine with a higher count and lets this one finish. While the network stays
  // reachable, the default limit of 3 allows fetches at counts 0, 1 and 2.
  FetchFromServerAsync(attemptsCount + 1);
}

void BaseRemoteConfig::FireOnUpdatedEvent(bool fromServer) { onUpdated_.Raise(fromServer); }

pv::ConnectionId BaseRemoteConfig::AddOnUpdated(std::function<void(bool)> handler) {
  pv::ConnectionId id = onUpdated_.Subscribe(std::move(handler));
  // The new handler can run before the caller has received its id, and earlier subscribers hear
  // the same fill again, so handlers must tolerate repeats.
  if (remoteSetupData_.isUpdateFinished) FireOnUpdatedEvent(remoteSetupData_.fromServer);
  return id;
}

}  // namespace palvex
