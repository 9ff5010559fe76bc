// The content check refuses a support address the mail builder would refuse and store addresses
// the URL opener would refuse, naming the file and the field.
#include <gtest/gtest.h>

#include <fstream>

#include "common/test_engine.h"
#include "platform/assets/content.h"
#include "platform/assets/validator.h"

namespace palvex {
namespace {

// Writes two settings files with one bad address each to a temporary folder, validates it as
// content and compares the reported file and field pairs.
TEST(AddressSettingsCheck, AddressesThatWouldBeRefusedFailTheContentCheck) {
  pv::testing::TestEngine engine;
  pv::testing::TempDir root;
  auto write = [&](const std::string& path, const std::string& text) {
    std::filesystem::create_directories((root.path() / path).parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Content reads it.
    std::ofstream(root.path() / path) << text;
  };
  write("settings/SupportSettings.json", R"({"kind": "settings", "type": "SupportSettings",
      "fields": {"NameOfTheGame": "Palvex", "SupportEmail": "help@palvex.example?cc=x@evil.example"}})");
  // The iOS address uses https and must pass; only the Android one, with its market scheme, is
  // expected among the problems.
  write("settings/AppVersionComparerSettings.json", R"({"kind": "settings", "type": "AppVersionComparerSettings",
      "fields": {"IosStoreUrl": "https://store.example.com/ios/palvex", "AndroidStoreUrl": "market://details?id=x"}})");
  pv::assets::Content content(engine.engine(), root.path());
  std::vector<std::string> problems;
  for (const pv::assets::Problem& problem : pv::assets::ValidateContent(content)) {
    if (problem.file.starts_with("settings/")) problems.push_back(problem.file + " " + problem.jsonPath);
  }
  // The whole vector is compared, so the order counts: the AppVersionComparerSettings file comes
  // first although it was written second.
  EXPECT_EQ(problems, (std::vector<std::string>{"settings/AppVersionComparerSettings.json /fields/AndroidStoreUrl",
                                                "settings/SupportSettings.json /fields/SupportEmail"}));
}

}  // namespace
}  // namespace palvex
