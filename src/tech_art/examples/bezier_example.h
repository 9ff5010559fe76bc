// BezierExample: shows a Bezier path. When it starts it lays a copy of `dot` at every `dotStep` of
// each segment of `path` (BezierData::MoveThrough), turned and scaled as the path is there; then
// `rider` travels the path, one segment every `secondsPerSegment`, facing along it with the
// control points' rotations and scales blended in, and starts again at the end.
// Depends on the engine core, the content (for the dots) and BezierData.
#pragma once

#include <memory>

#include "platform/assets/fields.h"
#include "platform/assets/template.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "tech_art/bezier/bezier_data.h"

namespace palvex::tech_art {

class BezierExample : public pv::Component {
 public:
  pv::Handle<BezierData> path;
  pv::Handle<pv::SceneObject> rider;
  std::shared_ptr<const pv::assets::Template> dot;
  float dotStep = 0.1f;
  float secondsPerSegment = 1.5f;

  void VisitFields(pv::assets::FieldReader& f) {
    f("path", path)("rider", rider)("dot", dot)("dotStep", dotStep)("secondsPerSegment", secondsPerSegment);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  double travelled_ = 0;  // segments, fractional
};

}  // namespace palvex::tech_art
