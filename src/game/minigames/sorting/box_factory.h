// BoxFactory: makes the sorting game's boxes, one per call: a BoxController and, under the parent
// set with SetParent, an instance of the colour's box template, both through the container so
// both are injected. Boxes are numbered 1, 2, ... in order of creation for the factory's life.
// One per sorting mini-game. Depends on platform/di, BoxContainer and BoxController.
#pragma once

#include <memory>

#include "game/minigames/sorting/box_container.h"
#include "game/minigames/sorting/box_controller.h"
#include "platform/di/container.h"

namespace palvex {

class BoxFactory {
 public:
  using Inject = pv::di::Ctor<pv::di::DiContainer&, const BoxContainer&>;
  BoxFactory(pv::di::DiContainer& container, const BoxContainer& boxContainer);

  void SetParent(pv::Transform& parent);
  // A new box of that colour; nullptr (and an error in the log) when the colour has no template.
  std::unique_ptr<BoxController> Create(BoxType type);

 private:
  pv::di::DiContainer& container_;
  const BoxContainer& boxContainer_;
  int counter_ = 0;
  pv::Handle<pv::SceneObject> parent_;
};

}  // namespace palvex
