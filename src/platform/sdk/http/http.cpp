/*
 * Judges addresses for PerformHttp, which asks before it loads libcurl.
 */
#include "platform/sdk/http/http.h"

#include <optional>

#include "platform/engine/url.h"

namespace pv::sdk {

bool IsAllowedUrl(std::string_view url) {
  // An address that does not parse gives false before its fields are read.
  std::optional<WebAddress> address = ParseWebAddress(url);
  return address && (address->scheme == "https" || IsLoopbackHost(address->host));
}

}  // namespace pv::sdk
