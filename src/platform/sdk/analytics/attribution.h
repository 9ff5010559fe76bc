// Attribution: the install-attribution SDK stand-in. It owns the device identifier (made once per
// installation and kept in the preferences), a debug flag, and tells the scene's
// AttributionReceiver when it has started. What it does goes to "attribution.jsonl".
// Does not: attribute anything (no store exists here); it takes no game events.
// Depends on the engine core (prefs, components) and json_lines_log.h.
#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/prefs.h"
#include "platform/sdk/analytics/json_lines_log.h"

namespace pv::sdk {

// The SDK's callbacks in a scene: placed on an object of a loaded scene for the SDK to find.
class AttributionReceiver : public Component {
 public:
  // With the install's attribution as JSON text ({"status": "organic"} on desktop).
  Event<const std::string&> attributionReceived;
};

class Attribution {
 public:
  static constexpr const char* kDeviceIdKey = "attribution_device_id";

  // The engine's preferences and the log in its data directory.
  Attribution();
  Attribution(Prefs& prefs, std::filesystem::path logFile);

  void SetDebug(bool debug) { debug_ = debug; }
  bool debug() const { return debug_; }
  // Remembers the keys and the receiver (may be empty) for Start().
  void Init(std::string devKey, std::string appId, Handle<AttributionReceiver> receiver);
  // Starts the SDK; the receiver hears of the attribution at once. Does nothing before Init().
  void Start();
  bool started() const { return started_; }
  // The identifier of this installation: made on first use and kept in the preferences.
  const std::string& GetDeviceId();

  JsonLinesLog& log() { return log_; }

 private:
  Prefs& prefs_;
  JsonLinesLog log_;
  std::string deviceId_;
  Handle<AttributionReceiver> receiver_;
  bool debug_ = false;
  bool initialized_ = false;
  bool started_ = false;
};

}  // namespace pv::sdk
