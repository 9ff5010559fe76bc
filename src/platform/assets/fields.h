// The visitor over editor-set fields. A component, settings asset or nested record lists its
// fields once, by their code names:
//
//   void VisitFields(pv::assets::FieldReader& f) { f("speed", speed)("fork", fork)("reward", reward); }
//
// and loading, validation and every error message come from that one list (VisitFields is public;
// the fields themselves may be private). Field types:
// bool, integers, float, double, std::string, enums with EnumNames, Vec2/3/4, Quat (Euler degrees),
// pv::Color ([r, g, b, a] or "#RRGGBB[AA]"), std::vector of any of these, nested records (types with
// VisitFields), Handle<SceneObject> or Handle<SomeComponent> ("@Root/Child", an object of the same
// template or scene), std::shared_ptr<const Template>, TemplateRef (loaded on first use) and
// std::shared_ptr<SomeSettings> (asset paths),
// and std::shared_ptr<T> of any type with a Resolver<T> in Content (sprites, materials, fonts by name).
// A field missing from the file keeps its value from code; a key that is no field is an error.
// Depends on the engine core, nlohmann-json and Content (for asset references).
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/assets/content_error.h"
#include "platform/assets/enum_names.h"
#include "platform/assets/json_file.h"
#include "platform/assets/settings_asset.h"
#include "platform/assets/template_ref.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"

namespace pv::assets {

class Content;
class Template;
class FieldReader;


template <typename T>
concept Record = requires(T& value, FieldReader& reader) { value.VisitFields(reader); };
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values; };

// The readable name of a type, without namespaces ("Forklift"), for messages.
std::string TypeName(std::type_index type);

// A reference to an object by path, kept until the whole tree exists.
struct DeferredReference {
  std::string jsonPath;
  std::string target;                          // "Root/Child", without the '@'
  std::function<bool(SceneObject&)> assign;    // false when the object lacks the wanted component
  std::string expected;                        // what the field wants, for messages
};

// What reading needs besides the JSON: where problems go, assets to load, references to defer.
struct ReadContext {
  std::string file;  // relative to the assets root
  Problems* problems = nullptr;
  Content* content = nullptr;                         // null: asset references are errors
  std::vector<DeferredReference>* references = nullptr;  // null: object references are errors
};

class FieldReader {
 public:
  // Reads fields out of `object` (a JSON object, or null for "no fields given") at `path`.
  FieldReader(ReadContext& context, const Json* object, std::string path);

  template <typename T>
  FieldReader& operator()(std::string_view name, T& value) {
    if (const Json* json = Take(name)) {
      size_t size = Enter(name);
      Read(*json, value);
      path_.resize(size);
    }
    return *this;
  }

  // The raw value of a field (marked as read), for the few fields that read themselves.
  const Json* Take(std::string_view name);
  // Calls each(item, itemPath) for every item of an array field.
  template <typename Each>
  void ForEach(std::string_view name, Each each) {
    const Json* items = Take(name);
    if (!items) return;
    size_t size = Enter(name);
    if (!items->is_array()) Expected("an array", *items);
    for (size_t i = 0; items->is_array() && i < items->size(); ++i) {
      size_t itemSize = Enter(i);
      each((*items)[i], path_);
      path_.resize(itemSize);
    }
    path_.resize(size);
  }
  // Reports every key that no field took. Call once, after visiting.
  void RejectUnknown();

  // Adds a problem at the current path (inside a field while it is being read).
  void Fail(std::string message);
  void Expected(std::string_view what, const Json& found);
  const std::string& path() const { return path_; }
  ReadContext& context() { return context_; }

 private:
  size_t Enter(std::string_view name);
  size_t Enter(size_t index);

  template <typename T>
  void Read(const Json& json, T& value);
  template <typename T>
  void ReadSharedPtr(const Json& json, std::shared_ptr<T>& value);
  template <typename T>
  void ReadHandle(const Json& json, Handle<T>& value);
  template <typename E>
  void ReadEnum(const Json& json, E& value);

  bool ReadFloats(const Json& json, float* out, size_t count, std::string_view what);
  bool ReadInteger(const Json& json, long long& out, long long min, long long max);
  void ReadColor(const Json& json, Color& value);
  // Asset references; each returns nothing and reports when it fails.
  bool AssetPath(const Json& json, std::string_view what, std::string& path);
  std::shared_ptr<const Template> LoadTemplate(const Json& json);
  void ReadTemplateRef(const Json& json, TemplateRef& value);
  std::shared_ptr<SettingsAsset> LoadSettings(const Json& json);
  std::shared_ptr<void> ResolveNamed(const Json& json, std::type_index type);
  void Defer(const Json& json, std::function<bool(SceneObject&)> assign, std::string expected);

  ReadContext& context_;
  const Json* object_;
  std::string path_;
  std::vector<const Json*> taken_;
};

namespace detail {
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
template <typename T>
struct IsHandle : std::false_type {};
template <typename T>
struct IsHandle<Handle<T>> : std::true_type {};
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <typename T>
inline constexpr bool kUnsupported = false;
}  // namespace detail

template <typename T>
void FieldReader::Read(const Json& json, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    if (json.is_boolean()) {
      value = json.get<bool>();
    } else {
      Expected("a bool", json);
    }
  } else if constexpr (std::is_integral_v<T>) {
    long long v;
    if (ReadInteger(json, v, static_cast<long long>(std::numeric_limits<T>::min()),
                    std::is_unsigned_v<T> && sizeof(T) >= sizeof(long long)
                        ? std::numeric_limits<long long>::max()
                        : static_cast<long long>(std::numeric_limits<T>::max()))) {
      value = static_cast<T>(v);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (json.is_number()) {
      value = json.get<T>();
    } else {
      Expected("a number", json);
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (json.is_string()) {
      value = json.get<std::string>();
    } else {
      Expected("a string", json);
    }
  } else if constexpr (NamedEnum<T>) {
    ReadEnum(json, value);
  } else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>) {
    T v;
    if (ReadFloats(json, &v[0], size_t(T::length()), "numbers")) value = v;
  } else if constexpr (std::is_same_v<T, Quat>) {
    Vec3 degrees;
    if (ReadFloats(json, &degrees[0], 3, "Euler angles in degrees")) value = math::Euler(degrees);
  } else if constexpr (std::is_same_v<T, Color>) {
    ReadColor(json, value);
  } else if constexpr (detail::IsVector<T>::value) {
    if (!json.is_array()) return Expected("an array", json);
    // Sized once before reading: deferred references keep the addresses of the elements.
    value.clear();
    value.resize(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
      size_t size = Enter(i);
      if constexpr (std::is_same_v<T, std::vector<bool>>) {
        bool element = false;  // vector<bool> hands out proxies, not references
        Read(json[i], element);
        value[i] = element;
      } else {
        Read(json[i], value[i]);
      }
      path_.resize(size);
    }
  } else if constexpr (detail::IsHandle<T>::value) {
    ReadHandle(json, value);
  } else if constexpr (detail::IsSharedPtr<T>::value) {
    ReadSharedPtr(json, value);
  } else if constexpr (std::is_same_v<T, TemplateRef>) {
    ReadTemplateRef(json, value);
  } else if constexpr (Record<T>) {
    if (!json.is_object()) return Expected("an object", json);
    FieldReader nested(context_, &json, path_);
    value.VisitFields(nested);
    nested.RejectUnknown();
  } else {
    static_assert(detail::kUnsupported<T>, "this type cannot be an editor-set field");
  }
}

template <typename E>
void FieldReader::ReadEnum(const Json& json, E& value) {
  if (json.is_string()) {
    const std::string& name = json.get_ref<const std::string&>();
    for (const auto& [v, n] : EnumNames<E>::values) {
      if (n == name) {
        value = v;
        return;
      }
    }
  }
  std::string names;
  for (const auto& [v, n] : EnumNames<E>::values) names += (names.empty() ? "\"" : ", \"") + std::string(n) + "\"";
  Expected("one of " + names, json);
}

template <typename T>
void FieldReader::ReadHandle(const Json& json, Handle<T>& value) {
  static_assert(std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                "a reference field is a Handle<SceneObject> or a Handle to a component");
  value.reset();
  if (json.is_null()) return;
  if constexpr (std::is_same_v<T, SceneObject>) {
    Defer(json, [&value](SceneObject& object) {
      value = object.handle();
      return true;
    }, "an object");
  } else {
    Defer(json, [&value](SceneObject& object) {
      T* component = object.GetComponent<T>();
      if (component) value = HandleOf(*component);
      return component != nullptr;
    }, "an object with a " + TypeName(typeid(T)) + " component");
  }
}

template <typename T>
void FieldReader::ReadSharedPtr(const Json& json, std::shared_ptr<T>& value) {
  using Plain = std::remove_const_t<T>;
  value.reset();
  if (json.is_null()) return;
  if constexpr (std::is_same_v<Plain, Template>) {
    value = LoadTemplate(json);
  } else if constexpr (std::is_base_of_v<SettingsAsset, Plain>) {
    std::shared_ptr<SettingsAsset> asset = LoadSettings(json);
    if (!asset) return;
    value = std::dynamic_pointer_cast<Plain>(asset);
    if (!value) {
      const SettingsAsset& actual = *asset;
      Fail("expected a " + TypeName(typeid(Plain)) + " settings asset, '" + asset->assetPath() + "' is a " +
           TypeName(typeid(actual)));
    }
  } else {
    value = std::static_pointer_cast<Plain>(ResolveNamed(json, typeid(Plain)));
  }
}

}  // namespace pv::assets
