#include <gtest/gtest.h>

#include "app/flags.h"

namespace {

using palvex::app::ParseFlags;

TEST(FlagsTest, ParsesKnownFlags) {
  std::string error;
  auto flags = ParseFlags({"--headless", "--frames", "600", "--data-dir", "/tmp/x"}, error);
  ASSERT_TRUE(flags) << error;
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
  };
  for (const auto& [args, message] : cases) {
    std::string error;
    EXPECT_FALSE(ParseFlags(args, error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

}  // namespace
