// The level slots: LevelId names one of four slots that the endless run of levels cycles through
// (levels 1, 5, 9, ... play slot 1); LevelData says which mini-game template fills a slot;
// LevelsContainer holds the entries and finds the slot of a level number.
// Settings assets "LevelData" and "LevelsContainer". Depends on platform/assets.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/assets/template_ref.h"

namespace palvex {

enum class LevelId : std::int32_t { None = 0, Level1 = 1, Level2 = 2, Level3 = 3, Level4 = 4, Last = 5 };

}  // namespace palvex

template <>
struct pv::assets::EnumNames<palvex::LevelId> {
  static constexpr std::pair<palvex::LevelId, std::string_view> values[] = {
      {palvex::LevelId::None, "None"},     {palvex::LevelId::Level1, "Level1"}, {palvex::LevelId::Level2, "Level2"},
      {palvex::LevelId::Level3, "Level3"}, {palvex::LevelId::Level4, "Level4"}, {palvex::LevelId::Last, "Last"},
  };
};

namespace palvex {

class LevelData : public pv::assets::SettingsAsset {
 public:
  LevelId Level = LevelId::None;                       // the slot this entry fills
  pv::assets::TemplateRef MiniGame;  // its root carries a BaseMiniGame; loaded when the slot first plays

  void VisitFields(pv::assets::FieldReader& f) { f("Level", Level)("MiniGame", MiniGame); }
};

class LevelsContainer : public pv::assets::SettingsAsset {
 public:
  std::vector<std::shared_ptr<LevelData>> items;  // should cover Level1 to Level4

  // The first entry of the slot, or nullptr.
  const LevelData* GetLevel(LevelId id) const;
  // The entry of the slot of a level number, or nullptr.
  const LevelData* GetLevel(int number) const { return GetLevel(LevelIdFromLevelNumber(number)); }
  // The slot of a level number: 1 gives Level1, 4 Level4, 5 Level1 again. The remainder keeps the
  // sign of the number, so numbers below 1 give no valid slot.
  static LevelId LevelIdFromLevelNumber(int level);

  void VisitFields(pv::assets::FieldReader& f) { f("items", items); }
};

}  // namespace palvex
