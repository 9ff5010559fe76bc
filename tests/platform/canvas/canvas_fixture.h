// A headless engine with one canvas and helpers to build elements and to tap and drag the pointer.
#pragma once

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"

namespace pv::canvas::testing {

class CanvasTest : public ::testing::Test {
 protected:
  CanvasTest() : system(CanvasSystem::Of(t.engine())), root(t->CreateObject("Canvas")), canvas(root.AddComponent<Canvas>()) {}

  // A child element with the given rectangle values.
  SceneObject& Element(const char* name, SceneObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                       Vec2 sizeDelta) {
    SceneObject& o = t->scenes().activeScene().CreateObject(name, &parent.transform());
    RectTransform& r = RectOf(o);
    r.SetAnchors(anchorMin, anchorMax);
    r.SetPivot(pivot);
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(sizeDelta);
    return o;
  }
  // An element of the size with its bottom-left corner at `bottomLeft` from the parent's.
  SceneObject& Box(const char* name, SceneObject& parent, Vec2 bottomLeft, Vec2 size) {
    return Element(name, parent, {0, 0}, {0, 0}, {0, 0}, bottomLeft, size);
  }

  void Press(Vec2 p) {
    t->input().FeedMouseButton(true, p);
    t.Frames();
  }
  void MoveTo(Vec2 p) {
    t->input().FeedMouseMove(p);
    t.Frames();
  }
  void Release(Vec2 p) {
    t->input().FeedMouseButton(false, p);
    t.Frames();
  }
  void Tap(Vec2 p) {
    Press(p);
    Release(p);
  }

  pv::testing::TestEngine t;
  CanvasSystem& system;
  SceneObject& root;
  Canvas& canvas;
};

}  // namespace pv::canvas::testing
