// UserStats: the saved player statistics record (total score). Offered for games that keep a
// score; this game registers no UserStats.
// Depends on persistence/saveable_base.h.
#pragma once

#include <cstdint>

#include "persistence/saveable_base.h"

namespace palvex {

class UserStats final : public SaveableBase {
 public:
  static constexpr std::string_view kTypeName = "palvex::UserStats";

  UserStats() : SaveableBase(kTypeName) {}

  std::int64_t TotalScore = 0;

  void InitDefaultData() override { TotalScore = 0; }
  void Serialize(Archive& archive) override { archive.Member("TotalScore", TotalScore); }
};

}  // namespace palvex
