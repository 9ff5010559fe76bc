/*
 * Marks its object persistent on waking, so the focus and pause events keep coming after scene
 * changes.
 */
#include "core/mono_events_broadcaster.h"

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"

namespace palvex {

PV_REGISTER_COMPONENT(MonoEventsBroadcaster, "MonoEventsBroadcaster");

void MonoEventsBroadcaster::Awake() { engine().scenes().MarkPersistent(sceneObject()); }

}  // namespace palvex
