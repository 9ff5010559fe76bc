/*
 * Finds a graphic's rect transform through the scene object it belongs to.
 */
#include "platform/canvas/graphic.h"

#include "platform/engine/scene_object.h"

namespace pv::canvas {

RectTransform& Graphic::rectTransform() const { return RectOf(sceneObject()); }

}  // namespace pv::canvas
