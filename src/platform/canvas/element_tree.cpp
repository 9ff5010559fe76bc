#include "platform/canvas/element_tree.h"

#include "platform/canvas/canvas_group.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/rect_clip.h"
#include "platform/engine/scene_object.h"

namespace pv::canvas {

void ElementTree::Build(RectTransform& root) {
  nodes.clear();
  graphics.clear();
  Add(root.sceneObject(), 0);
}

void ElementTree::Add(SceneObject& object, std::size_t parent) {
  std::size_t index = nodes.size();
  ElementNode& node = nodes.emplace_back();
  node.object = &object;
  node.parent = parent;
  node.graphicsBegin = graphics.size();
  for (auto& c : object.components()) {
    auto* part = dynamic_cast<CanvasPart*>(c.get());
    if (!part || part->destroyed()) continue;
    if (part->canvasKind() == CanvasPart::Kind::Rect) {
      node.rect = static_cast<RectTransform*>(part);
      continue;
    }
    if (!part->isActiveAndEnabled()) continue;
    switch (part->canvasKind()) {
      case CanvasPart::Kind::Rect: break;
      case CanvasPart::Kind::Graphic: graphics.push_back(static_cast<Graphic*>(part)); break;
      case CanvasPart::Kind::Group: node.group = static_cast<CanvasGroup*>(part); break;
      case CanvasPart::Kind::Clip: node.clips = true; break;
      case CanvasPart::Kind::Layout: node.layout = static_cast<LayoutGroup*>(part); break;
      case CanvasPart::Kind::SizeHint: node.hint = static_cast<LayoutSizeHint*>(part); break;
      case CanvasPart::Kind::Fitter: node.fitter = static_cast<ContentSizeFitter*>(part); break;
    }
  }
  if (!node.rect) {  // not a canvas element: neither it nor what is below it takes part
    graphics.resize(node.graphicsBegin);
    nodes.pop_back();
    return;
  }
  node.graphicsEnd = graphics.size();
  for (Transform* child : object.transform().children()) {
    if (child->sceneObject().activeInHierarchy()) Add(child->sceneObject(), index);
  }
  nodes[index].end = nodes.size();  // `node` may have moved while children were added
}

}  // namespace pv::canvas
