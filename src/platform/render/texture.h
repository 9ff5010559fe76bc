// Textures: RGBA8 pixels the renderer samples, and render textures it draws into.
// Pixel rows are stored top row first, as images are; texture coordinates have their origin at the
// bottom-left of the picture (v = 1 is the top row). A render texture has no pixels on the CPU side:
// its contents live on the GPU (the null backend keeps none). A texture may also be made with its
// size only and a source of its pixels (a picture file to decode), called when the pixels are
// first asked for: a headless run, whose renderer never reads them, never holds them.
// Textures belong to the main thread (a first read of the pixels fills them in).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/resource.h"

namespace pv::render {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// An RGBA8 picture in memory, top row first (screenshots and read-backs).
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class Texture : public Resource {
 public:
  // Makes the width × height × 4 bytes of a texture's pixels, top row first.
  using PixelSource = std::function<std::vector<std::uint8_t>()>;

  // Throws std::invalid_argument when the size is not positive or the pixels do not fill it.
  Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name = {});
  // Pixels made by `source` at the first call of pixels() (or of WritePixels()), once. Throws
  // std::invalid_argument when the size is not positive, and from pixels() when the made pixels do
  // not fill it.
  static std::shared_ptr<Texture> FromSource(int width, int height, PixelSource source, std::string name = {});
  static std::shared_ptr<Texture> FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                             std::string name = {});
  // A width × height texture of one colour.
  static std::shared_ptr<Texture> Solid(int width, int height, std::uint32_t rgbaColor, std::string name = {});

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // width × height × 4 bytes, top row first; empty for render textures.
  const std::vector<std::uint8_t>& pixels() const;
  void SetPixels(std::vector<std::uint8_t> rgba);
  // Writes a width × height block of RGBA pixels (rows of `stride` bytes, top first) with its top-left
  // corner at (x, y), counted from the top-left. Throws std::out_of_range when it does not fit.
  void WritePixels(int x, int y, int width, int height, const std::uint8_t* rgba, size_t stride);

  FilterMode filter() const { return filter_; }
  void SetFilter(FilterMode mode);
  WrapMode wrap() const { return wrap_; }
  void SetWrap(WrapMode mode);

  virtual bool isRenderTexture() const { return false; }

 protected:
  struct NoPixels {};
  Texture(NoPixels, int width, int height, std::string name);
  Texture(int width, int height, PixelSource source, std::string name);

 private:
  std::string name_;
  int width_;
  int height_;
  mutable std::vector<std::uint8_t> pixels_;
  mutable PixelSource source_;  // set until the pixels are made
  FilterMode filter_ = FilterMode::Bilinear;
  WrapMode wrap_ = WrapMode::Clamp;
};

// A texture that cameras and blits draw into, with or without a depth buffer.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, bool depthBuffer = true, std::string name = {});
  bool hasDepth() const { return depth_; }
  bool isRenderTexture() const override { return true; }

 private:
  bool depth_;
};

}  // namespace pv::render
