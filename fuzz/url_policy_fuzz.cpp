// The address checks: any text as a web address, a mail address and a "mailto:" address. Never
// crash or hang, and what they let through holds what they promise: printable ASCII only (no
// space, no control character), an HTTP address allowed only as https or to a loopback number,
// and a "mailto:" address with one plain recipient.
#include <algorithm>
#include <cctype>

#include "fuzz_support.h"
#include "platform/engine/url.h"
#include "platform/sdk/http/http.h"

namespace {

// The scheme, in lower case (schemes are case-insensitive).
std::string Scheme(std::string_view text) {
  std::string scheme(text.substr(0, text.find(':')));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return scheme;
}

bool Printable(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 127; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = palvex::fuzz::Text(data, size);
  std::optional<pv::WebAddress> web = pv::ParseWebAddress(text);
  if (web) {
    if (!Printable(text)) palvex::fuzz::Broken("a web address with a space or control character passed");
    if (web->scheme != "http" && web->scheme != "https") palvex::fuzz::Broken("a web address of another scheme passed");
    if (web->host.empty()) palvex::fuzz::Broken("a web address without a host passed");
    (void)pv::IsLoopbackHost(web->host);
  }
  if (pv::sdk::IsAllowedUrl(text)) {
    if (!web) palvex::fuzz::Broken("an address allowed to HTTP that is not a well-formed web address");
    if (web->scheme == "http" && !pv::IsLoopbackHost(web->host)) palvex::fuzz::Broken("plain http allowed off the loopback interface");
  }
  if (pv::IsPlainMailAddress(text)) {
    if (!Printable(text) || std::count(text.begin(), text.end(), '@') != 1) palvex::fuzz::Broken("a mail address that is not plain passed");
    if (text.find_first_of("?&%,;:/") != std::string_view::npos) palvex::fuzz::Broken("a mail address with a separator passed");
  }
  if (pv::IsWellFormedMailto(text)) {
    if (!Printable(text) || Scheme(text) != "mailto") palvex::fuzz::Broken("a malformed mailto address passed");
    std::string_view recipient = text.substr(7, text.find('?') == std::string_view::npos ? std::string_view::npos : text.find('?') - 7);
    if (!pv::IsPlainMailAddress(recipient)) palvex::fuzz::Broken("a mailto address without one plain recipient passed");
  }
  return 0;
}
