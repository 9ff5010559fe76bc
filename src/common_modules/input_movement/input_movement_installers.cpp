/*
 * Declares what a scope's container can build for input and movement, and registers the installers
 * by name as components. The two input installers are alternatives: both bind PlayerInputSettings
 * and an IPlayerInput, so a scope takes one of them.
 */
#include "common_modules/input_movement/input_movement_installers.h"

#include "common_modules/input_movement/editor_player_input.h"
#include "common_modules/input_movement/movement_models_factory.h"
#include "common_modules/input_movement/touch_push_player_input.h"
#include "platform/assets/registry.h"
#include "platform/di/binder.h"

namespace palvex {

void PlayerInputInstaller::InstallBindings(pv::di::DiContainer& container) {
  container.Bind<PlayerInputSettings>().FromResource("PlayerInputSettings").AsSingle();
  container.Bind<TouchPushPlayerInput>().ToInterfacesAndSelf().AsSingle();
}

void EditorPlayerInputInstaller::InstallBindings(pv::di::DiContainer& container) {
  container.Bind<PlayerInputSettings>().FromResource("PlayerInputSettings").AsSingle();
  // Consumers ask for IPlayerInput, so movement models work unchanged with the mouse.
  container.Bind<EditorPlayerInput>().ToInterfacesAndSelf().AsSingle();
}

void PlayerMovementInstaller::InstallBindings(pv::di::DiContainer& container) {
  container.Bind<MovementSettings>().FromResource("MovementSettings").AsSingle();
  // Bound as itself only; PlayerMovementExample::Construct asks for this concrete class.
  container.Bind<MovementModelsFactory>().AsSingle();
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::PlayerInputInstaller, "PlayerInputInstaller");
PV_REGISTER_COMPONENT(palvex::EditorPlayerInputInstaller, "EditorPlayerInputInstaller");
PV_REGISTER_COMPONENT(palvex::PlayerMovementInstaller, "PlayerMovementInstaller");
