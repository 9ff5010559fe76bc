// SupportMessenger: composes a support mail with the device's details and opens the platform's
// mail composer addressed to support. Initialisation (when the UI scope is built) waits for the
// country lookup, then asks for the advertising identifier; StartMessaging() waits for both and
// opens the composer with the subject NameOfTheGame and the body:
//   "\n\n\nDevice: <model>\n<OS line>\nApp version: <version>\nRegion: <country code>\nAdvertising ID: <id>\n"
// Without a network the country code reads "n/a"; a refused identifier request leaves its error
// text in place of the identifier. No screen calls it yet; it waits for a support button.
// Both variants open a "mailto:" address with the subject and body escaped (this build has no
// mobile intents); they differ in their OS line. A support address that is not one plain address
// opens nothing. Depends on the geolocation manager, the device.
#pragma once

#include <optional>
#include <string>

#include "platform/di/inject.h"
#include "platform/di/lifecycle.h"
#include "platform/engine/handle.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/task.h"
#include "services/analytics/geolocation_manager.h"
#include "ui/start/support_settings.h"

namespace palvex {

class SupportMessenger : public pv::di::IInitializable {
 public:
  static constexpr const char* kNoAdvertisingId = "Platform doesn't support Advertising Identifiers";

  SupportMessenger(GeolocationManager& geolocationManager, const SupportSettings& supportSettings)
      : geolocationManager_(geolocationManager), supportSettings_(supportSettings) {}

  // Starts the lookups; does not wait for them.
  void Initialize() override;
  pv::Task<void> StartMessaging();

  // "mailto:" + email + "?subject=" + escaped subject + "&body=" + escaped body; nothing (and an
  // error line) when `email` is not one plain address (pv::IsPlainMailAddress), so a configured
  // address can never add a recipient or a header field.
  static std::optional<std::string> MailtoAddress(const std::string& email, const std::string& subject,
                                                  const std::string& body);
  // URL escaping (unreserved characters kept, a space as "+", the rest as %XX), then "+" as "%20".
  static std::string EscapeForMail(const std::string& text);

 protected:
  virtual void OpenMessenger(const std::string& email, const std::string& subject, const std::string& body);
  virtual std::string GetDeviceVersionDescription() const = 0;

 private:
  pv::Task<void> InitializeAsync();
  std::string MessageBody() const;

  GeolocationManager& geolocationManager_;
  const SupportSettings& supportSettings_;
  std::string advertisingId_;
  pv::TaskCompletionSource<bool> initializationTask_;
  pv::Lifetime lifetime_;  // the lookups may answer after the scope has ended
};

class AndroidSupportMessenger : public SupportMessenger {
 public:
  using Inject = pv::di::Ctor<GeolocationManager&, const SupportSettings&>;
  using Interfaces = pv::di::Types<SupportMessenger>;
  using SupportMessenger::SupportMessenger;

 protected:
  std::string GetDeviceVersionDescription() const override;
};

class IosSupportMessenger : public SupportMessenger {
 public:
  using Inject = pv::di::Ctor<GeolocationManager&, const SupportSettings&>;
  using Interfaces = pv::di::Types<SupportMessenger>;
  using SupportMessenger::SupportMessenger;

 protected:
  std::string GetDeviceVersionDescription() const override;
};

}  // namespace palvex
