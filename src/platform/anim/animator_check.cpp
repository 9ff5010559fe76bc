// The content validator's check of animators: every clip path of an animator in a template must
// name an object below the animator's object once the template is built. Each missing path is one
// problem, at the "path" field of the first track that names it.
#include <functional>
#include <string>

#include "platform/anim/animator.h"
#include "platform/assets/validator.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace pv::anim {
namespace {

void CheckAnimators(const assets::Template& source, SceneObject& root, assets::CheckContext& context) {
  std::function<void(SceneObject&)> visit = [&](SceneObject& object) {
    for (const auto& component : object.components()) {
      auto* animator = dynamic_cast<const Animator*>(component.get());
      if (!animator || !animator->stateMachine()) continue;
      for (const MissingPath& missing : FindMissingPaths(*animator->stateMachine(), object)) {
        context.Report(source.assetPath(),
                       assets::CheckContext::PathOf(root, *animator) + "/fields/clips/" + std::to_string(missing.clip) +
                           "/tracks/" + std::to_string(missing.track) + "/path",
                       "clip '" + animator->stateMachine()->clips()[missing.clip].name() + "' animates '" +
                           missing.path + "', which names no object below '" + object.name() + "'");
      }
    }
    for (Transform* child : object.transform().children()) visit(child->sceneObject());
  };
  visit(root);
}

}  // namespace

// A path that names no object leaves its track idle: an authoring mistake, not a fault at run time.
PV_REGISTER_TEMPLATE_CHECK(assets::CheckDepth::Thorough, CheckAnimators);

}  // namespace pv::anim
