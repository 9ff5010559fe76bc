#include "platform/sdk/http/curl_library.h"

#include <dlfcn.h>

namespace pv::sdk {

namespace {

template <typename Function>
bool Resolve(void* library, const char* name, Function& out, std::string& missing) {
  out = reinterpret_cast<Function>(dlsym(library, name));
  if (!out) missing = name;
  return out != nullptr;
}

}  // namespace

bool LoadCurl(const char* library, CurlApi& api, std::string& error) {
  // RTLD_LOCAL: its symbols stay out of the global scope, so nothing else binds to them by chance.
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    error = std::string("HTTP is unavailable: cannot load ") + library + " (" + (reason ? reason : "unknown") + ")";
    return false;
  }
  decltype(&curl_global_init) global_init = nullptr;
  std::string missing;
  bool resolved = Resolve(handle, "curl_global_init", global_init, missing) &&
                  Resolve(handle, "curl_easy_init", api.easy_init, missing) &&
                  Resolve(handle, "curl_easy_cleanup", api.easy_cleanup, missing) &&
                  Resolve(handle, "curl_easy_setopt", api.easy_setopt, missing) &&
                  Resolve(handle, "curl_easy_perform", api.easy_perform, missing) &&
                  Resolve(handle, "curl_easy_getinfo", api.easy_getinfo, missing) &&
                  Resolve(handle, "curl_easy_strerror", api.easy_strerror, missing) &&
                  Resolve(handle, "curl_slist_append", api.slist_append, missing) &&
                  Resolve(handle, "curl_slist_free_all", api.slist_free_all, missing);
  if (!resolved) {
    error = std::string("HTTP is unavailable: ") + library + " has no " + missing;
    dlclose(handle);
    return false;
  }
  if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    error = std::string("HTTP is unavailable: ") + library + " did not start";
    dlclose(handle);
    return false;
  }
  return true;
}

const CurlApi* Curl(std::string& error) {
  // A function-local static is built once even when threads race to it (curl_global_init is not
  // safe to run twice at the same time).
  static const struct Loaded {
    CurlApi api{};
    std::string error;
    bool ok = LoadCurl(kCurlLibrary, api, error);
  } loaded;
  if (!loaded.ok) error = loaded.error;
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace pv::sdk
