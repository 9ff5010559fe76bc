// Registries of the types content files name: components and settings assets. A type registers
// once, in its own .cpp file, with the name content uses:
//
//   PV_REGISTER_COMPONENT(Forklift, "Forklift");        // fields from Forklift::VisitFields
//   PV_REGISTER_SETTINGS(LevelReward, "LevelReward");
//
// or with a visitor function when the fields are listed outside the class:
//
//   PV_REGISTER_COMPONENT_WITH(Label, "Label", [](Label& l, pv::assets::FieldReader& f) { f("text", l.text); });
//
// Registration runs while the program starts (static initialisation), so every module adds its own
// types without touching this file. Depends on fields.h.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/engine/component.h"

namespace pv::assets {

template <typename Base>
class TypeRegistry {
 public:
  struct Entry {
    std::string name;
    std::function<std::unique_ptr<Base>()> create;
    std::function<void(Base&, FieldReader&)> visit;
  };

  // The registry every module registers into.
  static TypeRegistry& Global() {
    static TypeRegistry registry;
    return registry;
  }

  template <typename T, typename Visit>
  bool Register(std::string name, Visit visit) {
    static_assert(std::is_base_of_v<Base, T>);
    if (entries_.count(name)) throw std::logic_error("TypeRegistry::Register(): '" + name + "' is registered twice");
    entries_[name] = Entry{name, [] { return std::make_unique<T>(); },
                           [visit](Base& object, FieldReader& reader) { visit(static_cast<T&>(object), reader); }};
    return true;
  }
  template <typename T>
  bool Register(std::string name) {
    if constexpr (Record<T>) {
      return Register<T>(std::move(name), [](T& object, FieldReader& reader) { object.VisitFields(reader); });
    } else {
      return Register<T>(std::move(name), [](T&, FieldReader&) {});  // a type without editor-set fields
    }
  }
  const Entry* Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

using ComponentTypes = TypeRegistry<Component>;
using SettingsTypes = TypeRegistry<SettingsAsset>;

}  // namespace pv::assets

#define PV_ASSETS_CONCAT2(a, b) a##b
#define PV_ASSETS_CONCAT(a, b) PV_ASSETS_CONCAT2(a, b)
#define PV_ASSETS_REGISTER(Registry, Type, Name, ...)                                                    \
  [[maybe_unused]] static const bool PV_ASSETS_CONCAT(pvAssetsRegistered_, __COUNTER__) =                \
      ::pv::assets::Registry::Global().Register<Type>(Name __VA_OPT__(, ) __VA_ARGS__)

#define PV_REGISTER_COMPONENT(Type, Name) PV_ASSETS_REGISTER(ComponentTypes, Type, Name)
#define PV_REGISTER_COMPONENT_WITH(Type, Name, ...) PV_ASSETS_REGISTER(ComponentTypes, Type, Name, __VA_ARGS__)
#define PV_REGISTER_SETTINGS(Type, Name) PV_ASSETS_REGISTER(SettingsTypes, Type, Name)
#define PV_REGISTER_SETTINGS_WITH(Type, Name, ...) PV_ASSETS_REGISTER(SettingsTypes, Type, Name, __VA_ARGS__)
