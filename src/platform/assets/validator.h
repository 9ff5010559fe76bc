// The content validator: loads the project file and every scene, template and settings asset under
// an assets root, which checks every field and reference, and lists the problems found.
//
// Modules add checks of their own content's rules (which a field reader cannot see: a level that
// cannot be won, an animation path that names no object). They run on every file that loaded
// without problems, and register once, from the module's own .cpp:
//
//   PV_REGISTER_SETTINGS_CHECK(LevelList, [](const LevelList& levels, pv::assets::CheckContext& c) { ... });
//   PV_REGISTER_TEMPLATE_CHECK(pv::assets::CheckDepth::Quick, [](const pv::assets::Template& t, pv::SceneObject& root,
//                                                                pv::assets::CheckContext& c) { ... });
//
// A settings check sees each settings asset of its type (or a type derived from it); a template
// check sees each template once its tree is built into a scratch scene, held inactive and never
// awoken, with every field and reference set.
//
// Checks run at one of two depths: the quick pass that guards every start of the game, and the
// thorough pass of `--validate` and the tests, where a check may also do costly proofs (searching
// every level for a win). A settings check asks `context.thorough()` before such work; a template
// check names the least depth it runs at, since each template is built anew for them (a check of
// authoring mistakes that cannot break the game, such as animation paths, runs thorough only).
// Depends on Content.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/assets/content.h"

namespace pv::assets {

enum class CheckDepth { Quick, Thorough };

// What a check works with: the content (to load what an asset names), where problems go and how
// deep to look.
class CheckContext {
 public:
  CheckContext(Content& content, Problems& problems, CheckDepth depth = CheckDepth::Thorough)
      : content_(content), problems_(problems), depth_(depth) {}

  Content& content() const { return content_; }
  bool thorough() const { return depth_ == CheckDepth::Thorough; }
  void Report(std::string file, std::string jsonPath, std::string message);
  // Builds the template into a scratch scene, held inactive, calls `visit` with its root and then
  // destroys it. Problems of the build itself are reported.
  void WithBuilt(const Template& source, const std::function<void(SceneObject& root)>& visit);
  // The JSON pointer of an object of a built template ("/root/children/1"), and of one of its
  // components ("/root/children/1/components/0"); objects and components are built in file order.
  static std::string PathOf(const SceneObject& root, const SceneObject& object);
  static std::string PathOf(const SceneObject& root, const Component& component);

 private:
  Content& content_;
  Problems& problems_;
  CheckDepth depth_;
};

class ContentChecks {
 public:
  using SettingsCheck = std::function<void(const SettingsAsset&, CheckContext&)>;
  using TemplateCheck = std::function<void(const Template&, SceneObject& root, CheckContext&)>;

  static ContentChecks& Global();

  template <typename T, typename Check>
  bool AddSettingsCheck(Check check) {
    settings_.push_back([check](const SettingsAsset& asset, CheckContext& context) {
      if (auto* typed = dynamic_cast<const T*>(&asset)) check(*typed, context);
    });
    return true;
  }
  bool AddTemplateCheck(CheckDepth depth, TemplateCheck check) {
    templates_.push_back({depth, std::move(check)});
    return true;
  }
  const std::vector<SettingsCheck>& settingsChecks() const { return settings_; }
  struct DepthTemplateCheck {
    CheckDepth depth;  // the least depth it runs at
    TemplateCheck check;
  };
  const std::vector<DepthTemplateCheck>& templateChecks() const { return templates_; }

 private:
  std::vector<SettingsCheck> settings_;
  std::vector<DepthTemplateCheck> templates_;
};

// Every problem of the content under `content.root()`, each once, in file order; then the
// problems the registered checks find, file by file, at the given depth.
Problems ValidateContent(Content& content, CheckDepth depth = CheckDepth::Thorough);

// The thorough pass: writes each problem as "file: JSON path: message", one per line, to `out` and
// a summary line to `summary`; returns the exit code of the validator (1 when there is any problem, 0 otherwise).
int RunValidator(Content& content, std::ostream& out, std::ostream& summary);

}  // namespace pv::assets

#define PV_REGISTER_SETTINGS_CHECK(Type, ...)                                                        \
  [[maybe_unused]] static const bool PV_ASSETS_CONCAT(pvAssetsCheck_, __COUNTER__) =                 \
      ::pv::assets::ContentChecks::Global().AddSettingsCheck<Type>(__VA_ARGS__)
#define PV_REGISTER_TEMPLATE_CHECK(depth, ...)                                                       \
  [[maybe_unused]] static const bool PV_ASSETS_CONCAT(pvAssetsCheck_, __COUNTER__) =                 \
      ::pv::assets::ContentChecks::Global().AddTemplateCheck(depth, __VA_ARGS__)
