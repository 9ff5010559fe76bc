// Strict checks of addresses that leave the program: web addresses (http, https), "mailto:"
// addresses and plain mail addresses. An address passes only in the plain form that the system's
// URL opener, mail applications and libcurl all read the same way: printable ASCII with no space,
// no control character and no character a URL must escape, well-formed %XX escapes, no user
// information before the host, and a host that is a name, a numeric IPv6 literal in brackets or a
// dotted IPv4 address.
// Does not: resolve names, normalise or repair an address (a doubtful one is refused).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pv {

struct WebAddress {
  std::string scheme;  // "http" or "https", lower case
  std::string host;    // as written: "example.com", "127.0.0.1", "[::1]"
  int port = 0;        // 0 when the address names none
};

// The parts of an http or https address, or nothing when it is not one in the strict form above.
std::optional<WebAddress> ParseWebAddress(std::string_view url);

// Whether `host` (as ParseWebAddress gives it) is this machine's loopback interface, judged on its
// number: "localhost", an IPv4 address 127.x.x.x written as four decimal numbers, or the IPv6
// loopback. Anything else ("127.0.0.", "127.0..1", "127.1.1.99999999999") is a name that a
// resolver could send anywhere.
bool IsLoopbackHost(std::string_view host);

// One plain mail address: "local@domain", the local part of letters, digits and "._+-", the domain
// of two or more labels of letters, digits and "-". No scheme, no escapes, no separators.
bool IsPlainMailAddress(std::string_view address);

// "mailto:" with one plain recipient and, optionally, a query of "subject" and "body" only (each
// at most once, values made of URL characters and %XX escapes). The subject may not hold an escaped
// control character; the body may hold line breaks and tabs, no other control character.
bool IsWellFormedMailto(std::string_view url);

}  // namespace pv
