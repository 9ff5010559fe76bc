// A canvas subtree as a flat list, taken once per layout or refresh: every active element (an
// object with a rect transform) depth-first, parents before children, with the active and enabled
// canvas parts of its object, and where it ended up on the screen once laid out.
// Used by the layout pass and the canvas; not by game code.
// Depends on the canvas parts.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/canvas/geometry.h"
#include "platform/canvas/rect_transform.h"

namespace pv::canvas {

class CanvasGroup;
class CanvasSystem;
class SizeFitter;
class Graphic;
class LayoutGroup;
class LayoutSizeHint;
class MeshModifier;

struct ElementNode {
  SceneObject* object = nullptr;
  RectTransform* rect = nullptr;
  LayoutGroup* layout = nullptr;
  LayoutSizeHint* hint = nullptr;
  SizeFitter* fitter = nullptr;
  CanvasGroup* group = nullptr;
  bool clips = false;
  std::size_t parent = 0;  // the root is its own parent
  std::size_t end = 0;     // one past its last descendant
  std::size_t graphicsBegin = 0, graphicsEnd = 0;
  std::size_t modifiersBegin = 0, modifiersEnd = 0;
  RectTransform::Resolved placed;  // set by the layout pass
};

struct ElementTree {
  std::vector<ElementNode> nodes;
  std::vector<Graphic*> graphics;
  std::vector<MeshModifier*> modifiers;

  // Takes the element and its active descendants.
  void Build(RectTransform& root, const CanvasSystem& system);
  // Calls f(index) for each child of node i, in order.
  template <typename F>
  void ForEachChild(std::size_t i, F f) const {
    for (std::size_t j = i + 1; j < nodes[i].end; j = nodes[j].end) f(j);
  }

 private:
  void Add(RectTransform& rect, std::size_t parent, const CanvasSystem& system);
};

}  // namespace pv::canvas
