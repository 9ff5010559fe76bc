#include "platform/canvas/layout.h"

#include <algorithm>
#include <vector>

#include "platform/canvas/graphic.h"
#include "platform/engine/scene_object.h"

namespace pv::canvas {

namespace {

template <typename T>
T* Enabled(const SceneObject& object) {
  T* c = object.GetComponent<T>();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

std::vector<RectTransform*> LayoutChildren(const RectTransform& parent) {
  std::vector<RectTransform*> out;
  for (Transform* child : parent.transform().children()) {
    SceneObject& o = child->sceneObject();
    if (!o.activeInHierarchy()) continue;
    auto* rect = o.GetComponent<RectTransform>();
    auto* element = Enabled<LayoutSizeHint>(o);
    if (rect && !(element && element->ignoreLayout)) out.push_back(rect);
  }
  return out;
}

float PaddingAlong(const Padding& p, int axis) { return axis == 0 ? p.left + p.right : p.top + p.bottom; }

}  // namespace

// Measures bottom-up and arranges top-down; a friend of RectTransform for its measured sizes.
class LayoutPass {
 public:
  static void Measure(RectTransform& rect) {
    std::vector<RectTransform*> children = LayoutChildren(rect);
    for (RectTransform* child : children) Measure(*child);
    RectTransform::LayoutSizes sizes;
    SceneObject& o = rect.sceneObject();
    if (auto* group = Enabled<LayoutGroup>(o)) {
      sizes = MeasureGroup(*group, children);
    } else {
      for (auto& c : o.components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic || !graphic->isActiveAndEnabled()) continue;
        sizes.preferred = glm::max(sizes.preferred, graphic->preferredSize());
      }
    }
    if (auto* e = Enabled<LayoutSizeHint>(o)) {
      auto state = [](float& slot, float value) { if (value >= 0) slot = value; };
      state(sizes.min.x, e->minWidth), state(sizes.min.y, e->minHeight);
      state(sizes.preferred.x, e->preferredWidth), state(sizes.preferred.y, e->preferredHeight);
      state(sizes.flexible.x, e->flexibleWidth), state(sizes.flexible.y, e->flexibleHeight);
    }
    sizes.preferred = glm::max(sizes.preferred, sizes.min);
    rect.measured_ = sizes;
  }

  static void Arrange(RectTransform& rect) {
    SceneObject& o = rect.sceneObject();
    if (auto* fitter = Enabled<ContentSizeFitter>(o)) {
      using Fit = ContentSizeFitter::Fit;
      Fit fits[2] = {fitter->horizontal, fitter->vertical};
      for (int axis = 0; axis < 2; ++axis) {
        if (fits[axis] == Fit::Minimum) rect.SetSizeWithCurrentAnchors(axis, rect.measured_.min[axis]);
        if (fits[axis] == Fit::Preferred) rect.SetSizeWithCurrentAnchors(axis, rect.measured_.preferred[axis]);
      }
    }
    std::vector<RectTransform*> children = LayoutChildren(rect);
    if (auto* group = Enabled<LayoutGroup>(o)) ArrangeGroup(*group, rect, children);
    for (RectTransform* child : children) Arrange(*child);
  }

 private:
  // The size a child counts with on an axis: its measured sizes when the group controls it, its
  // current size otherwise.
  static RectTransform::LayoutSizes ChildSizes(const LayoutGroup& g, const RectTransform& child) {
    RectTransform::LayoutSizes s = child.measured_;
    Vec2 current = child.size();
    for (int axis = 0; axis < 2; ++axis) {
      if (!g.controls(axis)) s.min[axis] = s.preferred[axis] = current[axis];
      if (g.expands(axis)) s.flexible[axis] = std::max(s.flexible[axis], 1.f);
    }
    return s;
  }

  static RectTransform::LayoutSizes MeasureGroup(const LayoutGroup& g, const std::vector<RectTransform*>& children) {
    RectTransform::LayoutSizes out;
    int along = g.axis(), across = 1 - g.axis();
    for (RectTransform* child : children) {
      RectTransform::LayoutSizes s = ChildSizes(g, *child);
      out.min[along] += s.min[along];
      out.preferred[along] += s.preferred[along];
      out.min[across] = std::max(out.min[across], s.min[across]);
      out.preferred[across] = std::max(out.preferred[across], s.preferred[across]);
    }
    float gaps = children.empty() ? 0 : g.spacing * float(children.size() - 1);
    for (int axis = 0; axis < 2; ++axis) {
      float extra = PaddingAlong(g.padding, axis) + (axis == along ? gaps : 0);
      out.min[axis] += extra;
      out.preferred[axis] += extra;
    }
    return out;
  }

  static void ArrangeGroup(const LayoutGroup& g, RectTransform& self, std::vector<RectTransform*> children) {
    if (g.reversed) std::reverse(children.begin(), children.end());
    int along = g.axis(), across = 1 - g.axis();
    Rect r = self.rect();
    Vec2 inner{r.width - PaddingAlong(g.padding, 0), r.height - PaddingAlong(g.padding, 1)};
    Vec2 align = AlignmentFraction(g.childAlignment);
    align.y = 1 - align.y;  // measured from the top, as rows go down

    std::vector<RectTransform::LayoutSizes> sizes;
    float minSum = 0, prefSum = 0, flexSum = 0;
    for (RectTransform* child : children) {
      sizes.push_back(ChildSizes(g, *child));
      minSum += sizes.back().min[along];
      prefSum += sizes.back().preferred[along];
      flexSum += sizes.back().flexible[along];
    }
    float gaps = children.empty() ? 0 : g.spacing * float(children.size() - 1);
    float space = inner[along] - gaps;
    // Short of space: every child shrinks from its preferred toward its minimum size alike.
    float shrink = space < prefSum ? math::InverseLerp(minSum, prefSum, space) : 1;
    float used = 0;
    std::vector<float> lengths;
    for (auto& s : sizes) lengths.push_back(math::Lerp(s.min[along], s.preferred[along], shrink)), used += lengths.back();
    float surplus = std::max(0.f, space - used);
    float lead = flexSum > 0 ? 0 : surplus * align[along];

    float cursor = (along == 0 ? g.padding.left : g.padding.top) + lead;
    for (size_t i = 0; i < children.size(); ++i) {
      auto& s = sizes[i];
      float slot = lengths[i] + (flexSum > 0 ? surplus * s.flexible[along] / flexSum : 0);
      Vec2 size{0, 0}, offset{0, 0};  // offset of the child's top-left corner from the inner top-left, rows going down
      size[along] = g.controls(along) ? slot : lengths[i];
      offset[along] = cursor + (slot - size[along]) * align[along];
      bool fill = g.controls(across) && s.flexible[across] > 0;
      size[across] = !g.controls(across) ? s.preferred[across]
                     : fill                ? inner[across]
                                           : std::clamp(inner[across], s.min[across], s.preferred[across]);
      offset[across] = (across == 0 ? g.padding.left : g.padding.top) + (inner[across] - size[across]) * align[across];
      Place(*children[i], offset, size);
      cursor += slot + g.spacing;
    }
  }

  // Puts the child's top-left corner at `offset` (x right, y down) from the parent's top-left corner.
  static void Place(RectTransform& child, Vec2 offset, Vec2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    Vec2 pivot = child.pivot();
    child.SetAnchoredPosition({offset.x + pivot.x * size.x, -offset.y - (1 - pivot.y) * size.y});
  }
};

void RebuildLayoutImmediate(RectTransform& root) {
  LayoutPass::Measure(root);
  LayoutPass::Arrange(root);
}

}  // namespace pv::canvas
