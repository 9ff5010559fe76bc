#include "platform/engine/device.h"

#include <cstdlib>
#include <fstream>
#include <sys/utsname.h>

#include "platform/engine/log.h"
#include "platform/engine/url.h"

namespace pv {

namespace {

std::string ReadOsDescription() {
  // "Linux 6.1.0-18-amd64" style, from the kernel; a distribution name if the os-release file has one.
  std::string description;
  struct utsname info {};
  if (uname(&info) == 0) description = std::string(info.sysname) + " " + info.release;
  std::ifstream release("/etc/os-release");
  std::string line;
  while (std::getline(release, line)) {
    if (line.rfind("PRETTY_NAME=", 0) == 0) {
      std::string name = line.substr(12);
      if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
      description += " (" + name + ")";
      break;
    }
  }
  return description.empty() ? "Unknown OS" : description;
}

std::string ReadModel() {
  std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
  std::string model;
  std::getline(product, model);
  return model.empty() ? "Desktop" : model;
}

}  // namespace

Device::Device(std::filesystem::path dataDirectory, std::string applicationVersion)
    : dataDirectory_(std::move(dataDirectory)),
      model_(ReadModel()),
      operatingSystem_(ReadOsDescription()),
      platform_("Linux"),
      applicationVersion_(std::move(applicationVersion)) {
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
  if (!urlOpener_) {
    log::Info("Device::OpenUrl(): no handler for URLs on this platform");
    return false;
  }
  return urlOpener_(url);
}

std::filesystem::path Device::DefaultDataDirectory() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "palvex";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "palvex";
  }
  return std::filesystem::temp_directory_path() / "palvex";
}

std::filesystem::path Device::ApplicationDirectory() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace pv
