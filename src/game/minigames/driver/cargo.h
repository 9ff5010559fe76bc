// Cargo: the load the loader carries. When it wakes it hides both effects and shows one of its
// looks, picked at random (each equally likely). UnloadCargo() shows the success effect.
// Its collider is a trigger on the layer "Cargo": it pushes nothing, and it is what reaches the
// truck's trigger. Editor-set fields: "models", "vfxFail", "vfxWin". Depends on the engine core.
#pragma once

#include <vector>

#include "platform/assets/fields.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace palvex::driver {

class Cargo : public pv::Component {
 public:
  std::vector<pv::Handle<pv::SceneObject>> models;
  pv::Handle<pv::SceneObject> vfxFail;
  pv::Handle<pv::SceneObject> vfxWin;

  // Moves the cargo under `parent`, keeping its place in the world.
  void SetParent(pv::Transform* parent);
  void UnloadCargo();

  void VisitFields(pv::assets::FieldReader& f) { f("models", models)("vfxFail", vfxFail)("vfxWin", vfxWin); }

 protected:
  void Awake() override;
};

}  // namespace palvex::driver
