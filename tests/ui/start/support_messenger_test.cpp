// The support mail as the mail application receives it: the address, the escaped subject and body,
// with and without the country lookup and the advertising identifier.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "common/test_engine.h"
#include "platform/engine/log.h"
#include "platform/tasks/scheduler.h"
#include "ui/start/support_messenger.h"

namespace palvex {
namespace {

class SupportMessengerTest : public ::testing::Test {
 protected:
  SupportMessengerTest() {
    pv::tasks::Attach(t.engine());
    t->device().SetModel("Pixel 7");
    t->device().SetOperatingSystem("Linux 6.1");
    t->device().SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    support.NameOfTheGame = "Palvex Cargo";
    support.SupportEmail = "help@palvex.example";
  }
  // Composes the mail once everything answered, and returns the address that was opened.
  template <typename Messenger>
  std::string Compose() {
    Messenger messenger(geolocation, support);
    messenger.Initialize();
    pv::Task<void> sent = messenger.StartMessaging();
    // The lookup answers from the HTTP worker thread.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!sent.IsCompleted() && std::chrono::steady_clock::now() < giveUp) {
      t.Frames();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(sent.IsCompletedSuccessfully());
    return opened.empty() ? "" : opened.back();
  }

  pv::testing::TestEngine t;
  GeolocationSettings noNetwork;  // no address: the lookup cannot answer
  GeolocationManager geolocation{noNetwork};
  SupportSettings support;
  std::vector<std::string> opened;
};

TEST_F(SupportMessengerTest, WithoutNetworkOrIdentifierTheMailCarriesThePlaceholders) {
  std::string body = "\n\n\nDevice: Pixel 7\niOS version: Linux 6.1\nApp version: " + t->device().applicationVersion() +
                     "\nRegion: n/a\nAdvertising ID: Platform doesn't support Advertising Identifiers\n";
  EXPECT_EQ(Compose<IosSupportMessenger>(), "mailto:help@palvex.example?subject=Palvex%20Cargo&body=" +
                                                SupportMessenger::EscapeForMail(body));
  EXPECT_NE(opened.back().find("Region%3A%20n%2Fa%0AAdvertising%20ID%3A%20Platform%20doesn%27t"), std::string::npos);
}

TEST_F(SupportMessengerTest, AGrantedIdentifierAndTheAndroidLineGoIntoTheBody) {
  t->device().SetAdvertisingIdentifierSource([](const pv::Device::AdvertisingIdCallback& callback) {
    callback("38400000-8cf0-11bd-b23e-10b96e40000d", true, "");
    return true;
  });
  std::string address = Compose<AndroidSupportMessenger>();
  EXPECT_NE(address.find("Android%20version%3A%20Linux%206.1"), std::string::npos);
  EXPECT_NE(address.find("Advertising%20ID%3A%2038400000-8cf0-11bd-b23e-10b96e40000d%0A"), std::string::npos);
}

// A configured address that would add a recipient or a header field composes no mail at all.
TEST_F(SupportMessengerTest, ASupportAddressThatIsNotOnePlainAddressOpensNothing) {
  pv::LogCapture log;
  for (const char* address : {"help@palvex.example?cc=x@evil.example", "help@palvex.example&bcc=x@evil.example",
                              "help@palvex.example%0ABcc:x@evil.example", "help@palvex.example,x@evil.example",
                              "mailto:help@palvex.example", "help palvex@example.com"}) {
    support.SupportEmail = address;
    Compose<IosSupportMessenger>();
  }
  EXPECT_TRUE(opened.empty()) << opened.front();
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "not one plain mail address"), 6);
}

TEST(SupportMail, EscapingKeepsUnreservedCharactersAndWritesSpacesAsPercentTwenty) {
  EXPECT_EQ(SupportMessenger::EscapeForMail("a+b c&d=é\n~_.-"), "a%2Bb%20c%26d%3D%C3%A9%0A~_.-");
}

}  // namespace
}  // namespace palvex
