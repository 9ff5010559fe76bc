// Showing and hiding a component's whole object: SetActive(component, value) activates or
// deactivates the component's scene object. The handle form does nothing for an empty handle, so
// optional parts of a view (a button not every window has) need no check at the call.
// Depends on the engine core.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene_object.h"

namespace palvex::tech_art {

inline void SetActive(pv::Component& component, bool value) { component.sceneObject().SetActive(value); }

template <typename T>
void SetActive(const pv::Handle<T>& component, bool value) {
  if (component) SetActive(*component, value);
}

}  // namespace palvex::tech_art
