/*
 * Connects the canvas to the content loader through enum name tables, component registrations and
 * resolvers that turn names in content fields into sprites, fonts and textures. UseContent points
 * the canvas system's libraries at the content and installs one resolver per asset type. Sprite
 * and font names are passed on to libraries owned by the canvas system, while textures are opened
 * here and cached through weak pointers, so the cache alone does not keep a texture alive.
 */
#include "platform/canvas/canvas_content.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/assets/content.h"
#include "platform/assets/registry.h"
#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/image.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/rect_clip.h"
#include "platform/canvas/scroll_view.h"
#include "platform/canvas/text_label.h"
#include "platform/canvas/toggle.h"

// Pairs enumerators with their text. The strings are part of the content format: after renaming
// one, content written with the old spelling no longer matches this table.
template <>
struct pv::assets::EnumNames<pv::canvas::Alignment> {
  using A = pv::canvas::Alignment;
  static constexpr std::pair<A, std::string_view> values[] = {
      {A::TopLeft, "TopLeft"}, {A::Top, "Top"},       {A::TopRight, "TopRight"},       {A::Left, "Left"},
      {A::Center, "Center"},   {A::Right, "Right"},   {A::BottomLeft, "BottomLeft"},   {A::Bottom, "Bottom"},
      {A::BottomRight, "BottomRight"}};
};
template <>
struct pv::assets::EnumNames<pv::canvas::Image::Type> {
  using T = pv::canvas::Image::Type;
  static constexpr std::pair<T, std::string_view> values[] = {{T::Simple, "Simple"}, {T::Sliced, "Sliced"}};
};
template <>
struct pv::assets::EnumNames<pv::canvas::Image::Fill> {
  using F = pv::canvas::Image::Fill;
  static constexpr std::pair<F, std::string_view> values[] = {
      {F::None, "None"}, {F::Horizontal, "Horizontal"}, {F::Vertical, "Vertical"}, {F::Radial, "Radial"}};
};
template <>
struct pv::assets::EnumNames<pv::canvas::Image::FillStart> {
  using S = pv::canvas::Image::FillStart;
  static constexpr std::pair<S, std::string_view> values[] = {
      {S::Left, "Left"}, {S::Right, "Right"}, {S::Bottom, "Bottom"}, {S::Top, "Top"}};
};
template <>
struct pv::assets::EnumNames<pv::canvas::LayoutDirection> {
  using D = pv::canvas::LayoutDirection;
  static constexpr std::pair<D, std::string_view> values[] = {{D::Horizontal, "Horizontal"}, {D::Vertical, "Vertical"}};
};
template <>
struct pv::assets::EnumNames<pv::canvas::SizeFitter::Fit> {
  using F = pv::canvas::SizeFitter::Fit;
  static constexpr std::pair<F, std::string_view> values[] = {
      {F::None, "None"}, {F::Minimum, "Minimum"}, {F::Preferred, "Preferred"}};
};

namespace pv::canvas {

// The string is the name the component is registered under, so changing it breaks content that
// uses the old one, even if the class keeps its name.
PV_REGISTER_COMPONENT(Canvas, "Canvas");
PV_REGISTER_COMPONENT(RectTransform, "RectTransform");
PV_REGISTER_COMPONENT(Image, "Image");
PV_REGISTER_COMPONENT(TextLabel, "TextLabel");
PV_REGISTER_COMPONENT(Button, "Button");
PV_REGISTER_COMPONENT(Toggle, "Toggle");
PV_REGISTER_COMPONENT(ToggleGroup, "ToggleGroup");
PV_REGISTER_COMPONENT(ScrollView, "ScrollView");
PV_REGISTER_COMPONENT(CanvasGroup, "CanvasGroup");
PV_REGISTER_COMPONENT(RectClip, "RectClip");
PV_REGISTER_COMPONENT(LayoutGroup, "LayoutGroup");
PV_REGISTER_COMPONENT(LayoutSizeHint, "LayoutSizeHint");
PV_REGISTER_COMPONENT(SizeFitter, "SizeFitter");

namespace {

class SpriteNames : public assets::Resolver<Sprite> {
 public:
  explicit SpriteNames(SpriteLibrary& library) : library_(library) {}
  std::shared_ptr<Sprite> Resolve(std::string_view name, std::string&) override {
    // The cast drops const to fit the resolver's return type; the result still shares ownership
    // with the library's pointer. The unnamed error parameter is never written, so a null result
    // carries no message from here.
    return std::const_pointer_cast<Sprite>(library_.Find(name));
  }

 private:
  SpriteLibrary& library_;
};

class FontNames : public assets::Resolver<Font> {
 public:
  explicit FontNames(FontLibrary& library) : library_(library) {}
  std::shared_ptr<Font> Resolve(std::string_view name, std::string&) override {
    // Get makes a Font without opening its file, so a wrong path still gives a non-null font here
    // and shows up only when the font is first measured or drawn.
    return std::const_pointer_cast<Font>(library_.Get(std::filesystem::path(name)));
  }

 private:
  FontLibrary& library_;
};

// PNG files under the content folder, by their path from it.
class TextureFiles : public assets::Resolver<render::Texture> {
 public:
  explicit TextureFiles(std::filesystem::path root) : root_(std::move(root)) {}
  std::shared_ptr<render::Texture> Resolve(std::string_view name, std::string& error) override {
    std::filesystem::path path(name);
    // Joining an absolute path to root_ would discard root_, and a ".." part could climb out of
    // it. Whole path parts are compared: "textures/../lut.png" is refused, while
    // "textures/a..b.png" is accepted.
    if (path.is_absolute() || std::find(path.begin(), path.end(), "..") != path.end()) {
      error = "a PNG file's path inside the content folder expected, found \"" + std::string(name) + "\"";
      return nullptr;
    }
    std::string key(name);
    // On a first request operator[] adds an empty weak pointer, whose lock() gives null just as an
    // expired one does, so both cases go on to open the file.
    if (auto cached = cache_[key].lock()) return cached;
    std::string why;
    auto texture = std::const_pointer_cast<render::Texture>(OpenPng(root_ / path, why));
    if (!texture) error = "no picture at \"" + key + "\": " + why;
    // After a failed open this stores an empty pointer, so the next request for the same name
    // tries the file again.
    cache_[key] = texture;
    return texture;
  }

 private:
  std::filesystem::path root_;
  std::map<std::string, std::weak_ptr<render::Texture>> cache_;
};

}  // namespace

void UseContent(Engine& engine, assets::Content& content) {
  CanvasSystem& system = CanvasSystem::Of(engine);
  system.sprites().SetRoot(content.root() / "sprites");
  // project() is asked only when the project file exists. Without the file or the constant, the
  // font library's default path stays as it was.
  if (std::filesystem::exists(content.root() / assets::Content::kProjectFile)) {
    if (auto font = content.project().FindConstant(kFontConstant)) system.fonts().SetDefaultPath(*font);
  }
  // The libraries live in the canvas system, which the engine keeps until after the content is gone.
  content.SetResolver<Sprite>("sprite", std::make_shared<SpriteNames>(system.sprites()));
  content.SetResolver<Font>("font", std::make_shared<FontNames>(system.fonts()));
  content.SetResolver<render::Texture>("texture", std::make_shared<TextureFiles>(content.root()));
}

}  // namespace pv::canvas
