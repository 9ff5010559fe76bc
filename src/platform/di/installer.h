// Installers fill a scope with bindings. A plain Installer is any object; an InstallerComponent sits
// on a scene object of a scene (installing into the scene's scope) or on the root of an object
// template (installing into the scope of each instance). A SettingsAssetInstaller holds settings
// assets set in the editor and binds them as instances.
// Depends on the engine's Component and on the container.
#pragma once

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

class SettingsAssetInstaller : public Installer {
 protected:
  // Binds `settings` to itself as an instance; a field left unset in the editor is an error naming it.
  template <typename T>
  void BindSettings(DiContainer& container, T* settings, std::string_view field);
};

template <typename T>
void SettingsAssetInstaller::BindSettings(DiContainer& container, T* settings, std::string_view field) {
  if (!settings) {
    throw std::runtime_error(TypeName(typeid(*this)) + "::InstallBindings(): the settings field '" + std::string(field) +
                             "' (" + TypeName<T>() + ") is not set");
  }
  container.Bind<T>().FromInstance(*settings);
}

}  // namespace pv::di
