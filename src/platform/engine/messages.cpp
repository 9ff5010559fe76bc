/*
 * Delivers a named message to the first active object with the given name, searching the
 * persistent scene before the loaded ones and each tree parent first. The search ends at that
 * object even if none of its components takes the message.
 */
#include "platform/engine/messages.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace pv {

namespace {

SceneObject* FindActive(SceneObject& object, std::string_view name) {
  // An inactive object ends the search of its whole subtree.
  if (!object.activeInHierarchy()) return nullptr;
  if (object.name() == name) return &object;
  for (Transform* child : object.transform().children()) {
    if (SceneObject* found = FindActive(child->sceneObject(), name)) return found;
  }
  return nullptr;
}

}  // namespace

bool SendMessage(Engine& engine, std::string_view objectName, std::string_view method, const std::string& argument) {
  std::vector<Scene*> scenes{&engine.scenes().persistentScene()};
  for (Scene* scene : engine.scenes().loadedScenes()) scenes.push_back(scene);
  SceneObject* target = nullptr;
  for (Scene* scene : scenes) {
    for (SceneObject* root : scene->GetRootObjects()) {
      if ((target = FindActive(*root, objectName))) break;
    }
    if (target) break;
  }
  bool taken = false;
  if (target) {
    for (MessageReceiver* receiver : target->GetComponents<MessageReceiver>()) {
      auto* component = dynamic_cast<Component*>(receiver);
      // The call stands left of the ||, so every enabled receiver gets the message even after one
      // has taken it.
      if (component && component->isActiveAndEnabled()) taken = receiver->ReceiveMessage(method, argument) || taken;
    }
  }
  if (!taken) {
    log::Warning("SendMessage(): no active object '" + std::string(objectName) + "' takes the method '" +
                 std::string(method) + "'");
  }
  return taken;
}

}  // namespace pv
