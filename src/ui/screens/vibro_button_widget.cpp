/*
 * Keeps no state of its own about vibration: the icon is drawn from the haptic broker's switch,
 * and a press changes that switch and redraws.
 */
#include "ui/screens/vibro_button_widget.h"

#include "game/levels/haptic_broker.h"
#include "platform/assets/registry.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace palvex {

PV_REGISTER_COMPONENT(VibroButtonWidget, "VibroButtonWidget");

void VibroButtonWidget::Awake() {
  image = sceneObject().GetComponent<pv::canvas::Image>();
  button = sceneObject().GetComponent<pv::canvas::Button>();
  if (!image || !button) {
    // Without both components the widget stays inert: no click subscription and no icon change.
    pv::log::Error("VibroButtonWidget::Awake(): '" + sceneObject().name() + "' needs a Button and an Image");
    return;
  }
  click_ = button->clicked.Subscribe([this] { OnVibroButtonClick(); });
  UpdateVibroSprite();
}

void VibroButtonWidget::OnDestroy() {
  if (button) button->clicked.Unsubscribe(click_);
}

void VibroButtonWidget::UpdateVibroSprite() {
  // Drawn only at Awake and after a press, so code that flips the switch elsewhere must call this
  // itself.
  if (image) image->sprite = HapticBroker::VibrationDisabled() ? iconDisable : iconEnable;
}

void VibroButtonWidget::OnVibroButtonClick() {
  // The flip comes first because both calls below depend on the new state.
  HapticBroker::SetVibrationDisabled(!HapticBroker::VibrationDisabled());
  UpdateVibroSprite();
  HapticBroker::Vibrate(pv::sdk::HapticType::LightImpact);
}

}  // namespace palvex
