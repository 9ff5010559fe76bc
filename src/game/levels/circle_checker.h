// CircleChecker: one dot of a step counter; its "checker" object shows while the dot is marked.
// Depends on the engine core and platform/assets (fields).
#pragma once

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene_object.h"

namespace palvex {

class CircleChecker : public pv::Component {
 public:
  pv::Handle<pv::SceneObject> checker;

  void SetChecked(bool checked) {
    if (checker) checker->SetActive(checked);
  }
  bool isChecked() const { return checker && checker->activeSelf(); }

  void VisitFields(pv::assets::FieldReader& f) { f("checker", checker); }
};

}  // namespace palvex
