/*
 * Turns atlas files into shared sprites: a PNG picture and a JSON description of its regions, both
 * found under one root by the atlas's name. A lookup runs from Find, which splits a reference,
 * through Get and TryGet to Load, which reads an atlas on its first request and remembers the
 * outcome. Unreadable files and malformed regions are logged; Find and Get answer a failed lookup
 * with a placeholder, TryGet with null. The sprites of an atlas share one texture.
 */
#include "platform/canvas/sprite.h"

#include <array>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

// Private to this file, so other modules may build their own copy of the decoder.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

#include "platform/engine/file_system.h"
#include "platform/engine/json_parse.h"
#include "platform/engine/log.h"

namespace pv::canvas {

// Turns a system_error from the read into false and a message; `bytes` then keeps its old value,
// since the assignment never happens.
bool ReadFile(const std::filesystem::path& path, std::string& bytes, std::string& error) {
  try {
    bytes = ReadRegularFile(path, FileSystem::kReadLimit, Links::Follow);
    return true;
  } catch (const std::system_error& e) {
    error = e.what();
    return false;
  }
}

namespace {

// The picture's pixels, decoded from the PNG's bytes; magenta where they cannot be (logged).
std::vector<std::uint8_t> DecodeRgba(const std::string& png, int width, int height, const std::string& name) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), int(png.size()), &w, &h,
                                          &channels, 4);
  // Sized by the header's width and height, not the decoder's, so the result has the dimensions
  // the texture was created with even when decoding fails.
  size_t bytes = size_t(width) * size_t(height) * 4;
  std::vector<std::uint8_t> rgba;
  // The size check comes before the copy because `bytes` counts the expected pixels: a smaller
  // decoded picture would be read past its end.
  if (pixels && w == width && h == height) {
    rgba.assign(pixels, pixels + bytes);
  } else {
    log::Error("SpriteLibrary: cannot decode the atlas picture " + name + ": " +
               (pixels ? "its size is not its header's" : stbi_failure_reason()) + "; drawing it magenta");
    rgba.resize(bytes);
    // resize left every byte 0, so setting red, blue and alpha and skipping green gives opaque
    // magenta.
    for (size_t i = 0; i < bytes; i += 4) rgba[i] = rgba[i + 2] = rgba[i + 3] = 255;
  }
  stbi_image_free(pixels);
  return rgba;
}

// Four numbers, none negative.
std::optional<std::array<float, 4>> FourNumbers(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 4) return std::nullopt;
  std::array<float, 4> out;
  for (size_t i = 0; i < 4; ++i) {
    if (!value[i].is_number() || value[i].get<float>() < 0) return std::nullopt;
    out[i] = value[i].get<float>();
  }
  return out;
}

// A region: [x, y, width, height], or {"rect": [x, y, width, height], "border": [left, bottom,
// right, top]} whose border may be left out and must fit the region.
bool ParseRegion(const nlohmann::json& value, Rect& rect, SpriteBorder& border) {
  bool object = value.is_object();
  // The member count must match exactly, so an unknown or misspelt key fails the region instead of
  // being ignored.
  if (object && (!value.contains("rect") || value.size() != (value.contains("border") ? 2u : 1u))) return false;
  auto r = FourNumbers(object ? value["rect"] : value);
  if (!r) return false;
  rect = {(*r)[0], (*r)[1], (*r)[2], (*r)[3]};
  if (!object || !value.contains("border")) return true;
  auto b = FourNumbers(value["border"]);
  if (!b) return false;
  border = {(*b)[0], (*b)[1], (*b)[2], (*b)[3]};
  // Borders may meet but not overlap: in a region 16 wide, 8 and 8 pass, 8 and 9 fail.
  return border.left + border.right <= rect.width && border.bottom + border.top <= rect.height;
}

}  // namespace

// The picture's size comes from its header now; its pixels are decoded from the file's bytes, kept
// compressed, when the renderer first reads them (a headless run never does).
TextureRef OpenPng(const std::filesystem::path& path, std::string& error) {
  // Shared so that the lambda below keeps the file's bytes alive after this function returns, and
  // copying it copies no bytes.
  auto bytes = std::make_shared<std::string>();
  if (!ReadFile(path, *bytes, error)) return nullptr;
  int w = 0, h = 0, channels = 0;
  // Only the header is checked: a file damaged further in can still open here and turn magenta
  // when decoded.
  if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), int(bytes->size()), &w, &h, &channels)) {
    error = stbi_failure_reason();
    return nullptr;
  }
  std::string name = path.string();
  return Texture::FromSource(w, h, [bytes, w, h, name] { return DecodeRgba(*bytes, w, h, name); }, name);
}

SpriteLibrary::SpriteLibrary(std::filesystem::path root) : root_(std::move(root)) {}

std::shared_ptr<const Sprite> SpriteLibrary::Placeholder() {
  static const std::shared_ptr<const Sprite> placeholder = [] {
    constexpr int kSize = 8;
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        // Halving the coordinates makes squares two pixels wide: (2, 0) gives 1, black; (2, 2)
        // gives 2, magenta.
        std::uint8_t on = ((x / 2) + (y / 2)) % 2 == 0 ? 255 : 0;  // magenta squares on black
        pixels.insert(pixels.end(), {on, 0, on, 255});
      }
    }
    auto texture = std::make_shared<Texture>(kSize, kSize, std::move(pixels), "placeholder");
    texture->SetFilter(render::FilterMode::Point);
    return std::make_shared<const Sprite>(Sprite{"placeholder", texture, {0, 0, 1, 1}, {kSize, kSize}, true, {}});
  }();
  return placeholder;
}

std::shared_ptr<const Sprite> SpriteLibrary::Missing(const std::string& what) {
  // The message itself is the key, so a lookup that fails every frame logs its error once.
  auto [it, added] = missing_.try_emplace(what, Placeholder());
  if (added) log::Error("SpriteLibrary: " + what + "; drawing a placeholder");
  return it->second;
}

SpriteLibrary::Atlas& SpriteLibrary::Load(const std::string& name) {
  Atlas& atlas = atlases_[name];
  if (atlas.loaded) return atlas;
  // Set before anything is read, so that an atlas that fails stays empty and is neither read nor
  // logged again.
  atlas.loaded = true;
  std::filesystem::path png = root_ / (name + ".png");
  std::filesystem::path description = root_ / (name + ".atlas.json");
  std::string error, text;
  TextureRef texture = OpenPng(png, error);
  if (!texture) {
    log::Error("SpriteLibrary: cannot read the atlas picture " + png.string() + ": " + error);
    return atlas;
  }
  if (!ReadFile(description, text, error)) {
    log::Error("SpriteLibrary: cannot read the atlas description " + description.string() + ": " + error);
    return atlas;
  }
  // An atlas description is one object of regions, two levels of arrays at most below it.
  constexpr std::size_t kAtlasJsonDepth = 8;
  JsonError parseError;
  std::optional<nlohmann::json> json = ParseJson(text, kAtlasJsonDepth, parseError);
  if (!json) {
    log::Error("SpriteLibrary: " + Describe(description.string(), parseError));
    return atlas;
  }
  if (!json->is_object() || !json->contains("sprites") || !(*json)["sprites"].is_object()) {
    log::Error("SpriteLibrary: " + description.string() + ": expected an object with \"sprites\"");
    return atlas;
  }
  // Divisors from pixels to texture coordinates: in a picture 256 high, a region at y 0 and 64
  // high gets v 0.75 and height 0.25, the top quarter.
  float w = float(texture->width()), h = float(texture->height());
  for (auto& [region, value] : (*json)["sprites"].items()) {
    Rect rect;
    SpriteBorder border;
    if (!ParseRegion(value, rect, border)) {
      log::Error("SpriteLibrary: " + description.string() + ": /sprites/" + region +
                 ": expected [x, y, width, height], or {\"rect\": [x, y, width, height], \"border\": [left, bottom, right, "
                 "top]} with borders that fit the region");
      continue;
    }
    // Rows counted from the top in the file; texture coordinates from the bottom.
    Rect uv{rect.x / w, 1 - (rect.y + rect.height) / h, rect.width / w, rect.height / h};
    atlas.sprites[region] =
        std::make_shared<const Sprite>(Sprite{name + "/" + region, texture, uv, rect.size(), false, border});
  }
  return atlas;
}

std::shared_ptr<const Sprite> SpriteLibrary::TryGet(std::string_view atlasName, std::string_view region) {
  Atlas& atlas = Load(std::string(atlasName));
  auto it = atlas.sprites.find(region);
  return it == atlas.sprites.end() ? nullptr : it->second;
}

std::shared_ptr<const Sprite> SpriteLibrary::Get(std::string_view atlasName, std::string_view region) {
  if (auto sprite = TryGet(atlasName, region)) return sprite;
  return Missing("no sprite '" + std::string(region) + "' in atlas '" + std::string(atlasName) + "'");
}

std::shared_ptr<const Sprite> SpriteLibrary::Find(std::string_view reference) {
  // Split at the last slash, so an atlas may sit in a subfolder: "ui/icons/play" is region "play"
  // of atlas "ui/icons". A region whose own name has a slash is reached through Get, not here.
  size_t slash = reference.rfind('/');
  if (slash == std::string_view::npos) return Missing("sprite reference '" + std::string(reference) + "' is not atlas/region");
  return Get(reference.substr(0, slash), reference.substr(slash + 1));
}

}  // namespace pv::canvas
