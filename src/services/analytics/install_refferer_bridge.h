// InstallReffererBridge: asks the platform's native install-referrer bridge for the store's
// install-attribution details and hands its answer to the one caller waiting. The native side
// answers by message to the scene object "InstallReffererBridge" (method "AndroidCallback", or
// "IosCallback" on iOS), so the component renames its object to that and keeps it across scene
// loads. One request is pending per process: a new request abandons the one before (its caller
// never resumes), and an answer with no request pending does nothing.
// Depends on the engine core (messages), platform/tasks and platform/sdk/install_referrer.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/messages.h"
#include "platform/tasks/completion_source.h"

namespace palvex {

class InstallReffererBridge : public pv::Component, public pv::MessageReceiver {
 public:
  // Starts a request to the native bridge; the task ends with its answer. Throws when the
  // platform has no bridge (after releasing what it held).
  static pv::Task<std::string> GetAttributionDetails();
  static void AndroidCallback(const std::string& message) { Complete(message); }
  static void IosCallback(const std::string& message) { Complete(message); }

  bool ReceiveMessage(std::string_view method, const std::string& argument) override;

 protected:
  void Awake() override;
  // Nothing can answer once the bridge object is gone: the pending request is dropped with it.
  void OnDestroy() override;

 private:
  static void Complete(const std::string& message);

  // The current activity the bridge works in (the program's main window on desktop).
  static inline std::string activityContext;
  static inline std::unique_ptr<pv::TaskCompletionSource<std::string>> completionSource;
};

}  // namespace palvex
