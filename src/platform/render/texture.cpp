/*
 * Holds RGBA bytes that come either ready-made or from a source run on the first read. The
 * constructors check the size; pixels() turns a source into bytes, and WritePixels() goes through
 * it so that a block lands on the finished picture. Changing pixels, filter or wrap ends in
 * Touch(), which raises the revision a backend compares. Filling in from a source does not, as it
 * only delivers the contents the texture already stood for.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <stdexcept>

namespace pv::render {

namespace {
void CheckSize(const char* function, int width, int height) {
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument(std::string(function) + ": size " + std::to_string(width) + "x" +
                                std::to_string(height) + " is not positive");
  }
}
void CheckPixels(const char* function, int width, int height, size_t bytes) {
  // Widening each factor before multiplying keeps large sizes from overflowing int. A 2x3 texture
  // must have exactly 24 bytes.
  if (bytes != size_t(width) * size_t(height) * 4) {
    throw std::invalid_argument(std::string(function) + ": " + std::to_string(bytes) + " bytes do not fill " +
                                std::to_string(width) + "x" + std::to_string(height) + " RGBA pixels");
  }
}
}  // namespace

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, std::string name)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {
  CheckSize("Texture::Texture()", width, height);
  // Measures pixels_, because rgba has been moved from in the initialiser list.
  CheckPixels("Texture::Texture()", width, height, pixels_.size());
}

Texture::Texture(int width, int height, PixelSource source, std::string name)
    : name_(std::move(name)), width_(width), height_(height), source_(std::move(source)) {
  CheckSize("Texture::FromSource()", width, height);
}

Texture::Texture(NoPixels, int width, int height, std::string name)
    : name_(std::move(name)), width_(width), height_(height) {
  CheckSize("RenderTexture::RenderTexture()", width, height);
}

const std::vector<std::uint8_t>& Texture::pixels() const {
  if (source_) {
    std::vector<std::uint8_t> made = source_();
    // A source that fails stays, so every read fails alike rather than one seeing no pixels.
    CheckPixels("Texture::pixels()", width_, height_, made.size());
    pixels_ = std::move(made);
    source_ = nullptr;
  }
  return pixels_;
}

void Texture::WritePixels(int x, int y, int width, int height, const std::uint8_t* rgba, size_t stride) {
  // The emptiness test comes last, so a block outside the picture throws without running the
  // source. For a block inside, it fills pixels_ for the copy below; a render texture, having no
  // pixels, throws here.
  if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > width_ || y + height > height_ || pixels().empty()) {
    throw std::out_of_range("Texture::WritePixels(): a " + std::to_string(width) + "x" + std::to_string(height) +
                            " block at " + std::to_string(x) + "," + std::to_string(y) + " does not fit '" + name_ + "'");
  }
  for (int row = 0; row < height; ++row) {
    // In a texture 4 pixels wide, a block at (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. Input
    // rows may be longer than width * 4 bytes; the stride skips the excess.
    std::copy_n(rgba + size_t(row) * stride, size_t(width) * 4, pixels_.begin() + (size_t(y + row) * size_t(width_) + size_t(x)) * 4);
  }
  Touch();
}

std::shared_ptr<Texture> Texture::FromSource(int width, int height, PixelSource source, std::string name) {
  // Plain new, as make_shared cannot reach the protected constructor.
  return std::shared_ptr<Texture>(new Texture(width, height, std::move(source), std::move(name)));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::span<const std::uint8_t> rgba,
                                             std::string name) {
  return std::make_shared<Texture>(width, height, std::vector<std::uint8_t>(rgba.begin(), rgba.end()),
                                   std::move(name));
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, std::uint32_t rgbaColor, std::string name) {
  // Checked before the vector is sized, where a negative width or height would become a huge
  // size_t.
  CheckSize("Texture::Solid()", width, height);
  std::vector<std::uint8_t> pixels(size_t(width) * size_t(height) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    // Red is the top byte and alpha the lowest: 0xFF800040 gives 255, 128, 0, 64.
    pixels[i] = std::uint8_t(rgbaColor >> 24);
    pixels[i + 1] = std::uint8_t(rgbaColor >> 16);
    pixels[i + 2] = std::uint8_t(rgbaColor >> 8);
    pixels[i + 3] = std::uint8_t(rgbaColor);
  }
  return std::make_shared<Texture>(width, height, std::move(pixels), std::move(name));
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
  if (isRenderTexture()) throw std::logic_error("Texture::SetPixels(): a render texture has no CPU pixels");
  CheckPixels("Texture::SetPixels()", width_, height_, rgba.size());
  pixels_ = std::move(rgba);
  // A source that has not run yet is dropped, or the next pixels() would overwrite these bytes.
  source_ = nullptr;
  Touch();
}

void Texture::SetFilter(FilterMode mode) {
  filter_ = mode;
  Touch();
}

void Texture::SetWrap(WrapMode mode) {
  wrap_ = mode;
  Touch();
}

RenderTexture::RenderTexture(int width, int height, bool depthBuffer, std::string name)
    : Texture(NoPixels{}, width, height, std::move(name)), depth_(depthBuffer) {}

}  // namespace pv::render
