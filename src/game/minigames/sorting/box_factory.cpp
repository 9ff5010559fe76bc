/*
 * Builds a box in two parts and joins them: the template is looked up first, then the container
 * makes the controller and the scene object, and AddView ties the object's view and the number to
 * the controller.
 */
#include "game/minigames/sorting/box_factory.h"

#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace palvex {

BoxFactory::BoxFactory(pv::di::DiContainer& container, const BoxContainer& boxContainer)
    : container_(container), boxContainer_(boxContainer) {}

void BoxFactory::SetParent(pv::Transform& parent) { parent_ = parent.sceneObject().handle(); }

std::unique_ptr<BoxController> BoxFactory::Create(BoxType type) {
  // Counted before the lookup, so a failed call uses up a number: if the first call fails, the
  // next box is 2.
  ++counter_;
  const pv::assets::Template* box = boxContainer_.Get(type);
  if (!box) {
    pv::log::Error("BoxFactory::Create(): no box template for colour " + std::to_string(int(type)));
    return nullptr;
  }
  auto controller = container_.Instantiate<BoxController>();
  pv::SceneObject& object = container_.InstantiateTemplate(box->assetPath(), parent_ ? &parent_->transform() : nullptr);
  BoxView* view = object.GetComponent<BoxView>();
  if (!view) {
    pv::log::Error("BoxFactory::Create(): the box template '" + box->assetPath() + "' has no BoxView");
    return nullptr;
  }
  controller->AddView(*view, counter_);
  return controller;
}

}  // namespace palvex
