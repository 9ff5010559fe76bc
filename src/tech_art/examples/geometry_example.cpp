#include "tech_art/examples/geometry_example.h"

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"

namespace palvex::tech_art {

void GeometryExample::Start() {
  if (triangulation) triangulation->Execute();
  if (hull) hull->Generate();
  nextHull_ = engine().time().time + hullEvery;
}

void GeometryExample::Update() {
  if (!hull || hullEvery <= 0 || engine().time().time < nextHull_) return;
  hull->Generate();
  nextHull_ += hullEvery;
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::GeometryExample, "GeometryExample");
