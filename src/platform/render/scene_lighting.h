// SceneLighting: a component that gives the render system's environment the values set on it, the
// directional light travelling along its object's forward, an ambient colour and the fog, so that a
// scene file sets its own light. Applied when it is enabled and again on every change of its
// object's rotation; disabling it leaves the environment as it is.
// Depends on the render system.
#pragma once

#include "platform/engine/component.h"
#include "platform/render/environment.h"

namespace pv::render {

class SceneLighting : public Component {
 public:
  Color lightColor = Environment{}.lightColor;
  Color ambient = Environment{}.ambient;
  Fog fog;

  // Writes the values into the environment now.
  void Apply();

  template <typename F>
  void VisitFields(F& f) {
    f("lightColor", lightColor)("ambient", ambient)("fog", fog);
  }

 protected:
  void OnEnable() override { Apply(); }
  void LateUpdate() override;

 private:
  Quat applied_{1, 0, 0, 0};
};

}  // namespace pv::render
