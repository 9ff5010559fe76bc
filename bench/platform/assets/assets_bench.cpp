// Instantiating a large template, and loading and checking whole content folders.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "common/test_engine.h"
#include "platform/assets/registry.h"
#include "platform/assets/validator.h"
#include "platform/engine/scene_object.h"

namespace {

using namespace pv;
using namespace pv::assets;

// Each scene object of the generated template carries one of these. The names passed to the reader
// are the JSON keys LargeTemplate writes under "fields", so both must change together.
class Mover : public Component {
 public:
  float speed = 0;
  Vec3 axis{0, 1, 0};
  std::string label;
  void VisitFields(FieldReader& f) { f("speed", speed)("axis", axis)("label", label); }
};

// Covers the field kinds Mover lacks: a reference to another object's component, a colour given as
// "#80FF00" and a list. The target is written as a path such as "@Root/Group0/Item1"; it can stand
// for a Mover because LargeTemplate puts one on every object.
class Linker : public Component {
 public:
  Handle<Mover> target;
  Color tint;
  std::vector<int> steps;
  void VisitFields(FieldReader& f) { f("target", target)("tint", tint)("steps", steps); }
};

// The quoted names are the "type" values in LargeTemplate's JSON, so a rename has to be made in
// both places.
PV_REGISTER_COMPONENT(Mover, "BenchMover");
PV_REGISTER_COMPONENT(Linker, "BenchLinker");

// A template of `objects` scene objects, two components on each: under the root, groups of one
// object and up to 19 items, each item's Linker pointing at the next item of its group.
std::string LargeTemplate(int objects) {
  // Returns one object's JSON with its children already rendered as text, so the tree is put
  // together from the leaves up. Names and targets are pasted in unescaped and must hold no quotes
  // or backslashes.
  auto object = [](const std::string& name, const std::string& target, const std::string& children) {
    return R"({"name": ")" + name + R"(", "position": [1, 2, 3], "components": [
      {"type": "BenchMover", "fields": {"speed": 2.5, "axis": [0, 0, 1], "label": ")" + name + R"("}},
      {"type": "BenchLinker", "fields": {"target": ")" + target + R"(", "tint": "#80FF00", "steps": [1, 2, 3]}}],
      "children": [)" + children + "]}";
  };
  std::string groups;
  int left = objects - 1;
  for (int g = 0; left > 0; ++g) {
    std::string group = "Group" + std::to_string(g);
    // One of the remaining objects is the group itself, hence left - 1. With a single object left
    // the group has no items and the inner loop, with its modulo by items, does not run.
    int items = std::min(left - 1, 19);
    std::string children;
    for (int i = 0; i < items; ++i) {
      // The last item wraps round to Item0, so every target exists: with 19 items, Item18 points
      // at Item0. The targets form a ring, so some point at objects that come later in the file.
      std::string next = "@Root/" + group + "/Item" + std::to_string((i + 1) % items);
      children += (i ? "," : "") + object("Item" + std::to_string(i), next, "");
    }
    groups += (g ? "," : "") + object(group, "@Root/" + group, children);
    left -= 1 + items;
  }
  return R"({"kind": "template", "root": )" + object("Root", "@Root", groups) + "}";
}

// An output stream does not create missing folders, so they are made first. The temporary stream
// closes at the end of its statement, which puts the text in the file before a benchmark reads it.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// 200 objects with 400 components.
void BM_InstantiateTemplate200Objects(benchmark::State& state) {
  testing::TempDir root;
  testing::TestEngine engine;
  Write(root.path() / "templates/Large.json", LargeTemplate(200));
  Content content(engine.engine(), root.path());
  // Loaded once outside the loop, so the timing covers instantiation alone and leaves reading and
  // parsing to the next benchmark.
  auto large = content.LoadTemplate("templates/Large.json");
  for (auto _ : state) {
    SceneObject& instance = content.Instantiate(*large);
    benchmark::DoNotOptimize(&instance);
    // Removing the instance is left out of the timing, but it has to happen in each iteration, or
    // the scene would grow by 200 objects every time.
    state.PauseTiming();
    engine->DestroyImmediate(instance);
    state.ResumeTiming();
  }
  state.counters["objects"] = large->objectCount();
  state.counters["components"] = large->componentCount();
}
BENCHMARK(BM_InstantiateTemplate200Objects)->Unit(benchmark::kMicrosecond);

// Reading, parsing and checking the same template once (a new Content each time).
void BM_LoadTemplate200Objects(benchmark::State& state) {
  testing::TempDir root;
  testing::TestEngine engine;
  Write(root.path() / "templates/Large.json", LargeTemplate(200));
  for (auto _ : state) {
    Content content(engine.engine(), root.path());
    benchmark::DoNotOptimize(content.LoadTemplate("templates/Large.json"));
  }
}
BENCHMARK(BM_LoadTemplate200Objects)->Unit(benchmark::kMicrosecond);

// Everything under assets/: a new Content each time, so nothing is cached.
void BM_LoadAndValidateAssets(benchmark::State& state) {
  testing::TestEngine engine;
  for (auto _ : state) {
    Content content(engine.engine(), PALVEX_ASSETS_DIR);
    Problems problems = ValidateContent(content);
    // Only the first problem is reported; any problem turns the result into an error, as a time
    // for content that fails its checks would mean little.
    if (!problems.empty()) state.SkipWithError(problems.front().ToString().c_str());
  }
}
BENCHMARK(BM_LoadAndValidateAssets)->Unit(benchmark::kMillisecond);

// A content folder the size a finished game might have: 40 templates of 45 objects, 40 settings
// assets and 4 scenes.
void BM_LoadAndValidateGameSizedContent(benchmark::State& state) {
  testing::TempDir root;
  testing::TestEngine engine;
  // The scene names listed here match the files S0.json to S3.json written under scenes/ below.
  Write(root.path() / "project.json", R"({"scenes": ["S0", "S1", "S2", "S3"]})");
  for (int i = 0; i < 40; ++i) {
    // LargeTemplate(45) gives the root, two groups with 19 items and one with 3: 1 + 20 + 20 + 4
    // objects.
    Write(root.path() / ("templates/T" + std::to_string(i) + ".json"), LargeTemplate(45));
    // Settings asset i names template i as its prefab, so each of the 40 references leads to a
    // different file.
    Write(root.path() / ("settings/S" + std::to_string(i) + ".json"), R"({"kind": "settings", "type": "BenchSettings",
      "fields": {"values": [1, 2, 3, 4, 5], "name": "settings", "prefab": "templates/T)" + std::to_string(i) + R"(.json"}})");
  }
  for (int i = 0; i < 4; ++i) {
    Write(root.path() / ("scenes/S" + std::to_string(i) + ".json"), R"({"kind": "scene", "objects": [{"name": "A"}, {"name": "B"}]})");
  }
  for (auto _ : state) {
    Content content(engine.engine(), root.path());
    Problems problems = ValidateContent(content);
    if (!problems.empty()) state.SkipWithError(problems.front().ToString().c_str());
  }
}
BENCHMARK(BM_LoadAndValidateGameSizedContent)->Unit(benchmark::kMillisecond);

// The benchmark above reaches this type only through the name "BenchSettings" in its JSON, which
// is why it can be declared after it.
class BenchSettings : public SettingsAsset {
 public:
  std::vector<float> values;
  std::string name;
  std::shared_ptr<const Template> prefab;
  void VisitFields(FieldReader& f) { f("values", values)("name", name)("prefab", prefab); }
};
PV_REGISTER_SETTINGS(BenchSettings, "BenchSettings");

}  // namespace
