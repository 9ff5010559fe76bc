/*
 * Keeps a material's shader from ever being null: construction and later swaps share one check,
 * which throws before anything is replaced.
 */
#include "platform/render/material.h"

#include <stdexcept>

namespace pv::render {

Material::Material(std::shared_ptr<const Shader> shader, std::string name) : name_(std::move(name)) {
  SetShader(std::move(shader));
}

void Material::SetShader(std::shared_ptr<const Shader> shader) {
  if (!shader) throw std::invalid_argument("Material::SetShader(): the shader is null");
  shader_ = std::move(shader);
  Changed();
}

}  // namespace pv::render
