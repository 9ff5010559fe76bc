/*
 * Looks sprites up by name across a list of atlases and falls back to a shared blank sprite, so a
 * miss gives the caller something to draw instead of null. The short overload takes the current
 * engine's sprite library and passes it to the other, which does the search.
 */
#include "core/sprite_atlases_container.h"

#include "platform/assets/registry.h"
#include "platform/canvas/canvas_system.h"
#include "platform/engine/engine.h"

namespace palvex {

PV_REGISTER_SETTINGS(SpriteAtlasesContainer, "SpriteAtlasesContainer");

std::shared_ptr<const pv::canvas::Sprite> SpriteAtlasesContainer::GetSprite(std::string_view name) {
  return GetSprite(name, pv::canvas::CanvasSystem::Of(pv::Engine::Current()).sprites());
}

std::shared_ptr<const pv::canvas::Sprite> SpriteAtlasesContainer::GetSprite(std::string_view name,
                                                                              pv::canvas::SpriteLibrary& library) {
  // The list order decides: when two atlases hold the same name, the earlier one wins. An empty
  // list goes straight to the placeholder.
  for (const std::string& atlas : atlases) {
    if (auto sprite = library.TryGet(atlas, name)) return sprite;
  }
  return Placeholder();
}

std::shared_ptr<const pv::canvas::Sprite> SpriteAtlasesContainer::Placeholder() {
  // One blank texture serves every miss: a new one per call would only pile up copies.
  static const std::shared_ptr<const pv::canvas::Sprite> placeholder = [] {
    // At 4 bytes per pixel, 100 by 100 needs 40,000 bytes, each set to 255.
    constexpr int kSize = 100;
    auto texture = std::make_shared<pv::canvas::Texture>(kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4, 255),
                                                         "sprite placeholder");
    auto sprite = std::make_shared<pv::canvas::Sprite>();
    sprite->name = "placeholder";
    sprite->texture = texture;
    sprite->uv = {0, 0, 1, 1};
    sprite->size = {float(kSize), float(kSize)};
    // Lets a caller tell a miss from a hit, since the returned pointer is non-null either way.
    sprite->placeholder = true;
    return std::shared_ptr<const pv::canvas::Sprite>(std::move(sprite));
  }();
  return placeholder;
}

}  // namespace palvex
