/*
 * Flattens a canvas subtree into arrays by walking it depth-first, sorting each element's enabled
 * parts by kind on the way. Nodes refer to their graphics and modifiers as index ranges into
 * shared arrays, and to their descendants through an end index. The child lookup is cached in each
 * rect transform between builds.
 */
#include "platform/canvas/element_tree.h"

#include "platform/canvas/canvas_group.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/mesh_modifier.h"
#include "platform/canvas/rect_clip.h"
#include "platform/engine/scene_object.h"

namespace pv::canvas {

void ElementTree::Build(RectTransform& root, const CanvasSystem& system) {
  nodes.clear();
  graphics.clear();
  modifiers.clear();
  Add(root, 0, system);
}

void ElementTree::Add(RectTransform& rect, std::size_t parent, const CanvasSystem& system) {
  std::size_t index = nodes.size();
  ElementNode& node = nodes.emplace_back();
  node.object = &rect.sceneObject();
  node.rect = &rect;
  node.parent = parent;
  node.graphicsBegin = graphics.size();
  node.modifiersBegin = modifiers.size();
  for (CanvasPart* part : rect.parts()) {
    if (!part->isActiveAndEnabled()) continue;
    switch (part->canvasKind()) {
      case CanvasPart::Kind::Rect: break;
      case CanvasPart::Kind::Graphic: graphics.push_back(static_cast<Graphic*>(part)); break;
      // Group, layout, hint and fitter have one slot each, so with several enabled parts of a kind
      // the last in the list wins.
      case CanvasPart::Kind::Group: node.group = static_cast<CanvasGroup*>(part); break;
      case CanvasPart::Kind::Clip: node.clips = true; break;
      case CanvasPart::Kind::Layout: node.layout = static_cast<LayoutGroup*>(part); break;
      case CanvasPart::Kind::SizeHint: node.hint = static_cast<LayoutSizeHint*>(part); break;
      case CanvasPart::Kind::Fitter: node.fitter = static_cast<SizeFitter*>(part); break;
      case CanvasPart::Kind::MeshModifier: modifiers.push_back(static_cast<MeshModifier*>(part)); break;
    }
  }
  // The ranges must be closed before the recursion below, since children append to the same
  // arrays.
  node.graphicsEnd = graphics.size();
  node.modifiersEnd = modifiers.size();
  // The children's rect transforms are looked up again only when the children or the canvas parts
  // changed. Objects without a rect transform are no canvas elements, nor is anything below them.
  const std::vector<Transform*>& children = rect.transform().children();
  if (rect.cachedGeneration_ != system.generation() || rect.cachedChildren_ != children) {
    rect.cachedChildren_ = children;
    rect.cachedChildRects_.clear();
    // Children without a rect transform are stored as null, keeping this list index for index in
    // step with children.
    for (Transform* child : children) rect.cachedChildRects_.push_back(system.FindRect(child->sceneObject()));
    rect.cachedGeneration_ = system.generation();
  }
  for (std::size_t k = 0; k < children.size(); ++k) {
    RectTransform* childRect = rect.cachedChildRects_[k];
    if (childRect && children[k]->sceneObject().activeInHierarchy()) Add(*childRect, index, system);
  }
  // Root 0 with children A (1) and B (3), where A has one child (2), gives A an end of 3 and the
  // root 4; ForEachChild then steps from 1 straight to 3.
  nodes[index].end = nodes.size();  // `node` may have moved while children were added
}

}  // namespace pv::canvas
