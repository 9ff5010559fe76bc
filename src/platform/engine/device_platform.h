// What the platform says of itself for Device, one implementation each: device_desktop.cpp (with
// Device::DefaultDataDirectory and ApplicationDirectory), device_web.cpp.
#pragma once

#include <string>

namespace pv::device_platform {

std::string Model();
std::string OperatingSystem();
// Device::platform(): "Linux", "Web", ...
std::string Name();

}  // namespace pv::device_platform
