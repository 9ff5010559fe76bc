// What the program knows of the device and the platform: data directory, model and OS description,
// platform name, application version, network reachability, opening URLs and the advertising identifier.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace pv {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

class Device {
 public:
  Device(std::filesystem::path dataDirectory, std::string applicationVersion);

  // Per-user folder where saves, preferences and logs go; created if missing.
  const std::filesystem::path& dataDirectory() const { return dataDirectory_; }
  const std::string& model() const { return model_; }
  const std::string& operatingSystem() const { return operatingSystem_; }
  // "Linux", "Android", "iOS", "Windows", "macOS" or "Web" (a browser).
  const std::string& platform() const { return platform_; }
  const std::string& applicationVersion() const { return applicationVersion_; }
  bool isMobile() const { return platform_ == "Android" || platform_ == "iOS"; }

  NetworkReachability reachability() const { return reachability_; }
  void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }
  // Overrides for tests and for platforms that learn them later.
  void SetModel(std::string model) { model_ = std::move(model); }
  void SetOperatingSystem(std::string os) { operatingSystem_ = std::move(os); }
  void SetPlatform(std::string platform) { platform_ = std::move(platform); }

  // Opens well-formed http, https and mailto addresses (url.h: ParseWebAddress, IsWellFormedMailto)
  // with the system's handler; anything else is refused and logged. Returns whether the address was
  // handed on.
  bool OpenUrl(const std::string& url);
  // Replaces the system handler (tests record what was opened; the windowed app uses SDL).
  void SetUrlOpener(std::function<bool(const std::string&)> opener) { urlOpener_ = std::move(opener); }

  // Gets the identifier, whether tracking is allowed, and an error text (empty on success).
  using AdvertisingIdCallback = std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;
  // Asks the platform for the advertising identifier; the callback runs on the main thread. Returns
  // false when the platform refuses at once (desktops have no identifier); the callback is not called then.
  bool RequestAdvertisingIdentifier(const AdvertisingIdCallback& callback) {
    return advertisingIdSource_ && advertisingIdSource_(callback);
  }
  // Replaces the platform's answer (tests; the mobile platforms set theirs).
  void SetAdvertisingIdentifierSource(std::function<bool(const AdvertisingIdCallback&)> source) {
    advertisingIdSource_ = std::move(source);
  }

  // The platform's per-user data folder for the game (XDG data home on Linux).
  static std::filesystem::path DefaultDataDirectory();
  // The folder of the running program, where files shipped with the build lie; empty if unknown.
  static std::filesystem::path ApplicationDirectory();

 private:
  std::filesystem::path dataDirectory_;
  std::string model_;
  std::string operatingSystem_;
  std::string platform_;
  std::string applicationVersion_;
  NetworkReachability reachability_ = NetworkReachability::ViaLocalArea;
  std::function<bool(const std::string&)> urlOpener_;
  std::function<bool(const AdvertisingIdCallback&)> advertisingIdSource_;
};

}  // namespace pv
