#include "autoplay/driver_pilot.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <unordered_map>
#include <stdexcept>

#include "game/minigames/driver/bomb.h"
#include "game/minigames/driver/zones.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/rect_transform.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/colliders.h"

namespace palvex::autoplay {

using driver::Bomb;
using driver::Cargo;
using driver::DriverMiniGame;
using driver::LoadingZone;
using driver::LoaderView;
using driver::PanelButton;
using driver::PanelJoystick;
using driver::UnloadingZone;

DriverMiniGame& DriverPilot::Game() {
  auto* game = root().GetComponent<DriverMiniGame>();
  if (!game) throw std::logic_error("DriverPilot: the game is not a driver game");
  return *game;
}

pv::SceneObject& DriverPilot::Object(const std::string& path) {
  pv::Transform* found = root().transform().Find(path);
  if (!found) throw std::logic_error("DriverPilot::Object(): nothing at '" + path + "'");
  return found->sceneObject();
}

LoaderView& DriverPilot::Loader() { return *Object("Loader").GetComponent<LoaderView>(); }
PanelJoystick& DriverPilot::Joystick() { return *Object("Panel/Joystick").GetComponent<PanelJoystick>(); }
PanelButton& DriverPilot::ForkButton() { return *Object("Panel/ForkButton").GetComponent<PanelButton>(); }

bool DriverPilot::CargoOnFork() {
  pv::Transform& slot = Loader().CargoContainer();
  return slot.childCount() == 1 && slot.GetChild(0).sceneObject().GetComponent<Cargo>();
}

float DriverPilot::Heading() {
  pv::Vec3 f = Loader().transform().forward();
  return std::atan2(f.x, f.z) * pv::math::kRad2Deg;
}

pv::Vec2 DriverPilot::LoaderXZ() {
  pv::Vec3 p = Loader().transform().position();
  return {p.x, p.z};
}

pv::Vec2 DriverPilot::Centre(const pv::Component& control) { return pv::canvas::RectOf(control.sceneObject()).screenRect().center(); }

void DriverPilot::DragStick(pv::Vec2 pixels) {
  pv::Vec2 centre = Centre(Joystick());
  if (!fingerDown()) FingerDown(centre);
  // The thumb reaches so far, and moves so fast, from where it is.
  float width = screenWidth(), reach = hands().thumbReach * width;
  if (glm::length(pixels) > reach) pixels *= reach / glm::length(pixels);
  pv::Vec2 move = centre + pixels - finger();
  float step = hands().thumbSpeed * width * float(std::max(attachedEngine().time().deltaTime, 1.0 / 60));
  if (glm::length(move) > step) move *= step / glm::length(move);
  FingerTo(finger() + move);
}

void DriverPilot::Stick(float x, float y) { DragStick(pv::Vec2(x, y) * screenWidth() * Joystick().SwipePercent()); }

void DriverPilot::ReleaseStick() {
  decisions_.clear();
  if (fingerDown()) FingerUp();
}

void DriverPilot::TapFork() { Tap(Centre(ForkButton())); }

bool DriverPilot::DriveTo(pv::Vec2 target, float within, double seconds, float throttle, const std::function<bool()>& stop) {
  return Steer([target] { return target; }, Near(target, within), [throttle] { return throttle; }, seconds, stop);
}

bool DriverPilot::DriveAlong(pv::Vec2 from, pv::Vec2 to, float within, double seconds, float throttle, const std::function<bool()>& stop) {
  // Aims at a point of the line a little ahead of the loader, so it settles onto the line.
  constexpr float kLookAhead = 3.5f;
  pv::Vec2 line = to - from;
  float length = glm::length(line);
  return Steer(
      [=, this] {
        float along = length > 0 ? glm::dot(LoaderXZ() - from, line) / length : 0;
        return from + line * (std::min(length, std::max(0.f, along) + kLookAhead) / std::max(length, 1e-6f));
      },
      Near(to, within), [throttle] { return throttle; }, seconds, stop);
}

std::function<bool()> DriverPilot::Near(pv::Vec2 target, float within) {
  return [=, this] {
    pv::Vec2 to = target - LoaderXZ();
    float error = std::remainder(std::atan2(to.x, to.y) * pv::math::kRad2Deg - Heading(), 360.f);
    // Close, or passing by it (behind and near): circling back would only miss again.
    return glm::length(to) < within || (glm::length(to) < 2 * within && std::abs(error) > 90);
  };
}

float DriverPilot::AvoidBombs() {
  // A bomb ahead and near the loader's track turns it away, the more the nearer.
  constexpr float kLookAhead = 5, kWidth = 2.4f;
  pv::Vec3 f3 = Loader().transform().forward();
  pv::Vec2 forward(f3.x, f3.z), right(f3.z, -f3.x);
  float turn = 0;
  for (Bomb* bomb : root().GetComponentsInChildren<Bomb>()) {
    if (!bomb->interactable()) continue;
    pv::Vec3 p = bomb->transform().position();
    pv::Vec2 to = pv::Vec2(p.x, p.z) - LoaderXZ();
    float ahead = glm::dot(to, forward), beside = glm::dot(to, right);
    if (ahead <= 0 || ahead > kLookAhead || std::abs(beside) > kWidth) continue;
    turn += (beside > 0 ? -1.f : 1.f) * 90.f * (1 - ahead / kLookAhead) * (1 - std::abs(beside) / kWidth);
  }
  return turn;
}

bool DriverPilot::Steer(const std::function<pv::Vec2()>& aim, const std::function<bool()>& arrived, const std::function<float()>& throttle,
                        double seconds, const std::function<bool()>& stop) {
  double end = attachedEngine().time().time + seconds;
  bool reached = false;
  // The loader turns only in physics steps: its turn rate is measured across them, not per frame
  // (a frame without a step would read as no turn, a short one after a step as a spin).
  float lastHeading = Heading(), rate = 0;
  double lastStep = attachedEngine().time().fixedTime;
  std::optional<pv::Vec2> held;
  while (attachedEngine().time().time < end && !Game().Result() && !(stop && stop())) {
    if (arrived()) {
      reached = true;
      break;
    }
    pv::Vec2 toAim = aim() - LoaderXZ();
    float aimError = std::remainder(std::atan2(toAim.x, toAim.y) * pv::math::kRad2Deg - Heading(), 360.f) + AvoidBombs();
    // The stick to the right turns the loader to the right (clockwise seen from above); damped by
    // the turn rate, or the loader's slow steering overshoots.
    if (double step = attachedEngine().time().fixedTime; step > lastStep) {
      rate = std::remainder(Heading() - lastHeading, 360.f) / float(step - lastStep);
      lastHeading = Heading();
      lastStep = step;
    }
    pv::Vec2 decided(std::clamp(aimError / 25.f - rate / 50.f, -1.f, 1.f), throttle() * std::max(0.7f, std::cos(aimError * pv::math::kDeg2Rad)));
    // What the driver saw a reaction time ago is what the thumb does now.
    double now = attachedEngine().time().time;
    decisions_.push_back({now, decided});
    while (!decisions_.empty() && decisions_.front().at <= now - hands().reaction + 1e-9) {
      held = decisions_.front().stick;
      decisions_.pop_front();
    }
    if (held) Stick(held->x, held->y);
    Frame();
  }
  ReleaseStick();
  return reached;
}

namespace {

// The yard as a grid of cells a loader's middle may cross: clear of every solid collider that
// stands at the loader's height (racks, walls, the truck) and of every bomb, by a margin.
class YardGrid {
 public:
  static constexpr float kCell = 0.5f;
  // The margins keep a loader passing beside an obstacle clear of it; driving at one, its fork
  // reaches further: routes pay four times the way through this much more.
  static constexpr float kKeepAway = 1.5f;

  // A bomb is kept `bombMargin` from the loader's middle: a route needs more (its loader turns and
  // its fork reaches out) than a straight run beside one.
  YardGrid(pv::SceneObject& root, const pv::SceneObject& loader, float bombMargin, float solidMargin = 2.0f) {
    for (pv::physics::Collider* collider : root.GetComponentsInChildren<pv::physics::Collider>()) {
      pv::SceneObject& object = collider->sceneObject();
      if (IsBelow(object, loader)) continue;
      bool bomb = FindUp<Bomb>(object) != nullptr;
      if (collider->isTrigger() && !bomb) continue;
      Add(*collider, bomb ? bombMargin : solidMargin);
    }
    for (const Footprint& f : footprints_) {
      low_ = glm::min(low_, f.centre - f.reach);
      high_ = glm::max(high_, f.centre + f.reach);
    }
    columns_ = std::max(1, int((high_.x - low_.x) / kCell) + 1);
    rows_ = std::max(1, int((high_.y - low_.y) / kCell) + 1);
    blocked_.assign(size_t(columns_ * rows_), false);
    near_.assign(size_t(columns_ * rows_), false);
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < columns_; ++c) {
        blocked_[size_t(r * columns_ + c)] = Blocked(Centre(c, r), 0);
        near_[size_t(r * columns_ + c)] = Blocked(Centre(c, r), kKeepAway);
      }
    }
  }

  // Way points from `from` to `to` along free cells (the last is `to`); empty when none.
  std::vector<pv::Vec2> Route(pv::Vec2 from, pv::Vec2 to) const {
    int start = Cell(from), goal = Cell(to);
    if (start < 0 || goal < 0) return {};
    std::vector<float> cost(blocked_.size(), 1e30f);
    std::vector<int> parent(blocked_.size(), -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[size_t(start)] = 0;
    open.push({0, start});
    while (!open.empty()) {
      auto [f, at] = open.top();
      open.pop();
      if (at == goal) break;
      int c = at % columns_, r = at / columns_;
      for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
          int nc = c + dc, nr = r + dr, next = nr * columns_ + nc;
          if ((!dc && !dr) || nc < 0 || nr < 0 || nc >= columns_ || nr >= rows_) continue;
          if (blocked_[size_t(next)] && next != goal) continue;
          // Cells close to an obstacle cost more: a route keeps its distance where it can.
          float g = cost[size_t(at)] + std::hypot(float(dc), float(dr)) * (near_[size_t(next)] ? 4.f : 1.f);
          if (g >= cost[size_t(next)]) continue;
          cost[size_t(next)] = g;
          parent[size_t(next)] = at;
          open.push({g + glm::length(Centre(nc, nr) - Centre(goal % columns_, goal / columns_)) / kCell, next});
        }
      }
    }
    if (parent[size_t(goal)] < 0 && goal != start) return {};
    std::vector<pv::Vec2> cells;
    for (int at = goal; at != start; at = parent[size_t(at)]) cells.push_back(Centre(at % columns_, at / columns_));
    std::reverse(cells.begin(), cells.end());
    // Pulled straight: a way point only where the line from the last one would cross a blocked cell.
    std::vector<pv::Vec2> points;
    pv::Vec2 last = from;
    for (size_t i = 0; i + 1 < cells.size(); ++i) {
      if (!Clear(last, cells[i + 1])) {
        points.push_back(cells[i]);
        last = cells[i];
      }
    }
    points.push_back(to);
    return points;
  }

 private:
  struct Footprint {
    pv::Transform* transform;
    pv::Vec3 centre3, half;  // in the collider's local frame, scaled; a sphere has half.x = radius
    bool sphere;
    float margin;
    pv::Vec2 centre, reach;  // world bounds, for the grid's extent
  };

  template <typename T>
  static T* FindUp(pv::SceneObject& object) {
    for (pv::Transform* t = &object.transform(); t; t = t->parent()) {
      if (T* found = t->sceneObject().GetComponent<T>()) return found;
    }
    return nullptr;
  }
  static bool IsBelow(const pv::SceneObject& object, const pv::SceneObject& ancestor) {
    for (const pv::SceneObject* o = &object; o; o = o->parent()) {
      if (o == &ancestor) return true;
    }
    return false;
  }

  void Add(pv::physics::Collider& collider, float margin) {
    pv::Transform& t = collider.transform();
    pv::Vec3 scale = t.lossyScale();
    Footprint f{&t, collider.center(), {}, false, margin, {}, {}};
    if (auto* box = dynamic_cast<pv::physics::BoxCollider*>(&collider)) {
      f.half = box->size() * 0.5f;
    } else if (auto* sphere = dynamic_cast<pv::physics::SphereCollider*>(&collider)) {
      f.sphere = true;
      f.half = pv::Vec3(sphere->radius() * std::max({scale.x, scale.y, scale.z}));
    } else {
      return;
    }
    // Only what stands at the loader's height (not the floor, nothing overhead).
    pv::Vec3 middle = t.TransformPoint(f.centre3);
    float halfHeight = f.sphere ? f.half.y : f.half.y * scale.y;
    if (middle.y + halfHeight < 0.1f || middle.y - halfHeight > 2.4f) return;
    float reach = glm::length(pv::Vec2(f.half.x * (f.sphere ? 1 : scale.x), f.half.z * (f.sphere ? 1 : scale.z))) + margin;
    f.centre = {middle.x, middle.z};
    f.reach = pv::Vec2(reach);
    footprints_.push_back(f);
  }

  bool Blocked(pv::Vec2 p, float extra) const {
    for (const Footprint& f : footprints_) {
      float margin = f.margin + extra;
      if (std::abs(p.x - f.centre.x) > f.reach.x + extra || std::abs(p.y - f.centre.y) > f.reach.y + extra) continue;
      if (f.sphere) {
        if (glm::length(p - f.centre) < f.half.x + margin) return true;
        continue;
      }
      pv::Vec3 local = f.transform->InverseTransformPoint({p.x, f.transform->position().y, p.y}) - f.centre3;
      pv::Vec3 scale = f.transform->lossyScale();
      if (std::abs(local.x) * scale.x < f.half.x * scale.x + margin && std::abs(local.z) * scale.z < f.half.z * scale.z + margin) return true;
    }
    return false;
  }

 public:
  // The cell at the point is free, and so is the straight line between two points.
  bool Free(pv::Vec2 p) const {
    int cell = Cell(p);
    return cell >= 0 && !blocked_[size_t(cell)];
  }

  bool Clear(pv::Vec2 a, pv::Vec2 b) const {
    int steps = int(glm::length(b - a) / (kCell * 0.5f)) + 1;
    for (int i = 0; i <= steps; ++i) {
      int cell = Cell(a + (b - a) * (float(i) / float(steps)));
      if (cell < 0 || blocked_[size_t(cell)]) return false;
    }
    return true;
  }

 private:
  int Cell(pv::Vec2 p) const {
    int c = int(std::round((p.x - low_.x) / kCell)), r = int(std::round((p.y - low_.y) / kCell));
    return c < 0 || r < 0 || c >= columns_ || r >= rows_ ? -1 : r * columns_ + c;
  }
  pv::Vec2 Centre(int c, int r) const { return low_ + pv::Vec2(float(c), float(r)) * kCell; }

  std::vector<Footprint> footprints_;
  pv::Vec2 low_{1e9f, 1e9f}, high_{-1e9f, -1e9f};
  int columns_ = 0, rows_ = 0;
  std::vector<bool> blocked_, near_;
};

pv::Vec2 XZ(pv::Vec3 v) { return {v.x, v.z}; }

}  // namespace

constexpr float kRouteBombMargin = 2.6f, kLineBombMargin = 1.2f;
constexpr float kPathMargin = 1.0f;  // of the loader's outline on a planned path

std::vector<pv::Vec2> DriverPilot::PlanRoute(pv::Vec2 target) {
  return YardGrid(root(), Loader().sceneObject(), kRouteBombMargin).Route(LoaderXZ(), target);
}

pv::Vec2 DriverPilot::ApproachPoint(pv::Vec2 at, pv::Vec2 facing, float lineEnd) {
  // As far out as a route can reach and a straight run from there is clear, from 12 (or short of
  // the loader, not to send it back) down to 4: the longer the run, the better it settles on the line.
  YardGrid route(root(), Loader().sceneObject(), kRouteBombMargin), line(root(), Loader().sceneObject(), kLineBombMargin);
  float behind = glm::dot(at - LoaderXZ(), facing) - 1;
  for (float distance = std::clamp(behind, 4.f, 12.f); distance >= 4; distance -= 0.5f) {
    pv::Vec2 point = at - facing * distance;
    if (route.Free(point) && line.Clear(point, at - facing * lineEnd)) return point;
  }
  return at - facing * 4.f;
}

std::vector<pv::Vec2> DriverPilot::PlanDrive(pv::Vec2 goal, pv::Vec2 goalFacing) {
  // A search over poses (cell and heading) joined by the moves a loader can make: a unit ahead,
  // straight or on its turning circle either way. It ends on a pose near the goal heading along
  // `goalFacing`, so the loader arrives going the right way.
  constexpr float kStep = 1.0f, kRadius = 3.0f, kTurn = kStep / kRadius;
  constexpr int kHeadings = 24, kMaxExpanded = 60000;
  // The loader's outline (its middle, corners and the fork's tip, x right and z ahead), each point
  // kept clear of every obstacle by a margin for how far the loader strays from its path.
  static const pv::Vec2 kOutline[] = {{0, 0}, {0, 2.6f}, {-0.8f, 1.3f}, {0.8f, 1.3f}, {-0.8f, -1.3f}, {0.8f, -1.3f}, {0, -1.4f}};
  YardGrid yard(root(), Loader().sceneObject(), kPathMargin, kPathMargin);
  auto free = [&](pv::Vec2 at, float heading) {
    pv::Vec2 ahead(std::sin(heading), std::cos(heading)), right(ahead.y, -ahead.x);
    for (pv::Vec2 p : kOutline) {
      if (!yard.Free(at + right * p.x + ahead * p.y)) return false;
    }
    return true;
  };
  struct Node {
    pv::Vec2 at;
    float heading;  // radians, 0 along +z, clockwise seen from above
    float cost;
    int parent;
  };
  auto headingBin = [](float h) {
    float turns = h / (2 * float(M_PI));
    return int(std::floor((turns - std::floor(turns)) * kHeadings + 0.5f)) % kHeadings;
  };
  auto key = [&](pv::Vec2 p, float h) {
    return (std::int64_t(std::lround(p.x * 2)) * 100000 + std::lround(p.y * 2)) * kHeadings + headingBin(h);
  };
  pv::Vec3 f = Loader().transform().forward();
  std::vector<Node> nodes{{LoaderXZ(), std::atan2(f.x, f.z), 0, -1}};
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  std::unordered_map<std::int64_t, float> best;
  open.push({0, 0});
  float goalHeading = std::atan2(goalFacing.x, goalFacing.y);
  int found = -1;
  for (int expanded = 0; !open.empty() && expanded < kMaxExpanded; ++expanded) {
    int at = open.top().second;
    open.pop();
    Node node = nodes[size_t(at)];
    if (glm::length(node.at - goal) < 1.0f && std::cos(node.heading - goalHeading) > 0.85f) {
      found = at;
      break;
    }
    for (int turn = -1; turn <= 1; ++turn) {
      float heading = node.heading + float(turn) * kTurn;
      float middle = node.heading + float(turn) * kTurn * 0.5f;
      pv::Vec2 next = node.at + pv::Vec2(std::sin(middle), std::cos(middle)) * kStep;
      if (!free(next, heading)) continue;
      float cost = node.cost + kStep * (turn ? 1.2f : 1.f);
      std::int64_t k = key(next, heading);
      auto seen = best.find(k);
      if (seen != best.end() && seen->second <= cost) continue;
      best[k] = cost;
      nodes.push_back({next, heading, cost, at});
      // Distance to go, and a turn still to make toward the goal's heading.
      float left = glm::length(goal - next) + (1 - std::cos(heading - goalHeading)) * kRadius;
      open.push({cost + left, int(nodes.size()) - 1});
    }
  }
  std::vector<pv::Vec2> path;
  for (int at = found; at > 0; at = nodes[size_t(at)].parent) path.push_back(nodes[size_t(at)].at);
  std::reverse(path.begin(), path.end());
  return path;
}

bool DriverPilot::FollowPath(const std::vector<pv::Vec2>& path, double seconds, int slowTail, const std::function<bool()>& stop) {
  // Aims at the path a few points ahead of the point of it nearest the loader, which only moves on.
  constexpr int kLookAhead = 3;  // path points, a unit apart
  if (path.empty()) return false;
  size_t nearest = 0;
  auto advance = [&, this] {
    for (size_t i = nearest; i < path.size() && i < nearest + 6; ++i) {
      if (glm::length(path[i] - LoaderXZ()) < glm::length(path[nearest] - LoaderXZ())) nearest = i;
    }
  };
  return Steer(
      [&, this] {
        advance();
        return path[std::min(path.size() - 1, nearest + kLookAhead)];
      },
      [&, this] {
        advance();
        return nearest + 1 >= path.size() && glm::length(path.back() - LoaderXZ()) < 1.5f;
      },
      [&] { return nearest + size_t(slowTail) >= path.size() ? 0.5f : 0.9f; }, seconds, stop);
}

bool DriverPilot::DriveRoute(pv::Vec2 target, pv::Vec2 facing, double seconds) {
  std::vector<pv::Vec2> path = PlanDrive(target, facing);
  if (!path.empty()) return FollowPath(path, seconds, 0, {});
  // No way to arrive lined up: way points round the obstacles, arriving as it may.
  double end = attachedEngine().time().time + seconds;
  std::vector<pv::Vec2> route = PlanRoute(target);
  if (route.empty()) return false;
  for (size_t i = 0; i < route.size(); ++i) {
    bool last = i + 1 == route.size();
    if (!DriveTo(route[i], last ? 2.0f : 1.5f, end - attachedEngine().time().time, 0.9f) && last) return false;
    if (timeUp() || Game().Result()) return false;
  }
  return true;
}

bool DriverPilot::DeliverTo(pv::Vec2 at, pv::Vec2 facing, float lineStart, float lineEnd, const std::function<bool()>& done) {
  // A path that arrives lined up with the zone, then the straight run into it, followed as one.
  pv::Vec2 approach = ApproachPoint(at, facing, lineStart);
  std::vector<pv::Vec2> path = PlanDrive(approach, facing);
  if (path.empty()) {
    if (!DriveRoute(approach, facing)) return false;
  }
  pv::Vec2 end = at - facing * lineEnd;
  int line = int(glm::length(end - approach));
  for (int i = 1; i <= line; ++i) path.push_back(approach + (end - approach) * (float(i) / float(line)));
  FollowPath(path, 40, line, done);
  return done();
}

void DriverPilot::PlayGame() {
  auto& pallet = *root().GetComponentInChildren<LoadingZone>(true);
  auto& truck = *root().GetComponentInChildren<UnloadingZone>(true);
  React();
  // A pallet is taken straight on along its zone's facing, up to two units short of it (where the
  // fork, ahead of the loader's middle, reaches the cargo).
  if (!DeliverTo(XZ(pallet.transform().position()), XZ(pallet.transform().forward()), 2, 1.5f, [this] { return CargoOnFork(); })) return;
  if (!Notice([this] { return CargoOnFork(); })) return;
  Moment("cargo_on_fork");
  TapFork();  // up, over the truck's bed
  // Into the truck's back the same way, until its trigger takes the cargo (the joystick goes off).
  DeliverTo(XZ(truck.transform().position()), XZ(truck.transform().forward()), 1.5f, -1, [this] { return !Joystick().interactable(); });
  Moment("at_truck");
}

bool DriverPilot::PickUpCargo() {
  DriveTo({0, -8}, 0.4f, 10, 0.5f);
  return CargoOnFork();
}

bool DriverPilot::CarryCargoToTruck() {
  DriveTo({2.5f, 2}, 1.0f);
  // Into the truck until its trigger takes the cargo (the joystick goes off then).
  DriveTo({3, 11.5f}, 0.3f, 15, 0.4f, [this] { return !Joystick().interactable(); });
  return RunUntil([this] { return !CargoOnFork(); }, 1);
}

}  // namespace palvex::autoplay
