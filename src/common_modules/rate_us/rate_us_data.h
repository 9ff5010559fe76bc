// RateUsData: the saved record of whether the player has rated the application ("wasRated",
// false until a good rating). The file also shows the value as "WasRated", which is never read back.
// Depends on persistence/saveable_base.h.
#pragma once

#include <string_view>

#include "persistence/saveable_base.h"

namespace palvex {

class RateUsData final : public SaveableBase {
 public:
  static constexpr std::string_view kTypeName = "palvex::RateUsData";

  RateUsData() : SaveableBase(kTypeName) {}

  bool WasRated() const { return wasRated; }
  // Rated for good; reaches the file at the next save.
  void MarkRated() { wasRated = true; }

  void InitDefaultData() override { wasRated = false; }
  void Serialize(Archive& archive) override {
    archive.Member("wasRated", wasRated);
    archive.WriteOnlyMember("WasRated", wasRated);
  }

 private:
  bool wasRated = false;
};

}  // namespace palvex
