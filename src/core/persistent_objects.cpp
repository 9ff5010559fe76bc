// The two components that keep their object across scene loads.
#include "core/mono_events_broadcaster.h"
#include "core/persistent_scene_object.h"
#include "platform/engine/engine.h"

namespace palvex {

void MonoEventsBroadcaster::Awake() { engine().scenes().MarkPersistent(sceneObject()); }

void PersistentSceneObject::Awake() { engine().scenes().MarkPersistent(sceneObject()); }

}  // namespace palvex
