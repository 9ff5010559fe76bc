/*
 * Toggles the content object around two animator states: it is activated before "Appear" starts,
 * and deactivated only once the wait for "Disappear" is over.
 */
#include "common_modules/quests/base_window.h"

#include <stdexcept>

#include "shared/engine_extensions.h"
#include "platform/engine/scene_object.h"

namespace palvex {

namespace {
pv::anim::Animator& Required(const pv::Handle<pv::anim::Animator>& animator) {
  if (!animator) throw std::runtime_error("BaseWindow: the field 'Animator' is not set");
  return *animator;
}
}  // namespace

pv::Task<void> BaseWindow::ShowAwaitable() {
  if (Root) Root->SetActive(true);
  co_await EngineExtensions::PlayAwaitable(Required(Animator), "Appear");
}

pv::Task<void> BaseWindow::HideAwaitable() {
  // The window may be destroyed while the animation plays, so members are read after the await
  // only if this handle still holds.
  pv::Handle<BaseWindow> self = pv::HandleOf(*this);
  co_await EngineExtensions::PlayAwaitable(Required(Animator), "Disappear");
  if (self && Root) Root->SetActive(false);
}

}  // namespace palvex
