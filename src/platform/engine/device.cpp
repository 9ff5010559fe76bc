/*
 * Describes the device once, at construction, through the device_platform functions, and passes
 * checked addresses to whichever opener SetUrlOpener stored.
 */
#include "platform/engine/device.h"

#include "platform/engine/device_platform.h"
#include "platform/engine/log.h"
#include "platform/engine/url.h"

namespace pv {

Device::Device(std::filesystem::path dataDirectory, std::string applicationVersion)
    : dataDirectory_(std::move(dataDirectory)),
      model_(device_platform::Model()),
      operatingSystem_(device_platform::OperatingSystem()),
      platform_(device_platform::Name()),
      applicationVersion_(std::move(applicationVersion)) {
  // With an error_code a file system failure does not throw: it is logged, construction goes on,
  // and dataDirectory() names a folder that may not exist.
  std::error_code ec;
  std::filesystem::create_directories(dataDirectory_, ec);
  if (ec) log::Error("Device: cannot create the data directory " + dataDirectory_.string() + " (" + ec.message() + ")");
}

bool Device::OpenUrl(const std::string& url) {
  if (!ParseWebAddress(url) && !IsWellFormedMailto(url)) {
    // The address itself stays out of the log: it may carry line breaks or control characters.
    log::Warning("Device::OpenUrl(): refused an address that is not a well-formed http, https or mailto address");
    return false;
  }
  // Calling an empty std::function would throw std::bad_function_call.
  if (!urlOpener_) {
    log::Info("Device::OpenUrl(): no handler for URLs on this platform");
    return false;
  }
  return urlOpener_(url);
}

}  // namespace pv
