/*
 * Builds the demo screen as a tree of canvas objects under one root, with positions and sizes
 * written as constants or worked out from the tile count. Element creates and places an object,
 * Panel and Label add an image or a text to one, and BuildDemoCanvas layers these, using the
 * object behind a returned component as the parent of what lies on it.
 */
#include "app/demo_ui.h"

#include <string>

#include "platform/canvas/button.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/scroll_view.h"
#include "platform/canvas/text_label.h"
#include "platform/canvas/toggle.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace palvex::app {

namespace {

using pv::Color;
using pv::SceneObject;
using pv::Vec2;
using namespace pv::canvas;

// Where the two anchors differ on an axis, the size is added to the span between them: {0, 96} on
// the top bar means the full width and 96 high.
struct Place {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{0, 0};
  Vec2 size{100, 100};
};

SceneObject& Element(pv::Scene& scene, SceneObject& parent, std::string name, const Place& place) {
  SceneObject& o = scene.CreateObject(std::move(name), &parent.transform());
  RectTransform& r = RectOf(o);
  r.SetAnchors(place.anchorMin, place.anchorMax);
  r.SetPivot(place.pivot);
  r.SetAnchoredPosition(place.position);
  r.SetSizeDelta(place.size);
  return o;
}

Image& Panel(pv::Scene& scene, SceneObject& parent, std::string name, const Place& place, Color color) {
  Image& image = Element(scene, parent, std::move(name), place).AddComponent<Image>();
  image.color = color;
  return image;
}

TextLabel& Label(pv::Scene& scene, SceneObject& parent, std::string text, float size, Color color,
                 Alignment alignment = Alignment::Center) {
  SceneObject& o = Element(scene, parent, "Label", {});
  // Comes after Element, so it replaces the default 100 by 100 place and the text takes the
  // parent's area.
  RectOf(o).Stretch();
  TextLabel& label = o.AddComponent<TextLabel>();
  label.SetText(std::move(text));
  label.fontSize = size;
  label.color = color;
  label.alignment = alignment;
  return label;
}

const Color kInk{0.16f, 0.22f, 0.36f, 1};
const Color kWhite = Color::White();
const Color kTileColors[] = {{1, 0.45f, 0.45f, 1}, {1, 0.76f, 0.28f, 1}, {0.33f, 0.7f, 1, 1},
                             {0.62f, 0.48f, 0.96f, 1}, {0.3f, 0.84f, 0.64f, 1}};

}  // namespace

void BuildDemoCanvas(pv::Scene& scene, int tiles) {
  SceneObject& root = scene.CreateObject("Canvas");
  Canvas& canvas = root.AddComponent<Canvas>();
  // The numbers below are laid out for a screen of 540 by 960.
  canvas.referenceSize = {540, 960};

  // Top bar: level and coins.
  Image& bar = Panel(scene, root, "TopBar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 96}}, {1, 1, 1, 0.82f});
  Label(scene, bar.sceneObject(), "LEVEL 3", 34, kInk);
  Image& coins = Panel(scene, bar.sceneObject(), "Coins", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-16, 0}, {132, 52}},
                       {1, 0.8f, 0.26f, 1});
  Label(scene, coins.sceneObject(), "250", 28, kWhite);

  // Progress of the level: a horizontal fill over a darker track.
  Image& track = Panel(scene, root, "Progress", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -122}, {360, 26}},
                       {0.16f, 0.22f, 0.36f, 0.35f});
  // Stretched over the track but 6 smaller each way, so 354 by 20 inside 360 by 26, which leaves a
  // rim of 3 units.
  Image& fill = Panel(scene, track.sceneObject(), "Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-6, -6}},
                      {0.36f, 0.86f, 0.45f, 1});
  fill.fill = Image::Fill::Horizontal;
  fill.SetFillAmount(0.65f);

  // A timer: a radial fill sweeping clockwise from the top.
  Image& timerBack = Panel(scene, root, "Timer", {{0, 1}, {0, 1}, {0, 1}, {24, -160}, {84, 84}}, {1, 1, 1, 0.6f});
  Image& timer = Panel(scene, timerBack.sceneObject(), "Sweep", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, -12}},
                       {1, 0.55f, 0.3f, 1});
  timer.fill = Image::Fill::Radial;
  timer.fillStart = Image::FillStart::Top;
  timer.SetFillAmount(0.7f);

  // A toggle with its label.
  Image& toggleBack = Panel(scene, root, "Vibration", {{1, 1}, {1, 1}, {1, 1}, {-24, -170}, {64, 64}}, kWhite);
  Image& check = Panel(scene, toggleBack.sceneObject(), "Checkmark", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
                       {0.36f, 0.86f, 0.45f, 1});
  Toggle& toggle = toggleBack.sceneObject().AddComponent<Toggle>();
  // Set before SetIsOn, so the toggle already has its graphic when it is switched on.
  toggle.checkmark = pv::HandleOf<Graphic>(check);
  toggle.SetIsOn(true);
  // A sibling of the toggle, lined up by numbers alone: its right edge at -98 lies 10 units left
  // of the toggle's left edge (-24 - 64 = -88), and both have their middle 202 below the top.
  // Moving one means moving the other.
  SceneObject& toggleText = Element(scene, root, "VibrationText", {{1, 1}, {1, 1}, {1, 1}, {-98, -186}, {160, 32}});
  TextLabel& vibration = toggleText.AddComponent<TextLabel>();
  vibration.SetText("Vibration");
  vibration.fontSize = 24;
  vibration.color = kInk;
  vibration.alignment = Alignment::Right;

  // A strip of tiles across the screen that scrolls sideways.
  constexpr float kTile = 120, kGap = 16;
  SceneObject& strip = Element(scene, root, "Strip", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 190}, {0, kTile + 2 * kGap}});
  ScrollView& scroll = strip.AddComponent<ScrollView>();
  scroll.vertical = false;
  // One gap, then a tile and a gap for each tile: 8 tiles give 16 + 8 * 136 = 1104 units, about
  // twice the reference width. The last tile starts at 968 and ends at 1088, which leaves the
  // closing gap.
  SceneObject& content = Element(scene, strip, "Content", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0},
                                                           {kGap + float(tiles) * (kTile + kGap), 0}});
  scroll.content = pv::HandleOf(RectOf(content));
  for (int i = 0; i < tiles; ++i) {
    // The five colours repeat, so Tile5 looks like Tile0; names count from 0, labels from 1.
    Image& tile = Panel(scene, content, "Tile" + std::to_string(i),
                        {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {kGap + float(i) * (kTile + kGap), 0}, {kTile, kTile}},
                        kTileColors[size_t(i) % std::size(kTileColors)]);
    Label(scene, tile.sceneObject(), std::to_string(i + 1), 40, kWhite);
  }

  // The big button.
  Image& play = Panel(scene, root, "Play", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 56}, {320, 96}},
                      {0.25f, 0.78f, 0.42f, 1});
  Button& button = play.sceneObject().AddComponent<Button>();
  button.pressedScale = 0.95f;
  // Captures nothing, so the subscription holds no reference to the scene.
  button.clicked.Subscribe([] { pv::log::Info("demo: PLAY pressed"); });
  Label(scene, play.sceneObject(), "PLAY", 44, kWhite);
}

}  // namespace palvex::app
