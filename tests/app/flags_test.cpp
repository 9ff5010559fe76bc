/*
 * Runs argument lists through the flag parser and checks the values it returns, or that it returns
 * nothing and explains why in the error string.
 */
#include <gtest/gtest.h>

#include "app/flags.h"

namespace {

using palvex::app::ParseFlags;

TEST(FlagsTest, ParsesKnownFlags) {
  std::string error;
  // Plain http is accepted here because the address is the local machine; the table below has http
  // to another host refused.
  auto flags = ParseFlags({"--headless", "--frames", "600", "--data-dir", "/tmp/x", "--scene", "Demo",
                           "--remote-config", "http://127.0.0.1:8790/config"}, error);
  ASSERT_TRUE(flags) << error;
  EXPECT_EQ(flags->remoteConfigUrl, "http://127.0.0.1:8790/config");
  EXPECT_EQ(flags->scene, "Demo");
  EXPECT_TRUE(flags->headless);
  EXPECT_EQ(flags->frames, 600);
  EXPECT_EQ(flags->dataDirectory, "/tmp/x");
}

TEST(FlagsTest, RejectsBadInputWithAMessage) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--frobnicate"}, "unknown flag '--frobnicate'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "whole number"},
      {{"--frames", "-3"}, "whole number"},
      {{"--scene"}, "--scene needs a value"},
      {{"--stamp", "/tmp/s"}, "--stamp goes with --validate"},
      {{"--remote-config", "http://config.example.com/values"}, "expects an https address"},
  };
  for (const auto& [args, message] : cases) {
    // A new string for each case, so a message left by the previous case cannot satisfy the
    // search, which looks for a fragment and not the whole text.
    std::string error;
    EXPECT_FALSE(ParseFlags(args, error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

}  // namespace
