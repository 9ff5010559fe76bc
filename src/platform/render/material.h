// A material: a shader and the property values and keywords it is drawn with, a render queue
// (the shader's unless set) and a name. Shared between renderers through std::shared_ptr;
// copying makes an independent material.
#pragma once

#include <memory>
#include <string>

#include "platform/render/property_set.h"
#include "platform/render/shader.h"

namespace pv::render {

class Material : public PropertySet {
 public:
  // Throws std::invalid_argument for a null shader.
  explicit Material(std::shared_ptr<const Shader> shader, std::string name = {});

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<const Shader>& shader() const { return shader_; }
  void SetShader(std::shared_ptr<const Shader> shader);

  // "_Color" and "_MainTex", the two properties every built-in shader has.
  Color color() const { return GetColor("_Color", Color::White()); }
  void SetColor(const Color& color) { PropertySet::SetColor("_Color", color); }
  using PropertySet::SetColor;
  std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

  int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }
  // -1 goes back to the shader's queue.
  void SetRenderQueue(int queue) {
    renderQueue_ = queue;
    Changed();
  }

 private:
  std::shared_ptr<const Shader> shader_;
  std::string name_;
  int renderQueue_ = -1;
};

}  // namespace pv::render
