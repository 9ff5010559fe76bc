// Installers fill a scope with bindings. A plain Installer is any object; an InstallerComponent sits
// on a scene object of a scene (installing into the scene's scope) or on the root of an object
// template (installing into the scope of each instance). A settings-asset installer is a settings
// asset that is also an Installer: its fields are other settings assets set in the editor, which
// it binds as instances with BindSettings.
// Depends on the engine's Component and on the container.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/di/container.h"
#include "platform/di/type_name.h"
#include "platform/engine/component.h"

namespace pv::di {

class Installer {
 public:
  virtual ~Installer() = default;
  virtual void InstallBindings(DiContainer& container) = 0;
};

class InstallerComponent : public Component, public Installer {};

// Binds `settings` to itself as an instance, kept alive by the binding; a field left unset in the
// editor is an error naming the installer and the field.
template <typename T>
void BindSettings(DiContainer& container, std::shared_ptr<T> settings, const Installer& installer,
                  std::string_view field) {
  if (!settings) {
    throw std::runtime_error(TypeName(typeid(installer)) + "::InstallBindings(): the settings field '" +
                             std::string(field) + "' (" + TypeName<T>() + ") is not set");
  }
  container.Bind<T>().FromInstance(std::move(settings));
}

}  // namespace pv::di
