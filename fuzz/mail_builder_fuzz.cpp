// The support mail: any configured address, subject and body (the input cut at NUL bytes). The
// builder never crashes; it makes an address only from one plain mail address, with that one
// recipient and no field but the subject and the body; and a mail whose subject has no control
// character and whose body has none but line breaks and tabs passes the URL opener's own check.
#include <algorithm>
#include <cctype>

#include "fuzz_support.h"
#include "platform/engine/url.h"
#include "ui/start/support_messenger.h"

namespace {

bool Control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// Only escaped text: unreserved characters, "+" and %XX.
bool Escaped(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("-._~+%").find(c) != std::string_view::npos;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> parts = palvex::fuzz::Split(palvex::fuzz::Text(data, size), 3);
  std::string email(parts[0]), subject(parts[1]), body(parts[2]);
  std::optional<std::string> mailto = palvex::SupportMessenger::MailtoAddress(email, subject, body);
  if (!mailto) return 0;
  if (!pv::IsPlainMailAddress(email)) palvex::fuzz::Broken("a mail was made for an address that is not plain");
  std::string head = "mailto:" + email + "?subject=";
  std::size_t bodyAt = mailto->find("&body=");
  if (mailto->rfind(head, 0) != 0 || bodyAt == std::string::npos ||
      !Escaped(std::string_view(*mailto).substr(head.size(), bodyAt - head.size())) ||
      !Escaped(std::string_view(*mailto).substr(bodyAt + 6))) {
    palvex::fuzz::Broken("the mail made has another recipient or field: " + *mailto);
  }
  bool plainSubject = std::none_of(subject.begin(), subject.end(), Control);
  bool plainBody = std::none_of(body.begin(), body.end(), [](char c) { return Control(c) && c != '\n' && c != '\r' && c != '\t'; });
  if (plainSubject && plainBody && !pv::IsWellFormedMailto(*mailto)) {
    palvex::fuzz::Broken("the mail made is refused by the opener: " + *mailto);
  }
  return 0;
}
