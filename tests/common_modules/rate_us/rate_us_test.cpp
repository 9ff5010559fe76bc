// The rate-us module in a scope built from its installers over the pop-up template on a canvas:
// the prompt's condition, the pop-up pressed through pointer input, what a rating records and opens,
// and the record's file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "common/content_folder.h"
#include "common/test_engine.h"
#include "common_modules/rate_us/rate_us_data.h"
#include "common_modules/rate_us/rate_us_installer.h"
#include "common_modules/rate_us/rate_us_service.h"
#include "platform/assets/content.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_content.h"
#include "platform/canvas/rect_transform.h"
#include "platform/di/container.h"

namespace palvex {
namespace {

// Progress set by hand, so a test can step the value across the threshold without any player
// record.
class FixedProgress : public IRateConditionalProvider {
 public:
  int GetConditionalValue() override { return value; }
  int value = 0;
};

// A file that cannot be opened gives an empty string, so a missing save shows up as a failed
// comparison.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The constructor prepares only the canvas and the pop-up. Each test then calls Build() with its
// own threshold before using anything else, because `service` and `view` are null until then.
class RateUsTest : public ::testing::Test {
 protected:
  RateUsTest() {
    pv::canvas::UseContent(t.engine(), content);
    canvas.AddComponent<pv::canvas::Canvas>().referenceSize = {1080, 1920};
    pv::canvas::RectOf(canvas);
    // The pop-up has to be in place before Build(), which gives the canvas to the scope as its
    // hierarchy and then resolves the view.
    content.Instantiate(*content.LoadTemplate("templates/rate_us/RateUsPopup.json"),
                        {.parent = &canvas.transform(), .beforeActivation = {}});
    t->device().SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The scope of the scene that shows the prompt: saves, the host's progress, the config and the module.
  void Build(int threshold) {
    config = content.LoadSettings<RateSettingsInstaller>("settings/rate_us/RateSettingsInstaller.json");
    // Replaces the shipped threshold before the scope is built. The fixture makes new content for
    // each test, so the change does not carry over to the next one.
    config->config->Value = threshold;
    scope.SetHierarchy(canvas);
    scope.Bind<DataContainer>().FromInstance(saves);
    scope.Bind<IRateConditionalProvider>().FromInstance(progress);
    // Adds an installer component to the canvas on each call, so Build() is meant to be called
    // once in a test.
    pv::di::Installer* installers[] = {config.get(), &canvas.AddComponent<RateUsInstaller>()};
    scope.Build(installers);
    service = &scope.Resolve<RateUsService>();
    view = &scope.Resolve<RateUsPopupView>();
  }
  void Tap(const pv::Component& control) { t.Tap(pv::canvas::RectOf(control.sceneObject()).screenRect().center()); }
  bool shown() const { return view->sceneObject().activeSelf(); }
  bool rated() const { return saves.GetData<RateUsData>().WasRated(); }

  pv::testing::TestEngine t;
  pv::assets::Content& content = t->AddSubsystem(std::make_unique<pv::assets::Content>(t.engine(), pv::testing::ContentFolder()));
  pv::SceneObject& canvas = t->CreateObject("Canvas");
  DataContainer saves{t.dataDir() / "Saves"};
  FixedProgress progress;
  std::shared_ptr<RateSettingsInstaller> config;
  pv::di::DiContainer scope{"RateUs"};
  RateUsService* service = nullptr;
  RateUsPopupView* view = nullptr;
  std::vector<std::string> opened;
};

// The threshold is inclusive: with 5 set, a value of 4 keeps the pop-up hidden and 5 shows it.
TEST_F(RateUsTest, ThePopupShowsOnceTheConditionValueReachesTheThreshold) {
  Build(5);
  EXPECT_FALSE(shown()) << "the pop-up waits hidden";
  progress.value = 4;
  service->ShowRateWindow();
  EXPECT_FALSE(shown());
  progress.value = 5;
  service->ShowRateWindow();
  EXPECT_TRUE(shown());
}

// The rating is the last tapped index plus one, and four or more counts as good. Taps {4, 2} end
// at three stars and record nothing, while {1, 4} end at five, which is recorded and opens the
// page. The later button records nothing even after five stars.
TEST_F(RateUsTest, StarsThenRateOrLaterRecordOnlyAGoodRating) {
  struct Case {
    std::vector<int> stars;  // 0-based, in tap order
    bool rate;               // the rate button, else later
    bool recorded;
  };
  const Case cases[] = {
      {{}, true, false},      // no star: rating 0
      {{2}, true, false},     // three stars
      {{4, 2}, true, false},  // the last tapped star counts
      {{3}, true, true},      // four stars
      {{1, 4}, true, true},
      {{4}, false, false},    // later, whatever the stars
  };
  // The progress value stays 0, so a threshold of 0 is met from the start and only an earlier
  // rating can hold the prompt back.
  Build(0);
  for (const Case& c : cases) {
    // Without this reset, a row that records a rating would keep the pop-up from showing in the
    // rows after it.
    saves.GetData<RateUsData>().InitDefaultData();
    opened.clear();
    service->ShowRateWindow();
    ASSERT_TRUE(shown());
    for (int star : c.stars) Tap(*view->starsButton[star]);
    Tap(c.rate ? *view->rateButton : *view->laterButton);
    EXPECT_FALSE(shown()) << "the pop-up closes in every case";
    EXPECT_EQ(rated(), c.recorded) << c.stars.size() << " taps";
    // Comparing the whole list also catches a page opened twice, or one opened without a recorded
    // rating.
    EXPECT_EQ(opened, c.recorded ? std::vector<std::string>{config->config->RateUrl} : std::vector<std::string>{});
  }
}

// Taps the fifth star and then the second, so the fill has to shrink as well as grow: indices 0
// and 1 end full, and 2 to 4 go back to unfilled.
TEST_F(RateUsTest, TappedStarsFillUpToTheTappedOne) {
  Build(0);
  service->ShowRateWindow();
  for (auto& image : view->starsImage) EXPECT_EQ(image->sprite, view->unfullStarSprite);
  Tap(*view->starsButton[4]);
  Tap(*view->starsButton[1]);
  EXPECT_EQ(view->currentRate(), 2);
  for (size_t i = 0; i < view->starsImage.size(); ++i) {
    EXPECT_EQ(view->starsImage[i]->sprite, i < 2 ? view->fullStarSprite : view->unfullStarSprite) << i;
  }
}

TEST_F(RateUsTest, AGoodRatingIsSavedAndThePromptNeverShowsAgain) {
  Build(0);
  service->ShowRateWindow();
  Tap(*view->starsButton[4]);
  Tap(*view->rateButton);
  saves.Save();
  // Compares the exact text, so key order and indentation count. The value is written under two
  // keys that differ only in case, and the lower-case one is what loading uses.
  EXPECT_EQ(ReadText(saves.directory() / "RateUsData.sav"),
            "{\n  \"$type\": \"palvex::RateUsData\",\n  \"wasRated\": true,\n  \"WasRated\": true\n}");

  // A second container over the same folder shows that the rating comes from the file and not from
  // memory. The record type is registered before it is asked for.
  DataContainer reloaded{saves.directory()};
  reloaded.RegisterSaveable(RateUsData{});
  EXPECT_TRUE(reloaded.GetData<RateUsData>().WasRated());
  // The condition is still met here, so only the recorded rating keeps the pop-up closed.
  service->ShowRateWindow();
  EXPECT_FALSE(shown());
}

// The two keys disagree on purpose: the lower-case false must win over the capitalised true.
TEST(RateUsDataTest, TheShownCopyIsNeverReadBack) {
  RateUsData data;
  data.PopulateData(R"({"$type": "palvex::RateUsData", "wasRated": false, "WasRated": true})");
  EXPECT_FALSE(data.WasRated());
}

// Wires the model and service by hand, with no scope or view. At value 0 against a threshold of 3
// the request leaves the record alone, and at 3 the request alone marks it rated, with no star or
// button tapped.
TEST(IosRateUsTest, TheConditionMetMarksRatedAtOnce) {
  pv::testing::TempDir dir;
  DataContainer saves{dir.path()};
  saves.RegisterSaveable(RateUsData{});
  RateUsConfig config;
  config.Value = 3;
  FixedProgress progress;
  RateUsModel model(saves, config, progress);
  IosRateUs ios;
  RateUsService service(model, ios);
  service.ShowRateWindow();
  EXPECT_FALSE(saves.GetData<RateUsData>().WasRated());
  progress.value = 3;
  service.ShowRateWindow();
  EXPECT_TRUE(saves.GetData<RateUsData>().WasRated());
}

}  // namespace
}  // namespace palvex
