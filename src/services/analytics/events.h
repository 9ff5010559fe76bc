// The names of the analytics events and parameters that more than one producer uses, and the
// level identifier of each mini-game kind. Gameplay event names are literals of PalvexAnalytics.
// Depends on game/levels (MiniGameType).
#pragma once

#include <string_view>

#include "game/levels/mini_game_type.h"

namespace palvex {

struct Events {
  static constexpr const char* Install = "bi_install";
  static constexpr const char* InstallAso = "bi_install_aso";
  static constexpr const char* InterstitialStart = "ad_interstitial_start";
  static constexpr const char* InterstitialFail = "ad_interstitial_fail";
  static constexpr const char* InterstitialShow = "ad_interstitial_show";
  static constexpr const char* RewardedStart = "ad_rewarded_start";
  static constexpr const char* RewardedFail = "ad_rewarded_fail";
  static constexpr const char* RewardedShow = "ad_rewarded_show";
};

struct Parameters {
  static constexpr const char* EventTimestamp = "event_timestamp";
  static constexpr const char* Placement = "placement";
  static constexpr const char* FailReason = "fail_reason";
  static constexpr const char* KestrinDeviceId = "kestrin_device_id";
  static constexpr const char* StoreAdJson = "store_ad_json";
};

// "sorting", "load", "flip", "storage"; "" for None and any other value.
constexpr std::string_view MiniGameId(MiniGameType type) {
  switch (type) {
    case MiniGameType::Sorting: return "sorting";
    case MiniGameType::LoadingForklift: return "load";
    case MiniGameType::LiftingForklift: return "flip";
    case MiniGameType::Driver: return "storage";
    default: return "";
  }
}

}  // namespace palvex
