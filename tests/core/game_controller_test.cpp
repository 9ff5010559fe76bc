/*
 * Checks that a GameController writes the saves when the application loses focus and when its
 * object is destroyed. Unlike a direct event call, focus goes through the engine to the component,
 * which must have started first. Levels are changed in memory and compared with what a second
 * container reads from disk.
 */
#include "core/app/game_controller.h"

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "persistence/user_data.h"
#include "platform/engine/scene_object.h"

namespace palvex {
namespace {

class GameControllerTest : public ::testing::Test {
 protected:
  GameControllerTest() {
    std::filesystem::create_directories(engine.dataDir() / "Saves");
    saves.RegisterSaveable(UserData{});
    controller.Construct(saves);
    engine.Frames(1);  // focus calls reach started components
  }
  // The level as the file on disk has it.
  int SavedLevel() const {
    DataContainer reread(engine.dataDir() / "Saves");
    reread.RegisterSaveable(UserData{});
    return reread.GetData<UserData>().Level;
  }
  void Play(int level) { saves.GetData<UserData>().Level = level; }

  pv::testing::TestEngine engine;
  DataContainer saves{engine.dataDir() / "Saves"};
  pv::SceneObject& object = engine->CreateObject("GameController");
  GameController& controller = object.AddComponent<GameController>();
};

TEST_F(GameControllerTest, SavesWhenTheFocusGoesAndWhenDestroyedInPlay) {
  Play(4);
  engine->RaiseFocus(true);
  EXPECT_EQ(SavedLevel(), 0);
  engine->RaiseFocus(false);
  EXPECT_EQ(SavedLevel(), 4);

  Play(5);
  // No focus event comes between setting 5 and this call, so only the destruction can have saved
  // it.
  engine->DestroyImmediate(object);
  EXPECT_EQ(SavedLevel(), 5);
}

}  // namespace
}  // namespace palvex
