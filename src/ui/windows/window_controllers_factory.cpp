/*
 * Maps controller types to functions that build them through the container. Registration fills one
 * shared map, and the factory looks a type up there and calls the function it finds.
 */
#include "ui/windows/window_controllers_factory.h"

#include <unordered_map>

#include "platform/assets/fields.h"

namespace palvex {

namespace {
// A local static is built on first use, so registrations that run during static initialisation in
// other source files find the map ready.
std::unordered_map<std::type_index, WindowControllerTypes::Create>& Registered() {
  static std::unordered_map<std::type_index, WindowControllerTypes::Create> types;
  return types;
}
}  // namespace

// Typed window calls register on each use; a repeat keeps the first entry.
void WindowControllerTypes::Add(std::type_index type, Create create) { Registered().try_emplace(type, create); }

WindowControllerTypes::Create WindowControllerTypes::Find(std::type_index type) {
  auto found = Registered().find(type);
  return found == Registered().end() ? nullptr : found->second;
}

std::type_index WindowControllerTypes::FindByName(std::string_view name) {
  for (const auto& [type, create] : Registered()) {
    if (pv::assets::TypeName(type) == name) return type;
  }
  // void cannot be registered, so passing this result on to Create() gives nullptr.
  return typeid(void);
}

std::unique_ptr<IWindowController> WindowControllersFactory::Create(std::type_index windowType) {
  WindowControllerTypes::Create create = WindowControllerTypes::Find(windowType);
  return create ? create(container_) : nullptr;
}

}  // namespace palvex
