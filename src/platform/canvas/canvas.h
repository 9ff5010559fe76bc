// A canvas: a screen-space overlay drawn over the 3D view, holding a tree of canvas elements.
// Its own rectangle is the whole screen, in canvas units: with a reference size the canvas is
// scaled so that the reference fits, matched on width, height or between (as phones of other sizes
// need); without one a canvas unit is a layout point (a pixel, or more on a high-density screen). Canvases draw in ascending sort order; the pointer
// hits the topmost element first. A canvas below another canvas is an ordinary element of that one.
// Each frame (before pointer routing, and before drawing) the canvas runs its layout and takes a
// flat list of what it draws, in painter's order, with alpha and raycast blocking of canvas groups
// and the clipping of rect clips.
// Depends on rect transforms, graphics, canvas groups and rect clips.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/canvas/element_tree.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/component.h"

namespace pv::canvas {

class CanvasSystem;

class Canvas : public Component {
 public:
  int sortOrder = 0;
  Vec2 referenceSize{0, 0};  // the screen size the canvas was authored for; zero: one unit per point
  float matchHeight = 0;     // 0 scales by the width, 1 by the height, between: interpolated in log space

  // Pixels per canvas unit.
  float scaleFactor() const;
  RectTransform& rectTransform() const { return RectOf(sceneObject()); }
  // No canvas above this one.
  bool isRoot() const;
  RectTransform::Resolved RootResolved() const;

  struct Element {
    Graphic* graphic;  // valid while the canvas system's generation is the one of the refresh
    Rect screen;  // pixels
    Vec2 scale;   // pixels per canvas unit
    float alpha;  // of the canvas groups above
    bool blocksRaycasts;
    std::optional<Rect> clip;  // of the clips above, in pixels
    std::span<MeshModifier* const> modifiers;  // of the graphic's object, into the element tree
  };
  // Runs the layout and rebuilds the element list.
  void Refresh();
  // What the last refresh found, in painter's order.
  const std::vector<Element>& elements() const { return elements_; }
  // The topmost raycast target under the point as of the last refresh (again first if canvas parts
  // came or went since), or nullptr.
  SceneObject* Raycast(Vec2 screenPoint);
  void Populate(DrawList& list);

  template <typename F>
  void VisitFields(F& f) {
    f("sortOrder", sortOrder)("referenceSize", referenceSize)("matchHeight", matchHeight);
  }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // What an element passes down to those below it.
  struct Inherited {
    float alpha = 1;
    bool blocks = true;
    std::optional<Rect> clip;
  };
  CanvasSystem& system() const;
  ElementTree tree_;
  std::vector<Inherited> inherited_;
  std::vector<Element> elements_;
  std::uint64_t refreshedAt_ = 0;  // the canvas system's generation at the last refresh
  void RefreshIfStale();
};

}  // namespace pv::canvas
