/*
 * Computes sizes and positions for a flat element tree in two sweeps over its node array. The
 * first fills each rect transform's measured_; the second applies fitters, resolves each node's
 * `placed` and lets groups rewrite their children's anchors, size and position. Groups hand
 * results on through the children's rect transforms, so a parent must be arranged before its
 * children are resolved. The two entry points differ in who builds the tree and where the root's
 * placement comes from.
 */
#include "platform/canvas/layout.h"

#include <algorithm>
#include <vector>

#include "platform/canvas/canvas_system.h"
#include "platform/canvas/element_tree.h"
#include "platform/canvas/graphic.h"
#include "platform/engine/scene_object.h"

namespace pv::canvas {

namespace {

float PaddingAlong(const Padding& p, int axis) { return axis == 0 ? p.left + p.right : p.top + p.bottom; }

}  // namespace

// Measures bottom-up and arranges top-down over a flat tree; a friend of RectTransform for its
// measured sizes.
class LayoutPass {
 public:
  // Node 0 is placed at `rootPlaced`, or where its own values put it when null.
  static void Run(ElementTree& tree, const RectTransform::Resolved* rootPlaced) {
    LayoutPass pass;
    // Counting down measures children before their parent, which relies on the tree storing every
    // parent at a lower index than its children.
    for (std::size_t i = tree.nodes.size(); i-- > 0;) Measure(tree, i);
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) pass.Arrange(tree, i, rootPlaced);
  }

 private:
  static void Measure(ElementTree& tree, std::size_t i) {
    ElementNode& node = tree.nodes[i];
    RectTransform::LayoutSizes sizes;
    if (node.layout) {
      sizes = MeasureGroup(tree, i);
    } else {
      for (std::size_t g = node.graphicsBegin; g < node.graphicsEnd; ++g) {
        sizes.preferred = glm::max(sizes.preferred, tree.graphics[g]->preferredSize());
      }
    }
    if (const LayoutSizeHint* h = node.hint) {
      auto state = [](float& slot, float value) {
        if (value >= 0) slot = value;
      };
      state(sizes.min.x, h->minWidth), state(sizes.min.y, h->minHeight);
      state(sizes.preferred.x, h->preferredWidth), state(sizes.preferred.y, h->preferredHeight);
      state(sizes.flexible.x, h->flexibleWidth), state(sizes.flexible.y, h->flexibleHeight);
    }
    // A hint may state a minimum of 100 over a preferred 40; preferred then becomes 100. The
    // interpolation and the clamp in ArrangeGroup rely on this order.
    sizes.preferred = glm::max(sizes.preferred, sizes.min);
    node.rect->measured_ = sizes;
  }

  void Arrange(ElementTree& tree, std::size_t i, const RectTransform::Resolved* rootPlaced) {
    ElementNode& node = tree.nodes[i];
    RectTransform& rect = *node.rect;
    if (node.fitter) {
      using Fit = SizeFitter::Fit;
      Fit fits[2] = {node.fitter->horizontal, node.fitter->vertical};
      for (int axis = 0; axis < 2; ++axis) {
        if (fits[axis] == Fit::None) continue;
        float size = fits[axis] == Fit::Minimum ? rect.measured_.min[axis] : rect.measured_.preferred[axis];
        if (i == 0) {
          rect.SetSizeWithCurrentAnchors(axis, size);
        } else {
          Vec2 delta = rect.sizeDelta();
          // Inverts size = anchor span * parent size + sizeDelta. To be 120 wide with anchors 0 to
          // 1 in a parent 200 wide, the delta is 120 - 200 = -80.
          delta[axis] = size - (rect.anchorMax()[axis] - rect.anchorMin()[axis]) * tree.nodes[node.parent].placed.rect.size()[axis];
          rect.SetSizeDelta(delta);
        }
      }
    }
    // Resolved after the fitter, so the new size counts, and before ArrangeGroup, which divides up
    // this node's placed rectangle.
    node.placed = i > 0 ? rect.ResolveIn(tree.nodes[node.parent].placed) : rootPlaced ? *rootPlaced : rect.Resolve();
    if (node.layout) ArrangeGroup(tree, i);
  }

  static bool TakesPart(const ElementNode& child) { return !(child.hint && child.hint->ignoreLayout); }

  // A child's current size: its own where its anchors meet on an axis (as a group leaves them),
  // else what its parent makes of it.
  static Vec2 CurrentSize(const RectTransform& child, const Vec2* parentSize) {
    Vec2 span = child.anchorMax() - child.anchorMin();
    if (span == Vec2(0, 0)) return child.sizeDelta();
    // Measuring passes null because the parent has no new size yet; arranging passes the group's
    // placed size.
    return parentSize ? span * *parentSize + child.sizeDelta() : child.size();
  }

  // The sizes a child counts with: its measured ones on the axes the group controls, its current
  // size on the others.
  static RectTransform::LayoutSizes ChildSizes(const LayoutGroup& g, const RectTransform& child, const Vec2* parentSize) {
    RectTransform::LayoutSizes s = child.measured_;
    Vec2 current = CurrentSize(child, parentSize);
    for (int axis = 0; axis < 2; ++axis) {
      // Equal minimum and preferred sizes keep an uncontrolled child from shrinking when space is
      // short.
      if (!g.controls(axis)) s.min[axis] = s.preferred[axis] = current[axis];
      if (g.expands(axis)) s.flexible[axis] = std::max(s.flexible[axis], 1.f);
    }
    return s;
  }

  // Sums the children along the group's axis and takes the largest across it. Heights 20 and 30 in
  // a column with spacing 5 and padding 10 above and below give 75. The children's flexible sizes
  // are not passed up; a group gets its own from a hint or from an expanding parent.
  static RectTransform::LayoutSizes MeasureGroup(const ElementTree& tree, std::size_t i) {
    const LayoutGroup& g = *tree.nodes[i].layout;
    RectTransform::LayoutSizes out;
    int along = g.axis(), across = 1 - g.axis();
    int count = 0;
    tree.ForEachChild(i, [&](std::size_t c) {
      if (!TakesPart(tree.nodes[c])) return;
      RectTransform::LayoutSizes s = ChildSizes(g, *tree.nodes[c].rect, nullptr);
      out.min[along] += s.min[along];
      out.preferred[along] += s.preferred[along];
      out.min[across] = std::max(out.min[across], s.min[across]);
      out.preferred[across] = std::max(out.preferred[across], s.preferred[across]);
      ++count;
    });
    float gaps = count > 0 ? g.spacing * float(count - 1) : 0;
    for (int axis = 0; axis < 2; ++axis) {
      float extra = PaddingAlong(g.padding, axis) + (axis == along ? gaps : 0);
      out.min[axis] += extra;
      out.preferred[axis] += extra;
    }
    return out;
  }

  void ArrangeGroup(const ElementTree& tree, std::size_t i) {
    const LayoutGroup& g = *tree.nodes[i].layout;
    std::vector<RectTransform*>& children = children_;
    std::vector<RectTransform::LayoutSizes>& sizes = sizes_;
    std::vector<float>& lengths = lengths_;
    children.clear(), sizes.clear(), lengths.clear();
    tree.ForEachChild(i, [&](std::size_t c) {
      if (TakesPart(tree.nodes[c])) children.push_back(tree.nodes[c].rect);
    });
    // Reversed before the sizes are gathered, so that children, sizes and lengths share one index.
    if (g.reversed) std::reverse(children.begin(), children.end());
    int along = g.axis(), across = 1 - g.axis();
    Vec2 own = tree.nodes[i].placed.rect.size();
    Vec2 inner{own.x - PaddingAlong(g.padding, 0), own.y - PaddingAlong(g.padding, 1)};
    Vec2 align = AlignmentFraction(g.childAlignment);
    align.y = 1 - align.y;  // measured from the top, as columns go down

    float minSum = 0, prefSum = 0, flexSum = 0;
    for (RectTransform* child : children) {
      sizes.push_back(ChildSizes(g, *child, &own));
      minSum += sizes.back().min[along];
      prefSum += sizes.back().preferred[along];
      flexSum += sizes.back().flexible[along];
    }
    float gaps = children.empty() ? 0 : g.spacing * float(children.size() - 1);
    float space = inner[along] - gaps;
    // Short of space: every child shrinks from its preferred toward its minimum size alike.
    float shrink = space < prefSum ? math::InverseLerp(minSum, prefSum, space) : 1;
    float used = 0;
    for (auto& s : sizes) {
      // With minimums 40 and 20, preferred sizes 100 and 60 and a space of 110, shrink is (110 -
      // 60) / (160 - 60) = 0.5, giving lengths 70 and 40.
      lengths.push_back(math::Lerp(s.min[along], s.preferred[along], shrink));
      used += lengths.back();
    }
    float surplus = std::max(0.f, space - used);
    // Alignment moves the whole run only when no child is flexible; otherwise the slots absorb the
    // surplus. A surplus of 100 over flexible sizes 1 and 3 adds 25 and 75.
    float lead = flexSum > 0 ? 0 : surplus * align[along];

    float cursor = (along == 0 ? g.padding.left : g.padding.top) + lead;
    for (size_t k = 0; k < children.size(); ++k) {
      auto& s = sizes[k];
      float slot = lengths[k] + (flexSum > 0 ? surplus * s.flexible[along] / flexSum : 0);
      Vec2 size{0, 0}, offset{0, 0};  // offset of the child's top-left corner from the top-left, rows going down
      size[along] = g.controls(along) ? slot : lengths[k];
      // A child whose size is not controlled keeps its length and is aligned inside its slot:
      // length 40 in a slot of 100 at fraction 0.5 starts 30 in.
      offset[along] = cursor + (slot - size[along]) * align[along];
      bool fill = g.controls(across) && s.flexible[across] > 0;
      size[across] = !g.controls(across) ? s.preferred[across]
                     : fill               ? inner[across]
                                          : std::clamp(inner[across], s.min[across], s.preferred[across]);
      // A child larger than the inner space makes the difference negative, so centred it sticks
      // out equally on both sides.
      offset[across] = (across == 0 ? g.padding.left : g.padding.top) + (inner[across] - size[across]) * align[across];
      Place(*children[k], offset, size);
      cursor += slot + g.spacing;
    }
  }

  // Puts the child's top-left corner at `offset` (x right, y down) from the parent's top-left corner.
  static void Place(RectTransform& child, Vec2 offset, Vec2 size) {
    // Both anchors on the parent's top-left corner make sizeDelta the size itself, whatever the
    // parent's size.
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    Vec2 pivot = child.pivot();
    // The anchored position is that of the pivot, with y up. Offset (10, 5), size (100, 40) and a
    // central pivot give (60, -25).
    child.SetAnchoredPosition({offset.x + pivot.x * size.x, -offset.y - (1 - pivot.y) * size.y});
  }

  // Scratch lists of one group, kept for the next so a pass allocates once.
  std::vector<RectTransform*> children_;
  std::vector<RectTransform::LayoutSizes> sizes_;
  std::vector<float> lengths_;
};

void RunLayout(ElementTree& tree, const RectTransform::Resolved& rootPlaced) { LayoutPass::Run(tree, &rootPlaced); }

// The tree is temporary: what remains afterwards is what the pass wrote into the rect transforms.
// With no placement given, the root resolves from its own values.
void RebuildLayoutImmediate(RectTransform& root) {
  ElementTree tree;
  tree.Build(root, CanvasSystem::Of(root.engine()));
  LayoutPass::Run(tree, nullptr);
}

}  // namespace pv::canvas
