/*
 * Keeps an installation identifier in the preferences and logs the SDK's start-up. Init() must
 * come before Start(), which runs once and reports to the receiver if one still exists.
 */
#include "platform/sdk/analytics/attribution.h"

#include <random>

#include "platform/engine/engine.h"
#include "platform/sdk/analytics/sdk_log_file.h"

namespace pv::sdk {

Attribution::Attribution() : Attribution(Engine::Current().prefs(), SdkFile("attribution.jsonl")) {}

Attribution::Attribution(Prefs& prefs, std::filesystem::path logFile) : prefs_(prefs), log_(std::move(logFile)) {}

void Attribution::Init(std::string devKey, std::string appId, Handle<AttributionReceiver> receiver) {
  // Only whether the key is empty is kept, and the log gets flags instead of the key or app id.
  initialized_ = !devKey.empty();
  receiver_ = receiver;
  log_.Write("init", "", {{"debug", debug_}, {"has_app_id", !appId.empty()}, {"has_receiver", bool(receiver)}});
}

void Attribution::Start() {
  if (!initialized_ || started_) return;
  started_ = true;
  log_.Write("start", "", {{"device_id", GetDeviceId()}});
  if (receiver_) receiver_->attributionReceived.Raise(R"({"status":"organic"})");
}

const std::string& Attribution::GetDeviceId() {
  if (!deviceId_.empty()) return deviceId_;
  deviceId_ = prefs_.GetString(kDeviceIdKey);
  if (deviceId_.empty()) {
    // Milliseconds of the first start, then 19 random digits: unique enough for one device.
    std::random_device seed;
    std::mt19937_64 random((std::uint64_t(seed()) << 32) ^ seed());
    // The remainder has at most 19 digits; shorter ones are padded with zeros, so 42 becomes 17
    // zeros and 42.
    std::string digits = std::to_string(random() % 10'000'000'000'000'000'000ull);
    deviceId_ = std::to_string(UnixMillisNow()) + "-" + std::string(19 - digits.size(), '0') + digits;
    prefs_.SetString(kDeviceIdKey, deviceId_);
    // Saved at once so that later runs find the same identifier.
    prefs_.Save();
  }
  return deviceId_;
}

}  // namespace pv::sdk
