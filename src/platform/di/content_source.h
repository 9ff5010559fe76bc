// What the container needs from content loading: settings resources by path and template
// instances. The content module implements it and parks it in the engine as the subsystem
// `di::ContentSource`, where the container finds it; tests park a small fake.
// Depends on the engine's Subsystem only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/engine/engine.h"

namespace pv {
class Scene;
class SceneObject;
class Transform;
}  // namespace pv

namespace pv::di {

class ContentSource : public Subsystem {
 public:
  // The resource at resource path `path` ("Common/GameRemoteSO"), shared with the content cache.
  // It points at the whole object, whose type must be exactly `type`; throws otherwise or when
  // there is no such resource.
  virtual std::shared_ptr<void> LoadResource(std::string_view path, std::type_index type) = 0;
  // The asset path of the template resource at resource path `path`.
  virtual std::string TemplateResource(std::string_view path) = 0;
  // A new instance of the object template at asset path `templatePath`, under `parent` or, when
  // it is nullptr, a root of `scene`. `beforeActivation` runs once every object, field and
  // reference exists and before anything is awoken; then the instance is activated as its file
  // says. Throws when there is no such template.
  virtual SceneObject& Instantiate(std::string_view templatePath, Scene& scene, Transform* parent,
                                   const std::function<void(SceneObject& root)>& beforeActivation) = 0;
};

}  // namespace pv::di
