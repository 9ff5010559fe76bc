// Component and settings types the content tests author files with, and a fixture that writes
// files into a temporary assets root.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "platform/assets/content.h"
#include "platform/assets/registry.h"

namespace pv::assets::testing {

enum class Mode { Slow, Fast };
}  // namespace pv::assets::testing

// Gives the text that stands for each Mode value in a content file. The test namespace is closed
// around it because a template may be specialized only from a namespace that encloses it.
template <>
struct pv::assets::EnumNames<pv::assets::testing::Mode> {
  static constexpr std::pair<pv::assets::testing::Mode, std::string_view> values[] = {
      {pv::assets::testing::Mode::Slow, "Slow"}, {pv::assets::testing::Mode::Fast, "Fast"}};
};

namespace pv::assets::testing {

struct Sprite {
  std::string name;
};

class Wheel : public Component {
 public:
  float radius = 1;
  void VisitFields(FieldReader& f) { f("radius", radius); }
};

// A plain struct rather than an asset or a component. Its own VisitFields lets Probe use it both
// as a nested field and as a list element.
struct Limits {
  float min = 0, max = 1;
  void VisitFields(FieldReader& f) { f("min", min)("max", max); }
};

class Reward : public SettingsAsset {
 public:
  int coins = 0;
  std::vector<float> multipliers;
  std::shared_ptr<const Template> prefab;
  // May name another Reward, so settings can form a chain. The pointer shares ownership, so a ring
  // of them would keep itself alive.
  std::shared_ptr<Reward> next;
  void VisitFields(FieldReader& f) { f("coins", coins)("multipliers", multipliers)("prefab", prefab)("next", next); }
};

// A long list of templates, each loaded when first used.
class LevelList : public SettingsAsset {
 public:
  std::vector<TemplateRef> levels;
  void VisitFields(FieldReader& f) { f("levels", levels); }
};

class OtherSettings : public SettingsAsset {
 public:
  Handle<SceneObject> target;  // no tree around a settings asset: always an error when set
  void VisitFields(FieldReader& f) { f("target", target); }
};

// Every kind of field, and what it saw when it woke up.
class Probe : public Component {
 public:
  int count = 0;
  std::uint8_t small = 0;
  float speed = 0;
  double precise = 0;
  bool flag = false;
  std::string label;
  Mode mode = Mode::Slow;
  Vec2 size{0, 0};
  Vec3 offset{0, 0, 0};
  Vec4 bounds{0, 0, 0, 0};
  Quat turn{1, 0, 0, 0};
  Color tint;
  std::vector<int> ids;
  Limits limits;
  std::vector<Limits> ranges;
  Handle<SceneObject> target;
  Handle<Wheel> wheel;
  std::vector<Handle<Wheel>> wheels;
  std::shared_ptr<Reward> reward;
  std::shared_ptr<const Template> spawn;
  std::shared_ptr<const Sprite> icon;

  // This and awakeCalls are left out of VisitFields, so a file cannot set them and only Awake
  // changes them.
  bool awakeSawFields = false;
  int awakeCalls = 0;

  // Each name is the key under "fields" in the file, and also the end of the path in a problem, as
  // in /root/components/0/fields/spawn.
  void VisitFields(FieldReader& f) {
    f("count", count)("small", small)("speed", speed)("precise", precise)("flag", flag)("label", label)("mode", mode);
    f("size", size)("offset", offset)("bounds", bounds)("turn", turn)("tint", tint)("ids", ids);
    f("limits", limits)("ranges", ranges)("target", target)("wheel", wheel)("wheels", wheels);
    f("reward", reward)("spawn", spawn)("icon", icon);
  }

 protected:
  // Records whether the fields were already filled in. It takes a count other than zero and at
  // least one of the two handles, so a file that sets only count leaves awakeSawFields false.
  void Awake() override {
    ++awakeCalls;
    awakeSawFields = count != 0 && (target || wheel);
  }
};

// Members are destroyed in reverse order: the Content goes first, then its folder, then the engine
// it refers to.
class ContentTest : public ::testing::Test {
 protected:
  // Makes the folders on the way and replaces a file that is already there. The stream is a
  // temporary, so the file is closed and complete before Write returns.
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::path file = root.path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // Creates the Content on the first call and returns the same one afterwards, so a test can write
  // its files before anything looks at the folder.
  Content& content() {
    if (!content_) content_ = std::make_unique<Content>(engine.engine(), root.path());
    return *content_;
  }

  pv::testing::TestEngine engine;
  pv::testing::TempDir root;

 private:
  std::unique_ptr<Content> content_;
};

}  // namespace pv::assets::testing
