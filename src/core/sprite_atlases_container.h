// SpriteAtlasesContainer: sprites by name from a list of atlases (a settings asset, the atlas names
// set in the editor). A name is looked up in each atlas in list order and the first one found
// wins; when none has it, a 100 x 100 placeholder stands in, so a lookup never comes back empty.
// Depends on platform/canvas (sprites and atlases) and platform/assets (settings assets).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/canvas/sprite.h"

namespace palvex {

class SpriteAtlasesContainer : public pv::assets::SettingsAsset {
 public:
  std::vector<std::string> atlases;  // atlas names under the content's sprites folder, in lookup order

  // From the atlases of the engine's canvas system (Engine::Current()).
  std::shared_ptr<const pv::canvas::Sprite> GetSprite(std::string_view name);
  std::shared_ptr<const pv::canvas::Sprite> GetSprite(std::string_view name, pv::canvas::SpriteLibrary& library);

  // The sprite that stands in for a name no atlas has: a blank 100 x 100 texture shown whole.
  static std::shared_ptr<const pv::canvas::Sprite> Placeholder();

  void VisitFields(pv::assets::FieldReader& f) { f("atlases", atlases); }
};

}  // namespace palvex
