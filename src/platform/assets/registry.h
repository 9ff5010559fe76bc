// Registries of the types content files name: components and settings assets. A type registers
// once, in its own .cpp file, with the name content uses:
//
//   PV_REGISTER_COMPONENT(Forklift, "Forklift");        // fields from Forklift::VisitFields
//   PV_REGISTER_SETTINGS(LevelReward, "LevelReward");
//
// or with a visitor function when the fields are listed outside the class:
//
//   void ReadLabel(Label& l, pv::assets::FieldReader& f) { f("text", l.text); }
//   PV_REGISTER_COMPONENT_WITH(Label, "Label", ReadLabel);
//
// Registration runs while the program starts (static initialisation), so every module adds its own
// types without touching this file. Depends on fields.h.
#pragma once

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
  // Plain function pointers: registering only takes their addresses, so starting (and ending) the
  // program runs no code of the registered types.
  struct Entry {
    std::string name;
    std::unique_ptr<Base> (*create)();
    void (*visit)(Base&, FieldReader&);
  };

  // The registry every module registers into.
  static TypeRegistry& Global() {
    static TypeRegistry registry;
    return registry;
  }

  // `Visit` reads the fields: a function (or captureless lambda) taking T& and FieldReader&; by
  // default T::VisitFields, or nothing for a type without editor-set fields.
  template <typename T, auto Visit = nullptr>
  bool Register(std::string name) {
    static_assert(std::is_base_of_v<Base, T>);
    return Add(Entry{std::move(name), &Create<T>, &VisitAs<T, Visit>});
  }
  const Entry* Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
  }

 private:
  template <typename T>
  static std::unique_ptr<Base> Create() {
    return std::make_unique<T>();
  }
  template <typename T, auto Visit>
  static void VisitAs(Base& object, FieldReader& reader) {
    if constexpr (!std::is_same_v<decltype(Visit), std::nullptr_t>) {
      Visit(static_cast<T&>(object), reader);
    } else if constexpr (Record<T>) {
      static_cast<T&>(object).VisitFields(reader);
    }
  }
  bool Add(Entry entry) {
    if (entries_.count(entry.name)) throw std::logic_error("TypeRegistry::Register(): '" + entry.name + "' is registered twice");
    std::string name = entry.name;
    entries_.emplace(std::move(name), std::move(entry));
    return true;
  }

  std::map<std::string, Entry, std::less<>> entries_;
};

using ComponentTypes = TypeRegistry<Component>;
using SettingsTypes = TypeRegistry<SettingsAsset>;

}  // namespace pv::assets

#define PV_ASSETS_CONCAT2(a, b) a##b
#define PV_ASSETS_CONCAT(a, b) PV_ASSETS_CONCAT2(a, b)
#define PV_ASSETS_REGISTER(Registry, Type, Name, ...)                                                    \
  [[maybe_unused]] static const bool PV_ASSETS_CONCAT(pvAssetsRegistered_, __COUNTER__) =                \
      ::pv::assets::Registry::Global().Register<Type __VA_OPT__(, ) __VA_ARGS__>(Name)

#define PV_REGISTER_COMPONENT(Type, Name) PV_ASSETS_REGISTER(ComponentTypes, Type, Name)
#define PV_REGISTER_COMPONENT_WITH(Type, Name, ...) PV_ASSETS_REGISTER(ComponentTypes, Type, Name, __VA_ARGS__)
#define PV_REGISTER_SETTINGS(Type, Name) PV_ASSETS_REGISTER(SettingsTypes, Type, Name)
#define PV_REGISTER_SETTINGS_WITH(Type, Name, ...) PV_ASSETS_REGISTER(SettingsTypes, Type, Name, __VA_ARGS__)
