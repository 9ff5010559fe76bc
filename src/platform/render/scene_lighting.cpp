/*
 * Copies the light, ambient and fog values into the render system's shared environment and
 * remembers the rotation used. LateUpdate() compares rotations alone, so a changed colour or fog
 * needs its own Apply().
 */
#include "platform/render/scene_lighting.h"

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/render/render_system.h"

namespace pv::render {

void SceneLighting::Apply() {
  Environment& environment = RenderSystem::Get(engine()).environment();
  applied_ = transform().rotation();
  environment.lightDirection = transform().forward();
  environment.lightColor = lightColor;
  environment.ambient = ambient;
  environment.fog = fog;
}

void SceneLighting::LateUpdate() {
  if (transform().rotation() != applied_) Apply();
}

}  // namespace pv::render
