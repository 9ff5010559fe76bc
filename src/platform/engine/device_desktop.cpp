// The desktop (Linux) describing itself: the machine's product name, the kernel and distribution,
// the XDG data folder, the program's own folder.
#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>

#include "platform/engine/device.h"
#include "platform/engine/device_platform.h"

namespace pv {

namespace {

std::string OsDescription() {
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

std::string ProductName() {
  std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
  std::string model;
  std::getline(product, model);
  return model.empty() ? "Desktop" : model;
}

}  // namespace

namespace device_platform {

std::string Model() { return ProductName(); }
std::string OperatingSystem() { return OsDescription(); }
std::string Name() { return "Linux"; }

}  // namespace device_platform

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
