// SupportSettings: the support mail's subject (the game's name) and address, editor-set (the
// settings asset "SupportSettings"). Depends on platform/assets.
#pragma once

#include <string>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"

namespace palvex {

class SupportSettings : public pv::assets::SettingsAsset {
 public:
  std::string NameOfTheGame;
  std::string SupportEmail;

  void VisitFields(pv::assets::FieldReader& f) { f("NameOfTheGame", NameOfTheGame)("SupportEmail", SupportEmail); }
};

}  // namespace palvex
