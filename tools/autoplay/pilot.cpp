#include "autoplay/pilot.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/canvas/canvas_system.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"

namespace palvex::autoplay {

Pilot::~Pilot() { Detach(); }

void Pilot::Attach(pv::Engine& engine, BaseMiniGame& game) {
  Detach();
  engine_ = &engine;
  game_ = pv::HandleOf(game);
}

void Pilot::Detach() {
  // The release reaches the game at the next frame.
  if (down_ && engine_) engine_->input().FeedMouseButton(false, finger_);
  down_ = false;
  game_.reset();
}

pv::Engine& Pilot::attachedEngine() {
  if (!engine_) throw std::logic_error("Pilot: no game attached");
  return *engine_;
}

bool Pilot::over() const { return !game_ || game_->Result(); }

bool Pilot::timeUp() const { return playing_ && (over() || engine_->time().time >= deadline_); }

bool Pilot::Play(double seconds) {
  deadline_ = attachedEngine().time().time + seconds;
  playing_ = true;
  Moment("start");
  PlayGame();
  if (down_) FingerUp();
  // A game that ends by itself after the last action (a lift, a set-down) is waited for.
  while (!timeUp()) Frame();
  playing_ = false;
  if (over()) Moment("result");
  return over();
}

void Pilot::Frame() {
  attachedEngine().RunFrame();
  if (onFrame) onFrame();
}

void Pilot::Wait(double seconds) {
  double until = attachedEngine().time().time + seconds - 1e-9;
  while (attachedEngine().time().time < until && !timeUp()) Frame();
}

bool Pilot::RunUntil(const std::function<bool()>& done, double seconds) {
  double end = attachedEngine().time().time + seconds;
  while (!done()) {
    if (attachedEngine().time().time >= end || timeUp()) return false;
    Frame();
  }
  return true;
}

bool Pilot::Notice(const std::function<bool()>& seen) {
  while (!seen()) {
    if (timeUp()) return false;
    Frame();
  }
  React();
  return !timeUp();
}

pv::SceneObject& Pilot::root() {
  if (!game_) throw std::logic_error("Pilot: the game is gone");
  return game_->sceneObject();
}

void Pilot::FingerDown(pv::Vec2 at) {
  finger_ = at;
  down_ = true;
  attachedEngine().input().FeedMouseButton(true, at);
  Frame();
}

void Pilot::FingerTo(pv::Vec2 at) {
  finger_ = at;
  attachedEngine().input().FeedMouseMove(at);
}

void Pilot::FingerUp() {
  down_ = false;
  attachedEngine().input().FeedMouseButton(false, finger_);
  Frame();
}

void Pilot::Drag(pv::Vec2 from, pv::Vec2 by) {
  if (!down_) FingerDown(from);
  pv::Vec2 start = finger_;
  // Each frame the thumb travels as far as its speed covers in the last frame's time: frames of
  // a real clock vary, and a count of frames fixed up front would stretch or squeeze the drag.
  float length = glm::length(by), travelled = 0;
  do {
    double frame = attachedEngine().time().deltaTime;
    travelled = std::min(length, travelled + hands_.thumbSpeed * screenWidth() * float(frame > 0 ? frame : 1.0 / 60));
    FingerTo(start + (length > 0 ? by * (travelled / length) : by));
    Frame();
  } while (travelled < length && !timeUp());
}

void Pilot::Tap(pv::Vec2 at) {
  FingerDown(at);
  FingerUp();
}

float Pilot::screenWidth() { return pv::canvas::CanvasSystem::Of(attachedEngine()).screenSize().x; }

pv::Vec2 Pilot::ScreenPointOf(pv::Vec3 world) {
  auto* camera = root().GetComponentInChildren<pv::render::Camera>(true);
  if (!camera) throw std::logic_error("Pilot: the game has no camera");
  pv::Vec3 screen = camera->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

}  // namespace palvex::autoplay
