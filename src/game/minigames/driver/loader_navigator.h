// INavigator: what shows the way. LoaderNavigator: an arrow over the loader; Angle(a) sets the
// arrow's local rotation to (0, a, 0), a yaw relative to the loader's heading.
// Editor-set field: "arrow". Depends on the engine core.
#pragma once

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace palvex::driver {

class INavigator {
 public:
  virtual void Angle(float angle) = 0;

 protected:
  ~INavigator() = default;
};

class LoaderNavigator : public pv::Component, public INavigator {
 public:
  pv::Handle<pv::SceneObject> arrow;

  void Angle(float angle) override;

  void VisitFields(pv::assets::FieldReader& f) { f("arrow", arrow); }
};

}  // namespace palvex::driver
