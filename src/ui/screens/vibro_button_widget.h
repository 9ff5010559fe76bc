// VibroButtonWidget: the vibration switch on the HUD. Its object carries a button and an image; a
// press turns the haptic broker's switch over, shows `iconDisable` or `iconEnable`, and asks for a
// light impact, which plays only when vibration has just been turned on. The switch is not saved.
// Depends on the canvas and game/levels (HapticBroker).
#pragma once

#include <memory>

#include "platform/assets/fields.h"
#include "platform/canvas/button.h"
#include "platform/canvas/image.h"
#include "platform/canvas/sprite.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace palvex {

class VibroButtonWidget : public pv::Component {
 public:
  std::shared_ptr<const pv::canvas::Sprite> iconEnable;
  std::shared_ptr<const pv::canvas::Sprite> iconDisable;

  void UpdateVibroSprite();

  void VisitFields(pv::assets::FieldReader& f) { f("iconEnable", iconEnable)("iconDisable", iconDisable); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnVibroButtonClick();
  pv::canvas::Image* image = nullptr;    // on this object, so alive as long as this component
  pv::canvas::Button* button = nullptr;
  pv::ConnectionId click_ = 0;
};

}  // namespace palvex
