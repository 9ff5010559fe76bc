// Writes an RGBA picture (top row first) as a PNG file. Returns false and logs one line on failure.
#pragma once

#include <filesystem>

#include "platform/render/texture.h"

namespace pv::render {

bool WritePng(const Image& image, const std::filesystem::path& file);

}  // namespace pv::render
