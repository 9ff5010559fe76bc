/*
 * Checks a picture's dimensions against its byte count, then has stb_image_write encode it;
 * defining the macro ahead of the include puts that library's implementation into this source.
 */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "platform/render/png.h"

#include <stb_image_write.h>

#include "platform/engine/log.h"

namespace pv::render {

bool WritePng(const Image& image, const std::filesystem::path& file) {
  // Four bytes per pixel: 2 by 3 pixels need 24.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
    log::Error("WritePng(): the picture for " + file.string() + " is empty or incomplete");
    return false;
  }
  if (!stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    log::Error("cannot write the screenshot " + file.string());
    return false;
  }
  return true;
}

}  // namespace pv::render
