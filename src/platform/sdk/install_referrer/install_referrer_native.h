// InstallReferrerNative: the desktop stand-in for the native install-referrer bridge. Like the
// phone's bridge class it takes the activity ("SetContext"), starts a query on
// "GetAttributionDetails", and answers later by message to the scene object
// "InstallReffererBridge", method "AndroidCallback", with the attribution text, here a configured
// text after a configured delay. One per process: an engine subsystem, attached by whoever
// installs the integration.
// Does not: remember requests (each call answers once; the receiver decides what a late answer means).
// Depends on the engine core (subsystems, messages), platform/tasks and platform/assets.
#pragma once

#include <memory>
#include <string>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/engine/engine.h"

namespace pv::sdk {

class InstallReferrerSettings : public assets::SettingsAsset {
 public:
  int answerDelayMs = 1000;
  std::string attributionDetails;  // the text the store would hand over (passed on unchanged)

  void VisitFields(assets::FieldReader& f) { f("answerDelayMs", answerDelayMs)("attributionDetails", attributionDetails); }
};

class InstallReferrerNative : public Subsystem {
 public:
  static constexpr const char* kBridgeObject = "InstallReffererBridge";
  static constexpr const char* kCallbackMethod = "AndroidCallback";

  InstallReferrerNative(Engine& engine, InstallReferrerSettings settings);
  ~InstallReferrerNative() override;

  // The engine's bridge, attached with `settings` if it has none yet (a later call keeps the first).
  static InstallReferrerNative& Attach(Engine& engine, const InstallReferrerSettings& settings);

  void SetContext(std::string activity) { activity_ = std::move(activity); }
  const std::string& context() const { return activity_; }
  // Starts the query; the answer is sent to the bridge object after the delay. Main thread only.
  void GetAttributionDetails();
  int requests() const { return requests_; }

 private:
  Engine& engine_;
  InstallReferrerSettings settings_;
  std::string activity_;
  int requests_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pv::sdk
