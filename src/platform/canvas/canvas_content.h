// The canvas in content files: every canvas component is registered under its class name, and
// fields of type sprite and font read names: a sprite as "atlas/region" (atlases under the
// content's "sprites" folder), a font as a file path. A missing sprite or font does not stop the
// content from loading: it is logged, naming it, and drawn as a placeholder. The project file's
// constant "canvas.font" names another default font file. Fields of type texture read the path of a
// PNG file under the content folder ("textures/lut.png"); every field naming one file shares its
// texture while any of them holds it, and a file that cannot be read is a content error.
// Depends on the content module and the canvas.
#pragma once

namespace pv {
class Engine;
namespace assets {
class Content;
}
}  // namespace pv

namespace pv::canvas {

inline constexpr const char* kFontConstant = "canvas.font";

// Installs the sprite, font and texture names of the content and the project's default font; call once the
// content exists, before it loads.
void UseContent(Engine& engine, assets::Content& content);

}  // namespace pv::canvas
