/*
 * Prepares engine, content, scene and physics in the constructor, and leaves the scope to a
 * separate Build() so that a test can place objects in the scene first.
 */
#include "common/content_folder.h"
#include "input_stage.h"

#include "common_modules/input_movement/input_movement_installers.h"
#include "platform/assets/container_content.h"
#include "platform/physics/physics_world.h"

namespace palvex::testing {

InputStage::InputStage()
    : content(t->AddSubsystem(std::make_unique<pv::assets::Content>(t.engine(), pv::testing::ContentFolder()))),
      scene(t->scenes().CreateScene("Stage")) {
  t->AddSubsystem<pv::di::ContentSource>(std::make_unique<pv::assets::ContainerContent>(content));
  pv::physics::Attach(t.engine());
}

void InputStage::Build() {
  pv::SceneObject& context = scene.CreateObject("SceneContext");
  // The array only points at the installers; the context object's components must outlive the
  // Build() call.
  pv::di::Installer* installers[] = {&context.AddComponent<PlayerInputInstaller>(),
                                     &context.AddComponent<PlayerMovementInstaller>()};
  // The scope is given the scene before the installers run.
  scope.SetHierarchy(scene);
  scope.Build(installers);
}

}  // namespace palvex::testing
