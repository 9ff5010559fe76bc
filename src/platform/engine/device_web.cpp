// The browser describing itself: its user agent and language stand for the model and the system;
// the data directory is where the page mounts IndexedDB (web/pre.js), the program's folder the
// root of the files the page fetched.
#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/engine/device.h"
#include "platform/engine/device_platform.h"

namespace pv {

namespace {

EM_JS(char*, BrowserText, (int which), {
  var text = which == 0 ? navigator.userAgent : (navigator.language || "");
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

std::string Browser(int which) {
  std::unique_ptr<char, decltype(&std::free)> text(BrowserText(which), &std::free);
  return text ? text.get() : "";
}

}  // namespace

namespace device_platform {

std::string Model() { return Browser(0); }
std::string OperatingSystem() { return "Browser (" + Browser(1) + ")"; }
std::string Name() { return "Web"; }

}  // namespace device_platform

std::filesystem::path Device::DefaultDataDirectory() { return "/data"; }

std::filesystem::path Device::ApplicationDirectory() { return "/"; }

}  // namespace pv
