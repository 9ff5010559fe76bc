// Tool component that tries the hull on a random heap: Generate() makes `count` copies of `cube`,
// each at a random position in [-1, 1]^3 with random angles and a uniform scale of 1 to 2, gives
// `filter` the hull of all their vertices and destroys the copies at once. The hull's cost grows
// with the fourth power of the points: keep `count` to a handful.
// Depends on Convexer, the engine, content (to copy the template) and the renderer.
#pragma once

#include <memory>
#include <random>

#include "platform/assets/fields.h"
#include "platform/assets/template.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/render/mesh_renderer.h"

namespace palvex::tech_art {

class ConvexerTest : public pv::Component {
 public:
  pv::Handle<pv::render::MeshRenderer> filter;
  int count = 3;
  std::shared_ptr<const pv::assets::Template> cube;

  void VisitFields(pv::assets::FieldReader& f) { f("filter", filter)("count", count)("cube", cube); }

  // Logs an error and changes nothing without a filter, a template or the engine's content.
  void Generate();

 private:
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace palvex::tech_art
