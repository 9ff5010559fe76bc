/*
 * Checks web addresses, loopback hosts and mailto links against a deliberately narrow grammar, and
 * refuses whatever falls outside it instead of repairing it. ParseWebAddress cuts the text into
 * scheme, host, port and rest, and hands each piece to a small checker; IsWellFormedMailto does
 * the same with the mail address and its query fields. ScanUrlText serves both, with a callback
 * that judges the escaped bytes. The functions keep no state between calls, so they need no order.
 */
#include "platform/engine/url.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>

namespace pv {

namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char c) { return IsAlpha(c) || IsDigit(c); }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// Needs a character that IsHex has accepted: "F" becomes "f", then 5 + 10 = 15.
int HexValue(char c) { return IsDigit(c) ? c - '0' : (std::tolower(static_cast<unsigned char>(c)) - 'a' + 10); }

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && Lower(text.substr(0, prefix.size())) == prefix;
}

// Characters a URL may carry as they are (RFC 3986's unreserved, sub-delims and the general
// delimiters other than the brackets); "%" only starts an escape.
bool IsUrlCharacter(char c) {
  return IsAlnum(c) || std::string_view("-._~!$&'()*+,;=:@/?#").find(c) != std::string_view::npos;
}

// Walks URL characters (less `alsoRefused`) and %XX escapes, asking `acceptEscaped` about every
// escaped byte. False at the first character that is neither, a broken escape or a refused byte.
template <typename AcceptByte>
bool ScanUrlText(std::string_view text, std::string_view alsoRefused, AcceptByte acceptEscaped) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // Two characters must follow the "%": "%4" is refused, while "%41" passes and gives 4 * 16 +
      // 1 = 65.
      if (i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2])) return false;
      if (!acceptEscaped(static_cast<unsigned char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])))) return false;
      i += 2;
    } else if (!IsUrlCharacter(c) || alsoRefused.find(c) != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

// Labels of letters, digits and "-" (not at either end), separated by single dots.
bool IsHostName(std::string_view host, int minimumLabels) {
  int labels = 0;
  std::size_t start = 0;
  for (;;) {
    // Without a further dot find() returns npos, which min() turns into the end of the host, so
    // the last label needs no special case.
    std::size_t end = std::min(host.find('.', start), host.size());
    std::string_view label = host.substr(start, end - start);
    // An empty label means a leading, trailing or doubled dot; a host that ends in a dot is
    // therefore refused too.
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    if (!std::all_of(label.begin(), label.end(), [](char c) { return IsAlnum(c) || c == '-'; })) return false;
    ++labels;
    if (end == host.size()) break;
    start = end + 1;
  }
  return labels >= minimumLabels && host.size() <= 253;
}

bool IsIpv6Literal(std::string_view host, in6_addr* address = nullptr) {
  // The shortest literal is "[::]", four characters.
  if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
  std::string inner(host.substr(1, host.size() - 2));
  // inet_pton reads up to a NUL: "[::1\0zz]" would pass as "[::1]".
  if (!std::ranges::all_of(inner, [](char c) { return IsHex(c) || c == ':' || c == '.'; })) return false;
  in6_addr parsed{};
  if (inet_pton(AF_INET6, inner.c_str(), &parsed) != 1) return false;
  if (address) *address = parsed;
  return true;
}

// Four decimal numbers of 0-255 without leading zeros: the one spelling of an IPv4 address that
// every parser reads alike (others read "010" as octal, "127.1" as 127.0.0.1, or a name).
bool ParseDottedQuad(std::string_view host, int& first) {
  int parts = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = std::min(host.find('.', start), host.size());
    std::string_view part = host.substr(start, end - start);
    // At most three digits, so the value stays below 1000 and cannot overflow.
    if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), IsDigit)) return false;
    if (part.size() > 1 && part.front() == '0') return false;
    int value = 0;
    for (char c : part) value = value * 10 + (c - '0');
    if (value > 255) return false;
    // Written before the later parts are checked, so callers may use it only when the result is
    // true.
    if (parts == 0) first = value;
    ++parts;
    if (end == host.size()) break;
    // A dot after the fourth number is refused here, whether a fifth number follows or not.
    if (parts == 4) return false;
    start = end + 1;
  }
  return parts == 4;
}

}  // namespace

std::optional<WebAddress> ParseWebAddress(std::string_view url) {
  WebAddress address;
  if (StartsWithNoCase(url, "https://")) {
    address.scheme = "https";
  } else if (StartsWithNoCase(url, "http://")) {
    address.scheme = "http";
  } else {
    return std::nullopt;
  }
  // Skips the scheme and "://": 5 + 3 = 8 characters for https.
  url.remove_prefix(address.scheme.size() + 3);
  // The host ends at the first of these, so a query or fragment may follow it without a slash.
  // User information has no place: "user@host" fails as a host name, and in "user:word@host" the
  // text after the colon fails as a port.
  std::size_t authorityEnd = std::min(url.find_first_of("/?#"), url.size());
  std::string_view authority = url.substr(0, authorityEnd);
  std::string_view rest = url.substr(authorityEnd);

  std::string_view host = authority;
  std::string_view port;
  // An IPv6 literal has colons of its own, so the port is looked for only behind the closing
  // bracket.
  if (authority.starts_with('[')) {
    std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(0, close + 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      port = after.substr(1);
      if (port.empty()) return std::nullopt;
    }
    if (!IsIpv6Literal(host)) return std::nullopt;
  } else {
    if (std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
      // A bare colon is refused here because further down an empty port means that none was given.
      if (port.empty()) return std::nullopt;
    }
    int ignored;
    if (!IsHostName(host, 1) && !ParseDottedQuad(host, ignored)) return std::nullopt;
  }
  if (!port.empty()) {
    // Five digits at most keep std::stoi within int; 99999 still converts and is then refused by
    // the range check.
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), IsDigit)) return std::nullopt;
    int value = std::stoi(std::string(port));
    if (value < 1 || value > 65535) return std::nullopt;
    address.port = value;
  }
  // A second "#" would be read differently by different parsers.
  if (std::count(rest.begin(), rest.end(), '#') > 1) return std::nullopt;
  if (!ScanUrlText(rest, "", [](unsigned char) { return true; })) return std::nullopt;
  // The host keeps its letter case and an IPv6 literal its brackets, the form IsLoopbackHost
  // expects.
  address.host = std::string(host);
  return address;
}

bool IsLoopbackHost(std::string_view host) {
  if (Lower(host) == "localhost") return true;
  in6_addr v6{};
  // Of the IPv6 addresses only ::1 counts, in any spelling inet_pton reads.
  if (IsIpv6Literal(host, &v6)) return IN6_IS_ADDR_LOOPBACK(&v6);
  int first = -1;
  // The whole block that starts with 127 is loopback, not just its first address.
  return ParseDottedQuad(host, first) && first == 127;
}

bool IsPlainMailAddress(std::string_view address) {
  std::size_t at = address.find('@');
  if (at == std::string_view::npos || address.find('@', at + 1) != std::string_view::npos) return false;
  std::string_view local = address.substr(0, at);
  std::string_view domain = address.substr(at + 1);
  if (local.empty() || local.size() > 64 || local.front() == '.' || local.back() == '.') return false;
  if (local.find("..") != std::string_view::npos) return false;
  // No quotes, "%" or other special characters, so the address needs no unescaping.
  if (!std::all_of(local.begin(), local.end(), [](char c) { return IsAlnum(c) || std::string_view("._+-").find(c) != std::string_view::npos; })) {
    return false;
  }
  // Two labels at least: a bare name such as "localhost" is no mail domain here.
  return IsHostName(domain, 2);
}

bool IsWellFormedMailto(std::string_view url) {
  if (!StartsWithNoCase(url, "mailto:")) return false;
  url.remove_prefix(7);
  std::size_t question = std::min(url.find('?'), url.size());
  if (!IsPlainMailAddress(url.substr(0, question))) return false;
  if (question == url.size()) return true;
  std::string_view query = url.substr(question + 1);
  bool seenSubject = false, seenBody = false;
  for (;;) {
    std::size_t end = std::min(query.find('&'), query.size());
    std::string_view field = query.substr(0, end);
    std::size_t equals = field.find('=');
    // This also refuses an empty field, so a "?" with nothing behind it, a doubled "&" or one at
    // the end makes the link malformed.
    if (equals == std::string_view::npos) return false;
    std::string name = Lower(field.substr(0, equals));
    bool body = name == "body";
    // Only subject and body are accepted, in either order and each at most once.
    if (body ? seenBody : (name != "subject" || seenSubject)) return false;
    (body ? seenBody : seenSubject) = true;
    auto allowed = [body](unsigned char c) {
      // Judges the byte after unescaping: %0A is a line break, fine in a body but not in a
      // subject, which is a single header line. Bytes from 0x80 up pass, so escaped UTF-8 text is
      // accepted.
      if (c >= 0x20 && c != 0x7f) return true;
      return body && (c == '\n' || c == '\r' || c == '\t');
    };
    // Within a value these separators must be escaped, for example "=" as %3D, so that the fields
    // split in one way only.
    if (!ScanUrlText(field.substr(equals + 1), "=&#", allowed)) return false;
    if (end == query.size()) return true;
    query.remove_prefix(end + 1);
  }
}

}  // namespace pv
