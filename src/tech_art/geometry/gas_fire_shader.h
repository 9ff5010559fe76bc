// TechArt/GasFire, the shader GasFireGenerator's ring is made for (registered by name for content):
// additive flames, each quad standing upright at its pivot (UV1, in the mesh's space) with its
// width along the camera's right, _Color at its foot to _TipColor at its tip, flickering with
// _Time. Written for GLSL 330 core and GLSL ES 300 alike. Depends on the renderer's shaders.
#pragma once

#include <memory>

#include "platform/render/shader.h"

namespace palvex::tech_art {

std::shared_ptr<const pv::render::Shader> GasFireShader();

}  // namespace palvex::tech_art
