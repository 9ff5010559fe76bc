// StepsCounter: a row of dots joined by bars that shows how far a mini-game has come. InitContainer
// rebuilds the row (dot, bar, dot, ..., dot) under `container` from the two templates, all dots
// unmarked; DrawScore marks one dot (1 is the first).
// Editor-set fields: "container", "checkerTemplate" (a template whose root has a CircleChecker) and
// "barTemplate". Depends on the engine core, platform/assets (templates from the engine's Content).
#pragma once

#include <memory>
#include <vector>

#include "game/levels/circle_checker.h"
#include "platform/assets/template.h"

namespace palvex {

class StepsCounter : public pv::Component {
 public:
  pv::Handle<pv::SceneObject> container;
  std::shared_ptr<const pv::assets::Template> checkerTemplate;
  std::shared_ptr<const pv::assets::Template> barTemplate;

  // Clears a row that has children, builds `count` dots and count - 1 bars, unmarks every dot.
  void InitContainer(int count);
  void GenerateView(int count);
  // Destroys every child of the container at once and forgets the dots and bars.
  void ClearContainer();
  void SetCheckersDefault(bool checked);
  // Marks dot `currentValue`, from 1 to the number of dots; throws std::out_of_range otherwise.
  void DrawScore(int currentValue);
  // Hides the row.
  void DisableScore();

  const std::vector<pv::Handle<CircleChecker>>& checkers() const { return checkers_; }
  const std::vector<pv::Handle<pv::SceneObject>>& bars() const { return bars_; }

  void VisitFields(pv::assets::FieldReader& f) {
    f("container", container)("checkerTemplate", checkerTemplate)("barTemplate", barTemplate);
  }

 private:
  pv::SceneObject& InstantiateUnderContainer(const pv::assets::Template& source);

  std::vector<pv::Handle<CircleChecker>> checkers_;
  std::vector<pv::Handle<pv::SceneObject>> bars_;
};

}  // namespace palvex
