// Addresses handed to the system's opener: the hostile table (none may be opened), the plain forms
// that must still open, the loopback judgement of the HTTP policy and the plain mail address.
#include "platform/engine/url.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/device.h"

namespace pv {
namespace {

using namespace std::string_literals;

// Opens every address through a Device whose opener records what reached it.
std::vector<std::string> OpenAll(const std::vector<std::string>& urls) {
  Device device(std::filesystem::temp_directory_path() / "palvex_url_test", "1.0");
  std::vector<std::string> opened;
  device.SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  for (const std::string& url : urls) device.OpenUrl(url);
  return opened;
}

TEST(UrlTest, WellFormedAddressesOpen) {
  std::vector<std::string> good = {
      "https://play.example.com/store/apps/details?id=com.palvex.cargo",
      "https://apps.example.com/app/id1234567890?action=write-review#top",
      "HTTP://Example.COM:8080/a/b;c=d/%7Euser/?q=a+b&r=%C3%A9",
      "http://[2001:db8::1]:443/",
      "https://127.0.0.1/",
      "mailto:support@palvex.example",
      "mailto:first.last+tag@mail.palvex.example?subject=Palvex%20Cargo&body=Device%3A%20X%0A%0AThanks",
      "MAILTO:help@palvex.example?BODY=a%0D%0Ab",
  };
  EXPECT_EQ(OpenAll(good), good);
}

// Every way the attacks smuggled something past the opener: a character that must be escaped (or
// cannot be) at each place of an address, a broken escape, user information before the host, a
// host that is no host, a second recipient or a header field of its own in a mail.
TEST(UrlTest, NoHostileAddressIsOpened) {
  std::vector<std::string> hostile = {
      "", "javascript:alert(1)", "file:///etc/passwd", "intent://x#Intent;end", "market://details?id=x",
      "ftp://example.com/", "https:/example.com", "https:example.com", "https://", "https:///path",
      "//example.com/", "https://user@example.com/", "https://user:pw@example.com/",
      "https://example.com@evil.example/", "https://evil.example\\@example.com/", "https://example.com:0/",
      "https://example.com:65536/", "https://example.com:/", "https://example.com:8o/", "https://-bad.example/",
      "https://bad-.example/", "https://a..b/", "https://example.com./", "https://.example.com/",
      "https://exa_mple.com/", "https://[::1/", "https://[::1]x/", "https://[not:an:address]/",
      "https://[::1%25lo]/", "https://example.com/#a#b", "https://example.com/%", "https://example.com/%4",
      "https://example.com/%zz", "https://ex%61mple.com/", "https://ex\xC3\xA4mple.com/",
      "mailto:", "mailto:?subject=x", "mailto:a@b.example,c@d.example", "mailto:a@b.example;c@d.example",
      "mailto:a@b.example%2Cc@d.example", "mailto:a@@b.example", "mailto:a@b@c.example", "mailto:@b.example",
      "mailto:a@", "mailto:a@localhost", "mailto:a.@b.example", "mailto:a..b@c.example", "mailto:a@-b.example",
      "mailto:%61@b.example", "mailto:a@b.example?cc=c@d.example", "mailto:a@b.example?to=c@d.example",
      "mailto:a@b.example?bcc=c@d.example", "mailto:a@b.example?subject=x&subject=y",
      "mailto:a@b.example?body=x&body=y", "mailto:a@b.example?subject", "mailto:a@b.example?subject=a%0ABcc:c@d.example",
      "mailto:a@b.example?subject=a%0D%0Abcc%3Ac@d.example", "mailto:a@b.example?subject=%00",
      "mailto:a@b.example?body=%00", "mailto:a@b.example?body=%07", "mailto:a@b.example?body=a=b",
      "mailto:a@b.example?subject=a&", "mailto:a@b.example?&subject=a", "mailto:a@b.example#x",
      "mailto:a@b.example?body=%", "mailto:a@b.example?body=%G0",
  };
  // Each character that may not stand as it is, at the host, the path, the query, the fragment, the
  // recipient, the subject and the body.
  std::vector<std::string> bad = {"\r", "\n", "\r\n", " ", "\t", "\x01", "\x1f", "\x7f", "\x80", "\xff",
                                  "\"", "<", ">", "\\", "^", "`", "{", "|", "}", "[", "]"};
  bad.push_back("\0"s);
  std::vector<std::pair<std::string, std::string>> places = {
      {"https://exa", "mple.com/p?q=1#f"}, {"https://example.com/p", "ath?q=1#f"},
      {"https://example.com/p?q=", "1#f"}, {"https://example.com/p?q=1#f", ""},
      {"http://127.0.0.1", "/"},            {"http://[::1", "]/"},  {"mailto:sup", "port@palvex.example?subject=S&body=B"},
      {"mailto:support@palvex.example?subject=S", "&body=B"}, {"mailto:support@palvex.example?subject=S&body=B", ""},
  };
  for (const auto& [before, after] : places) {
    for (const std::string& c : bad) hostile.push_back(before + c + after);
  }
  std::vector<std::string> opened = OpenAll(hostile);
  EXPECT_EQ(opened, std::vector<std::string>{}) << opened.size() << " of " << hostile.size() << " hostile addresses opened";
}

TEST(UrlTest, LoopbackIsJudgedOnTheHostsNumber) {
  struct Case {
    const char* host;
    bool loopback;
  } cases[] = {
      {"127.0.0.1", true},  {"127.5.4.3", true},   {"localhost", true},           {"LocalHost", true},
      {"[::1]", true},      {"[0:0:0:0:0:0:0:1]", true},
      // Names a resolver answers for, or another address altogether.
      {"127.0.0.", false},  {"127.0..1", false},   {"127.1.1.99999999999", false}, {"127.1", false},
      {"127.0.0.1.", false}, {"127.0.0.1.evil.example", false}, {"0177.0.0.1", false}, {"127.0.0.256", false},
      {"0x7f.0.0.1", false}, {"2130706433", false}, {"128.0.0.1", false},           {"[::ffff:127.0.0.1]", false},
      {"localhost.evil.example", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsLoopbackHost(c.host), c.loopback) << c.host;
}

TEST(UrlTest, APlainMailAddressHasOneRecipientAndNothingElse) {
  for (const char* good : {"support@palvex.example", "a.b+c_d-e@mail.palvex-games.example"}) {
    EXPECT_TRUE(IsPlainMailAddress(good)) << good;
  }
  for (const char* bad : {"", "support", "mailto:support@palvex.example", "support@palvex.example?cc=x@y.example",
                          "a@b.example&cc=x@y.example", "a@b.example%0Acc:x@y.example", "a@b.example\nBcc: x@y.example",
                          "a @b.example", "a@b.example,c@d.example", "a@b@c.example", "a@b", "<a@b.example>"}) {
    EXPECT_FALSE(IsPlainMailAddress(bad)) << bad;
  }
}

}  // namespace
}  // namespace pv
