// The libcurl functions HTTP needs, loaded from the shared library when the first request is made
// instead of being linked into the program. libcurl brings some thirty libraries with it (TLS,
// Kerberos, LDAP, SSH, IDN ...): linked, they are mapped, relocated and initialised at every start,
// which costs a run that never makes a request a third of its start-up and about 4 MiB.
// Does not: unload the library again (it stays until the process ends).
// Depends on dlopen and libcurl's headers (its types and constants only).
#pragma once

#include <curl/curl.h>

#include <string>

namespace pv::sdk {

// The library's shared-object name, as the libcurl4 packages install it.
inline constexpr const char* kCurlLibrary = "libcurl.so.4";

struct CurlApi {
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
};

// Loads `library` and starts libcurl in it (curl_global_init). On failure returns false and says
// why in `error` (naming the library). Each call loads anew; use Curl() for the process's copy.
bool LoadCurl(const char* library, CurlApi& api, std::string& error);

// The process's libcurl, loaded and started by the first call; nullptr when that failed, with the
// reason in `error`. Safe from any thread.
const CurlApi* Curl(std::string& error);

}  // namespace pv::sdk
