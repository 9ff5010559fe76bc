/*
 * Checks that the fix switches the language to Hindi for a fitting culture, that its installer
 * binds it on iOS alone, and that a language is stored only on request. Localization objects
 * sharing one engine's preferences stand for successive runs: what a later one reports is what an
 * earlier one stored.
 */
#include "core/boot/hindi_localization_on_ios_fix.h"

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "platform/di/container.h"

namespace palvex {
namespace {

struct CultureCase {
  const char* culture;
  const char* language;
};

class HindiFixTest : public ::testing::TestWithParam<CultureCase> {};

TEST_P(HindiFixTest, SwitchesToHindiOnlyForACultureWhoseParentIsHindiAndDoesNotRememberIt) {
  pv::testing::TestEngine engine;
  pv::sdk::Localization localization(engine->prefs());
  HindiLocalizationOnIOSFix(localization, GetParam().culture).Initialize();
  EXPECT_EQ(localization.currentLanguage().name, GetParam().language);
  // A new Localization on the same preferences still starts in English, so the switch lasted for
  // this run only.
  EXPECT_EQ(pv::sdk::Localization(engine->prefs()).currentLanguage().name, "english");
}

// The parent of "hi-IN" is "hi", which matches. Plain "hi" has an empty parent, so it stays
// English just as "en-IN" does.
INSTANTIATE_TEST_SUITE_P(Cultures, HindiFixTest,
                         ::testing::Values(CultureCase{"hi-IN", "hindi"}, CultureCase{"en-IN", "english"},
                                           CultureCase{"hi", "english"}, CultureCase{"", "english"}));

TEST(HindiLocalizationOnIOSFixInstaller, BindsTheFixOnIOSOnly) {
  for (const char* platform : {"iOS", "Android", "Linux"}) {
    pv::testing::TestEngine engine;
    engine->device().SetPlatform(platform);
    pv::sdk::Localization localization(engine->prefs());
    HindiLocalizationOnIOSFixInstaller installer(localization);
    pv::di::DiContainer scope("project");
    pv::di::Installer* installers[] = {&installer};
    scope.Build(installers);
    // TryResolve gives null when nothing is bound, so the installer's choice shows without running
    // the fix.
    EXPECT_EQ(scope.TryResolve<pv::di::IInitializable>() != nullptr, std::string(platform) == "iOS") << platform;
    scope.End();
  }
}

TEST(Localization, RemembersAChosenLanguageForTheNextRun) {
  pv::testing::TestEngine engine;
  // The `true` asks for the choice to be stored, which the next line reads back through a second
  // object.
  pv::sdk::Localization(engine->prefs()).SetCurrentLanguage({"german", "de"}, true);
  EXPECT_EQ(pv::sdk::Localization(engine->prefs()).currentLanguage(), (pv::sdk::Language{"german", "de"}));
  EXPECT_EQ(pv::sdk::ParentCultureName("hi-IN"), "hi");
  EXPECT_EQ(pv::sdk::ParentCultureName("hi"), "");
}

}  // namespace
}  // namespace palvex
