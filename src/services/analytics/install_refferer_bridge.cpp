/*
 * Turns the native bridge's message-style answer into a task that a caller can await. The static
 * completion source links the two ends: GetAttributionDetails() creates it and returns its task,
 * and ReceiveMessage() routes either callback to Complete(), which fulfils it. Awake() has to
 * rename the object before the native side answers, because the answer is addressed to that name.
 */
#include "services/analytics/install_refferer_bridge.h"

#include <stdexcept>

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/sdk/install_referrer/install_referrer_native.h"

PV_REGISTER_COMPONENT(palvex::InstallReffererBridge, "InstallReffererBridge");

namespace palvex {

void InstallReffererBridge::Awake() {
  sceneObject().SetName(pv::sdk::InstallReferrerNative::kBridgeObject);
  engine().scenes().MarkPersistent(sceneObject());
}

void InstallReffererBridge::OnDestroy() {
  completionSource.reset();
  activityContext.clear();
}

pv::Task<std::string> InstallReffererBridge::GetAttributionDetails() {
  completionSource = std::make_unique<pv::TaskCompletionSource<std::string>>();
  // The task is taken before the native call, so an answer delivered during that call already has
  // a source to complete.
  pv::Task<std::string> answer = completionSource->task();
  pv::Engine& engine = pv::Engine::Current();
  activityContext = "main";
  auto* native = engine.FindSubsystem<pv::sdk::InstallReferrerNative>();
  if (!native) {
    activityContext.clear();
    throw std::runtime_error("InstallReffererBridge::GetAttributionDetails(): this platform has no install-referrer bridge");
  }
  native->SetContext(activityContext);
  native->GetAttributionDetails();
  return answer;
}

bool InstallReffererBridge::ReceiveMessage(std::string_view method, const std::string& argument) {
  if (method == "AndroidCallback") {
    AndroidCallback(argument);
  } else if (method == "IosCallback") {
    IosCallback(argument);
  } else {
    return false;
  }
  return true;
}

void InstallReffererBridge::Complete(const std::string& message) {
  if (completionSource) completionSource->SetResult(message);
}

}  // namespace palvex
