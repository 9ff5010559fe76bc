// quests_screenshots: the quest module's example in a window, brought to its screens in turn, with
// a PNG of each written to a folder, to be looked at by eye. Not a test: it checks nothing.
// Run under a virtual display from the repository root:
//   xvfb-run -a -s "-screen 0 1080x2400x24" build/<preset>/tests/common_modules/quests/quests_screenshots OUT_DIR [WxH]
// with the window's size in points (540 x 960 unless given).
#include <cstdio>
#include <filesystem>

#include "platform/engine/scene_object.h"
#include "support/quest_stage.h"

int main(int argc, char** argv) {
  pv::render::WindowDesc window;
  if ((argc != 2 && argc != 3) || (argc == 3 && std::sscanf(argv[2], "%dx%d", &window.width, &window.height) != 2)) {
    std::fprintf(stderr, "usage: quests_screenshots OUT_DIR [WIDTHxHEIGHT]\n");
    return 2;
  }
  std::filesystem::path out = argv[1];
  std::filesystem::create_directories(out);
  palvex::testing::QuestStage stage({.window = window});
  stage.Open();
  stage.Frames(2);
  auto shot = [&](const char* name) {
    stage.Screenshot(out / (std::string(name) + ".png"));
    std::printf("quests_screenshots: %s\n", (out / (std::string(name) + ".png")).c_str());
  };
  shot("example");
  for (int i = 0; i < 3; ++i) stage.Tap("Canvas/Example/LogTestType");
  stage.Seconds(0.4);
  shot("notification");
  stage.Seconds(2.5);
  stage.Tap("Canvas/Example/Achievements");
  stage.Seconds(0.4);
  shot("achievements");
  stage.Tap("Canvas/AchievementsWindow/Root/Panel/Back");
  stage.Seconds(0.4);
  stage.Tap("Canvas/Example/DailyQuests");
  stage.Seconds(0.4);
  shot("daily_quests");
  // Every row whose claim is offered claims it: the claimed look.
  for (pv::Transform* row : stage.Get("Canvas/DailyQuestWindow/Root/Panel/List/Content").transform().children()) {
    pv::Transform* claim = row->Find("Claim");
    if (claim && claim->sceneObject().activeInHierarchy()) stage.Tap(claim->sceneObject());
  }
  stage.Seconds(0.2);
  shot("daily_claimed");
  return 0;
}
