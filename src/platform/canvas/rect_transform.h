// The rectangle of a canvas element, placed inside its parent's rectangle: anchors (a fraction of
// the parent's rectangle for the minimum and maximum corner), a pivot (a fraction of its own
// rectangle), the pivot's offset from the anchors, and a size added to the anchors' span. Scale is
// the object's Transform local scale (so scale tweens work on canvas elements too); the Transform's
// position and rotation play no part.
// Rectangles are computed when read, from the values up the hierarchy, so a change of the screen
// size or of any parent shows at once. The root is the Canvas's object, whose rectangle is the screen.
// Depends on the engine core.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas/canvas_part.h"
#include "platform/canvas/geometry.h"
#include "platform/engine/math.h"

namespace pv::canvas {

// Where a rectangle's local space lies on the screen: screen = origin + scale * local.
struct Placement {
  Vec2 origin{0, 0};
  Vec2 scale{1, 1};
  Vec2 ToScreen(Vec2 local) const { return origin + scale * local; }
  Vec2 ToLocal(Vec2 screen) const { return (screen - origin) / scale; }
};

class RectTransform : public CanvasPart {
 public:
  RectTransform() : CanvasPart(Kind::Rect) {}

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
  void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min, anchorMax_ = max; }
  void SetPivot(Vec2 v) { pivot_ = v; }
  void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }
  void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
  // Stretches over the whole parent (anchors 0..1, no offsets).
  void Stretch();

  // The rectangle in its own space, relative to the pivot.
  Rect rect() const { return Resolve().rect; }
  Vec2 size() const { return rect().size(); }
  // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // The rectangle on the screen, in pixels (origin bottom-left), and its placement there.
  Rect screenRect() const;
  Placement placement() const { return Resolve().placement; }
  bool ContainsScreenPoint(Vec2 screenPoint) const { return screenRect().Contains(screenPoint); }

  // Where the pivot lies in the parent's space, measured from the parent's pivot.
  Vec2 localPosition() const;

  // The parent element's rect transform, or nullptr for a root.
  RectTransform* parentRect() const;

  struct Resolved {
    Rect rect;            // own space
    Placement placement;  // own space on the screen
  };
  // Own values placed in a parent already resolved (the canvas walks its tree with this).
  Resolved ResolveIn(const Resolved& parent) const;
  Resolved Resolve() const;

  // What the last layout pass measured for this element (layout.h), in canvas units.
  struct LayoutSizes {
    Vec2 min{0, 0};
    Vec2 preferred{0, 0};
    Vec2 flexible{0, 0};
  };
  const LayoutSizes& measured() const { return measured_; }

  // The other canvas parts of the object that have woken, in order of waking.
  const std::vector<CanvasPart*>& parts() const { return parts_; }

  template <typename F>
  void VisitFields(F& f) {
    f("anchorMin", anchorMin_)("anchorMax", anchorMax_)("pivot", pivot_)("anchoredPosition", anchoredPosition_)(
        "sizeDelta", sizeDelta_);
  }

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0, 0};
  Vec2 sizeDelta_{100, 100};
  LayoutSizes measured_;
  std::vector<CanvasPart*> parts_;
  // The rect transforms of the children, as last found, and when (CanvasSystem::generation()).
  std::vector<Transform*> cachedChildren_;
  std::vector<RectTransform*> cachedChildRects_;
  std::uint64_t cachedGeneration_ = 0;
  friend class LayoutPass;
  friend class CanvasPart;
  friend struct ElementTree;

 protected:
  // Known to the canvas system by its object.
  void Awake() override;
  void OnDestroy() override;
};

// The object's rect transform, added when it has none.
RectTransform& RectOf(SceneObject& object);

}  // namespace pv::canvas
