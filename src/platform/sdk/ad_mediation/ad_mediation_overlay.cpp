/*
 * Builds the ad screen as a tree of scene objects under one root and updates its countdown text.
 * Create() wires the close button to the caller's callback and keeps a handle to the countdown
 * label, which ShowRemaining() then rewrites as the ad plays.
 */
#include "platform/sdk/ad_mediation/ad_mediation_overlay.h"

#include <cmath>

#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace pv::sdk {

namespace {

using canvas::RectTransform;

// Anchor and pivot share one point, so position is the offset between matching points of parent
// and child. The close button, with anchor (1, 1) and offset (-24, -24), sits 24 units in from
// that corner on both axes.
SceneObject& Element(Scene& scene, SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject& object = scene.CreateObject(std::move(name), &parent.transform());
  RectTransform& rect = canvas::RectOf(object);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return object;
}

canvas::TextLabel& Label(Scene& scene, SceneObject& parent, std::string text, float size) {
  SceneObject& object = scene.CreateObject("Label", &parent.transform());
  canvas::RectOf(object).Stretch();
  auto& label = object.AddComponent<canvas::TextLabel>();
  label.SetText(std::move(text));
  label.fontSize = size;
  label.color = Color::White();
  return label;
}

}  // namespace

AdOverlay& AdOverlay::Create(Scene& scene, const std::string& title, std::function<void()> onClose) {
  SceneObject& root = scene.CreateObject("AdOverlay");
  auto& canvas = root.AddComponent<canvas::Canvas>();
  canvas.sortOrder = kSortOrder;
  canvas.referenceSize = {540, 960};
  AdOverlay& overlay = root.AddComponent<AdOverlay>();

  SceneObject& shade = scene.CreateObject("Shade", &root.transform());
  canvas::RectOf(shade).Stretch();
  shade.AddComponent<canvas::Image>().color = {0.05f, 0.05f, 0.09f, 0.94f};

  SceneObject& card = Element(scene, shade, "Card", {0.5f, 0.5f}, {0, 0}, {440, 520});
  card.AddComponent<canvas::Image>().color = {0.22f, 0.36f, 0.78f, 1};
  SceneObject& heading = Element(scene, card, "Title", {0.5f, 1}, {0, -40}, {400, 60});
  Label(scene, heading, title, 36);
  SceneObject& timer = Element(scene, card, "Countdown", {0.5f, 0.5f}, {0, -20}, {400, 160});
  // The label stays blank until the first ShowRemaining() call.
  overlay.countdown_ = HandleOf(Label(scene, timer, "", 96));

  SceneObject& close = Element(scene, shade, "Close", {1, 1}, {-24, -24}, {72, 72});
  close.AddComponent<canvas::Image>().color = {1, 1, 1, 0.85f};
  // A press only runs the callback; removing the overlay is left to its owner.
  close.AddComponent<canvas::Button>().clicked.Subscribe(std::move(onClose));
  Label(scene, close, "X", 40).color = {0.1f, 0.1f, 0.15f, 1};
  return overlay;
}

void AdOverlay::ShowRemaining(double seconds, const std::string& doneText) {
  // Rounds up, so 4.2 shows 5 and 0.3 still shows 1; the done text appears only once no time is
  // left.
  int whole = int(std::ceil(seconds));
  // Called every frame, so the label is left alone until the whole number changes. The initial -1
  // lets the first countdown value through.
  if (whole == shownSeconds_ || !countdown_) return;
  shownSeconds_ = whole;
  // The done text is a phrase rather than a digit or two, hence the smaller size.
  countdown_->fontSize = whole > 0 ? 96 : 40;
  countdown_->SetText(whole > 0 ? std::to_string(whole) : doneText);
}

}  // namespace pv::sdk
