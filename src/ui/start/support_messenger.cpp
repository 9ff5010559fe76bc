/*
 * Gathers device details for a support mail and hands it to the platform as a mailto address.
 * InitializeAsync() runs the country lookup, then the identifier request, whose callback completes
 * initializationTask_; StartMessaging() awaits that task before it builds the body, so
 * Initialize() must have run. From there the text passes through MailtoAddress(), which checks the
 * address and escapes the rest, to OpenUrl(). The two subclasses supply only the OS line.
 */
#include "ui/start/support_messenger.h"

#include <cctype>
#include <cstdio>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/url.h"

namespace palvex {

namespace {
pv::Device& ThisDevice() { return pv::Engine::Current().device(); }
}  // namespace

void SupportMessenger::Initialize() { InitializeAsync(); }

pv::Task<void> SupportMessenger::InitializeAsync() {
  // Taken before the first wait, since this object may be gone when the lookup or the identifier
  // callback answers.
  pv::Handle<SupportMessenger> self(this, lifetime_);
  co_await geolocationManager_.GetIpGeoData()->RequestGeoDataAsync();
  if (!self) co_return;
  auto stored = [self](const std::string& id, bool, const std::string& error) {
    if (!self) return;
    // Set before the task completes, because a resumed StartMessaging() reads it in MessageBody().
    self->advertisingId_ = error.empty() ? id : error;
    self->initializationTask_.TrySetResult(true);
  };
  // When the request returns false, the callback is run here, so that StartMessaging() does not
  // wait forever.
  if (!ThisDevice().RequestAdvertisingIdentifier(stored)) stored("", false, kNoAdvertisingId);
}

pv::Task<void> SupportMessenger::StartMessaging() {
  co_await initializationTask_.task();
  OpenMessenger(supportSettings_.SupportEmail, supportSettings_.NameOfTheGame, MessageBody());
}

std::string SupportMessenger::MessageBody() const {
  pv::Device& device = ThisDevice();
  return "\n\n\nDevice: " + device.model() + "\n" + GetDeviceVersionDescription() +
         "\nApp version: " + device.applicationVersion() +
         "\nRegion: " + geolocationManager_.GetIpGeoData()->CountryCode() + "\nAdvertising ID: " + advertisingId_ + "\n";
}

void SupportMessenger::OpenMessenger(const std::string& email, const std::string& subject, const std::string& body) {
  if (std::optional<std::string> address = MailtoAddress(email, subject, body)) ThisDevice().OpenUrl(*address);
}

std::optional<std::string> SupportMessenger::MailtoAddress(const std::string& email, const std::string& subject,
                                                           const std::string& body) {
  if (!pv::IsPlainMailAddress(email)) {
    // The address itself stays out of the log: it may carry line breaks.
    pv::log::Error("SupportMessenger: the support address is not one plain mail address; no mail is composed");
    return std::nullopt;
  }
  return "mailto:" + email + "?subject=" + EscapeForMail(subject) + "&body=" + EscapeForMail(body);
}

std::string SupportMessenger::EscapeForMail(const std::string& text) {
  std::string out;
  // Works byte by byte; unsigned keeps bytes above 127 valid for isalnum and two hex digits long,
  // so UTF-8 "é" (C3 A9) becomes "%C3%A9".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += char(c);
    } else if (c == ' ') {
      out += "%20";  // escaping writes "+", which mail applications would show as is
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string AndroidSupportMessenger::GetDeviceVersionDescription() const {
  return "Android version: " + ThisDevice().operatingSystem();
}

std::string IosSupportMessenger::GetDeviceVersionDescription() const {
  return "iOS version: " + ThisDevice().operatingSystem();
}

}  // namespace palvex
