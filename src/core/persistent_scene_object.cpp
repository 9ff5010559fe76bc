/*
 * The whole work happens in Awake, so adding the component to an object is enough.
 */
#include "core/persistent_scene_object.h"

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"

namespace palvex {

PV_REGISTER_COMPONENT(PersistentSceneObject, "PersistentSceneObject");

void PersistentSceneObject::Awake() { engine().scenes().MarkPersistent(sceneObject()); }

}  // namespace palvex
