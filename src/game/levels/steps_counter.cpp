/*
 * Builds a row of marks under a container and lights them by number. InitContainer removes the
 * previous row, GenerateView fills checkers_ and bars_ in the order of creation, and DrawScore
 * then finds a dot by its place in checkers_. The row must therefore be built before a score is
 * drawn.
 */
#include "game/levels/steps_counter.h"

#include <stdexcept>
#include <string>

#include "platform/assets/content.h"
#include "platform/assets/registry.h"
#include "platform/engine/engine.h"

namespace palvex {

PV_REGISTER_COMPONENT(CircleChecker, "CircleChecker");
PV_REGISTER_COMPONENT(StepsCounter, "StepsCounter");

// The old children are destroyed before new ones are made in the same call, so the two rows never
// share the container.
void StepsCounter::InitContainer(int count) {
  if (container && container->transform().childCount() > 0) ClearContainer();
  GenerateView(count);
  SetCheckersDefault(false);
}

void StepsCounter::GenerateView(int count) {
  for (int i = 0; i < count; ++i) {
    pv::SceneObject& dot = InstantiateUnderContainer(*checkerTemplate);
    auto* checker = dot.GetComponent<CircleChecker>();
    if (!checker) throw std::logic_error("StepsCounter::GenerateView(): the checker template has no CircleChecker");
    checkers_.push_back(pv::HandleOf(*checker));
    // The last dot gets no bar after it: a count of 3 gives dot, bar, dot, bar, dot. A count of 0
    // or less builds nothing.
    if (i < count - 1) bars_.push_back(InstantiateUnderContainer(*barTemplate).handle());
  }
}

pv::SceneObject& StepsCounter::InstantiateUnderContainer(const pv::assets::Template& source) {
  if (!container) throw std::logic_error("StepsCounter: the field 'container' is not set");
  pv::assets::InstantiateOptions options;
  options.parent = &container->transform();
  return engine().GetSubsystem<pv::assets::Content>().Instantiate(source, options);
}

void StepsCounter::ClearContainer() {
  checkers_.clear();
  bars_.clear();
  if (!container) return;
  // Copied first: destroying a child takes it out of the list.
  std::vector<pv::Transform*> children = container->transform().children();
  for (pv::Transform* child : children) engine().DestroyImmediate(child->sceneObject());
}

void StepsCounter::SetCheckersDefault(bool checked) {
  for (auto& checker : checkers_) {
    if (checker) checker->SetChecked(checked);
  }
}

void StepsCounter::DrawScore(int currentValue) {
  // Checked before the subtraction below, since 0 would turn into a huge index once cast to
  // size_t.
  if (currentValue < 1 || currentValue > int(checkers_.size())) {
    throw std::out_of_range("StepsCounter::DrawScore(): " + std::to_string(currentValue) + " is not between 1 and " +
                            std::to_string(checkers_.size()));
  }
  if (CircleChecker* checker = checkers_[size_t(currentValue - 1)].get()) checker->SetChecked(true);
}

void StepsCounter::DisableScore() {
  if (container) container->SetActive(false);
}

}  // namespace palvex
