// A content source for container tests: templates are functions that fill a root object, resources
// are objects handed in by the test.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/di/content_source.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace pv::di::testing {

class FakeContent : public ContentSource {
 public:
  std::map<std::string, std::function<void(SceneObject& root)>, std::less<>> templates;

  template <typename T>
  std::shared_ptr<T> AddResource(std::string path) {
    auto resource = std::make_shared<T>();
    resources_.insert_or_assign(std::move(path), Resource{resource, typeid(T)});
    return resource;
  }

  std::shared_ptr<void> LoadResource(std::string_view path, std::type_index type) override {
    auto it = resources_.find(path);
    if (it == resources_.end() || it->second.type != type) throw std::runtime_error("no resource " + std::string(path));
    return it->second.object;
  }
  std::string TemplateResource(std::string_view path) override { return "resources/" + std::string(path); }
  SceneObject& Instantiate(std::string_view path, Scene& scene, Transform* parent,
                           const std::function<void(SceneObject&)>& beforeActivation) override {
    auto it = templates.find(path);
    if (it == templates.end()) throw std::runtime_error("no template " + std::string(path));
    SceneObject& root = scene.CreateObject(std::string(path), parent);
    root.SetActive(false);  // nothing wakes before the fields are set and the container injected
    it->second(root);
    beforeActivation(root);
    root.SetActive(true);
    return root;
  }

 private:
  struct Resource {
    std::shared_ptr<void> object;
    std::type_index type;
  };
  std::map<std::string, Resource, std::less<>> resources_;
};

}  // namespace pv::di::testing
