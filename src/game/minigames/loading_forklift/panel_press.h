// Where a press of the primary pointer lands, for the controls of the forklift panels. The controls
// read the engine's pointer themselves rather than wait for routed pointer events: the game
// screen's view covers the play area and takes every press routed to it (it turns them into the
// screen pointer signals the sorting game plays with), so nothing routed would reach a collider of
// the mini-game. A press belongs to the UI, not to the panel, when a canvas button or toggle (the
// HUD's, a window's) is the topmost thing under it.
// Depends on the engine core (input, pointer routing), platform/canvas and platform/physics.
#pragma once

#include "platform/engine/math.h"

namespace pv {
class Engine;
class SceneObject;
}  // namespace pv

namespace palvex {

// Whether an interactable canvas button or toggle is the topmost thing under the screen point.
bool PressOnCanvasButton(pv::Engine& engine, pv::Vec2 point);

// The object of the nearest collider under the screen point, through the screen cameras from the
// highest depth down; nullptr when there is none or a canvas button is above it.
pv::SceneObject* PressedCollider(pv::Engine& engine, pv::Vec2 point);

}  // namespace palvex
