/*
 * Two ways of delivery meet here. The product client gets each event directly, while the social
 * and primary backends ask their SDK for readiness on each Track and buffer the event until it is
 * there. Readiness arrives through a callback registered in Init, and the flush replays the buffer
 * through the same Track, so a replayed event takes the same conversion and checks as a live one.
 * Buffered items share the producer's map object, so a change made to that map before the flush
 * shows in what is sent.
 */
#include "services/analytics/analytics_networks.h"

#include <exception>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace palvex {

namespace {

bool OnIos() { return pv::Engine::Current().device().platform() == "iOS"; }

// The persistent scene is appended last, so a receiver in an ordinary loaded scene wins over one
// there. The first match ends the search; with no match the result is null.
pv::sdk::AttributionReceiver* FindReceiver(pv::Engine& engine) {
  std::vector<pv::Scene*> scenes = engine.scenes().loadedScenes();
  scenes.push_back(&engine.scenes().persistentScene());
  for (pv::Scene* scene : scenes) {
    for (pv::SceneObject* root : scene->GetRootObjects()) {
      if (auto* receiver = root->GetComponentInChildren<pv::sdk::AttributionReceiver>()) return receiver;
    }
  }
  return nullptr;
}

}  // namespace

// ---- product analytics

ProductAnalyticsNetwork::ProductAnalyticsNetwork(pv::sdk::ProductAnalyticsClient& client,
                                                 const pv::sdk::ProductAnalyticsSettings& settings)
    : client_(client), settings_(settings), releaseUrl_(settings.releaseUrl), developmentUrl_(settings.developmentUrl) {}

void ProductAnalyticsNetwork::Init() {
  client_.SetLoggingEnabled(true);
  client_.SetTrackingSessionEvents(true);
  client_.Initialize(releaseUrl_, OnIos() ? settings_.apiKeyIos : settings_.apiKeyAndroid);
}

void ProductAnalyticsNetwork::Track(const std::string& eventName, const ParametersPtr& parameters) {
  // The client takes a map, not a pointer, so a null map is sent as an empty one.
  client_.LogEvent(eventName, parameters ? *parameters : AnalyticsParameters{});
}

// ---- attribution

void AttributionAnalyticsNetwork::Init() {
  pv::Engine& engine = pv::Engine::Current();
  pv::sdk::AttributionReceiver* receiver = FindReceiver(engine);
#ifdef NDEBUG
  attribution_.SetDebug(false);
#else
  attribution_.SetDebug(true);
#endif
  // The app id is passed on iOS only; other platforms get an empty string. Without a receiver the
  // SDK still starts, with an empty handle.
  attribution_.Init(settings_.devKey, OnIos() ? settings_.appIdIos : std::string(),
                    receiver ? pv::HandleOf(*receiver) : pv::Handle<pv::sdk::AttributionReceiver>());
  attribution_.Start();
}

// ---- social

void SocialAnalyticsNetwork::Init() {
  ActivateSdk();
  pauseConnection_ = pv::ScopedConnection(pv::Engine::Current().pauseChanged, [this](bool isPaused) {
    if (!isPaused) ActivateSdk();
  });
}

// The first call normally takes the Init branch, and activation then follows in OnInitComplete; a
// resume after that activates directly. If initialisation failed, the next resume takes the Init
// branch again and so acts as a retry. Exceptions stop here and do not reach the pause event or
// the dispatch's Init.
void SocialAnalyticsNetwork::ActivateSdk() {
  try {
    if (sdk_.IsInitialized()) {
      sdk_.ActivateApp();
    } else {
      sdk_.Init([this] { OnInitComplete(); });
    }
  } catch (const std::exception& error) {
    pv::log::Info(error.what());
  }
}

void SocialAnalyticsNetwork::OnInitComplete() {
  // Completion does not imply success, so the state is asked again. On failure the buffer is left
  // untouched and later events join it.
  if (sdk_.IsInitialized()) {
    sdk_.ActivateApp();
    FlushEvents();
  } else {
    pv::log::Error("Failed to Initialize the social SDK");
  }
}

void SocialAnalyticsNetwork::Track(const std::string& eventName, const ParametersPtr& parameters) {
  if (sdk_.IsInitialized()) {
    sdk_.LogAppEvent(eventName, std::nullopt, parameters ? *parameters : AnalyticsParameters{});
  } else {
    buffer_.Add(eventName, parameters);
  }
}

void SocialAnalyticsNetwork::FlushEvents() {
  // Without this check a flush before readiness would only send each event through Track back into
  // the buffer.
  if (sdk_.IsInitialized()) flusher_.FlushEvents(buffer_, *this);
}

// ---- primary (cloud)

void PrimaryAnalyticsNetwork::Init() {
  // If the cloud is ready already, the flush runs inside this call, before flushConnection_ is
  // assigned.
  flushConnection_ = cloudService_.AddOnInitialize([this] { FlushBufferedEvents(); });
}

void PrimaryAnalyticsNetwork::Track(const std::string& eventName, const ParametersPtr& parameters) {
  try {
    std::vector<pv::sdk::CloudParameter> converted;
    if (parameters) {
      converted.reserve(parameters->size());
      for (const auto& [key, value] : *parameters) {
        // The variant is matched by exact type, so each width needs its own branch. For example
        // {a: int32 5, b: null, c: float 0.5} becomes a = int64 5 and c = double 0.5, with b
        // dropped.
        if (auto* text = std::get_if<std::string>(&value)) converted.push_back({key, *text});
        else if (auto* i32 = std::get_if<std::int32_t>(&value)) converted.push_back({key, std::int64_t(*i32)});
        else if (auto* i64 = std::get_if<std::int64_t>(&value)) converted.push_back({key, *i64});
        else if (auto* f = std::get_if<float>(&value)) converted.push_back({key, double(*f)});
        else if (auto* d = std::get_if<double>(&value)) converted.push_back({key, *d});
        // null and any other kind are left out
      }
    }
    if (cloudService_.IsCloudInitialized()) {
      cloudService_.LogEvent(eventName, std::move(converted));
    } else {
      // The original map is kept, not the converted list, because the replay enters Track again
      // and converts there.
      buffer_.Add(eventName, parameters);
    }
  } catch (const std::exception& error) {
    pv::log::Error(error.what());
  }
}

void PrimaryAnalyticsNetwork::FlushBufferedEvents() {
  if (cloudService_.IsCloudInitialized()) flusher_.FlushEvents(buffer_, *this);
}

}  // namespace palvex
