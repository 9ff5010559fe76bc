/*
 * Reads typed values out of one JSON object and records problems in the shared context instead of
 * throwing, so one pass can report several. The reader keeps the current path for messages and the
 * values already taken; RejectUnknown compares those with the object's keys, so it must run after
 * all fields were visited. Asset fields load through Content, which may start further readers,
 * while object references are queued until the tree exists.
 */
#include "platform/assets/fields.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "platform/assets/content.h"

namespace pv::assets {

std::string TypeName(std::type_index type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  // The demangler allocates its result with malloc; the name was copied above, and freeing null
  // does nothing.
  std::free(demangled);
  // Cuts up to the last scope, so "pv::assets::Template" becomes "Template".
  if (auto colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
  return name;
}

FieldReader::FieldReader(ReadContext& context, const Json* object, std::string path)
    : context_(context), object_(object), path_(std::move(path)) {}

// Null covers both a missing field and a reader without an object, which is why callers then leave
// the value as it was.
const Json* FieldReader::Take(std::string_view name) {
  if (!object_ || !object_->is_object()) return nullptr;
  auto it = object_->find(name);
  if (it == object_->end()) return nullptr;
  taken_.push_back(&*it);
  return &*it;
}

void FieldReader::RejectUnknown() {
  // Equal counts mean that nothing is left over, which holds as long as no field is taken twice.
  if (!object_ || !object_->is_object() || taken_.size() == object_->size()) return;
  for (auto& [key, value] : object_->items()) {
    // Values are matched by address, not by key, so the JSON must not change between Take and this
    // check.
    if (std::find(taken_.begin(), taken_.end(), &value) != taken_.end()) continue;
    std::string at = path_;
    AppendPointer(at, key);
    context_.problems->push_back({context_.file, at, "unknown field '" + key + "'"});
  }
}

void FieldReader::Fail(std::string message) { context_.problems->push_back({context_.file, path_, std::move(message)}); }

void FieldReader::Expected(std::string_view what, const Json& found) {
  std::string text = "expected " + std::string(what) + ", found " + std::string(DescribeType(found));
  if (found.is_string() || found.is_number() || found.is_boolean()) text += " " + found.dump();
  Fail(std::move(text));
}

// Returns the old length for the caller to cut the path back to: entering "speed" from "/fields"
// returns 7, and resizing to 7 restores "/fields".
size_t FieldReader::Enter(std::string_view name) {
  size_t size = path_.size();
  AppendPointer(path_, name);
  return size;
}

size_t FieldReader::Enter(size_t index) {
  size_t size = path_.size();
  AppendPointer(path_, index);
  return size;
}

bool FieldReader::ReadFloats(const Json& json, float* out, size_t count, std::string_view what) {
  bool ok = json.is_array() && json.size() == count;
  // All items are checked before the first is written, so a bad array leaves the output untouched.
  for (size_t i = 0; ok && i < count; ++i) ok = json[i].is_number();
  if (!ok) {
    Expected("an array of " + std::to_string(count) + " " + std::string(what), json);
    return false;
  }
  for (size_t i = 0; i < count; ++i) out[i] = json[i].get<float>();
  return true;
}

bool FieldReader::ReadInteger(const Json& json, long long& out, long long min, long long max) {
  // Must come before the signed read: 18446744073709551615 would turn into -1 there and pass for
  // an int field.
  if (json.is_number_unsigned() && json.get<unsigned long long>() > static_cast<unsigned long long>(max)) {
    Expected("an integer from " + std::to_string(min) + " to " + std::to_string(max), json);
    return false;
  }
  // A number written with a fraction is refused even when it is whole, such as 3.0.
  if (!json.is_number_integer()) {
    Expected("an integer", json);
    return false;
  }
  long long v = json.get<long long>();
  if (v < min || v > max) {
    Expected("an integer from " + std::to_string(min) + " to " + std::to_string(max), json);
    return false;
  }
  out = v;
  return true;
}

void FieldReader::ReadColor(const Json& json, Color& value) {
  static constexpr std::string_view kExpected = "a colour [r, g, b] or [r, g, b, a] in 0..1, or \"#RRGGBB\" / \"#RRGGBBAA\"";
  if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
    // Alpha starts at 1, so an array of three channels is opaque.
    float channels[4] = {1, 1, 1, 1};
    bool ok = true;
    for (size_t i = 0; i < json.size(); ++i) {
      ok = ok && json[i].is_number();
      if (ok) channels[i] = json[i].get<float>();
    }
    if (ok) {
      value = {channels[0], channels[1], channels[2], channels[3]};
      return;
    }
  } else if (json.is_string()) {
    const std::string& text = json.get_ref<const std::string&>();
    if (text.size() == 7 || text.size() == 9) {
      if (text[0] == '#' && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
        // Channel i covers two digits after the '#': in "#FF8000" channel 1 is "80", so 128 / 255,
        // about 0.502. The digit check above keeps stoul from throwing.
        auto channel = [&](size_t i) { return float(std::stoul(text.substr(1 + 2 * i, 2), nullptr, 16)) / 255.f; };
        value = {channel(0), channel(1), channel(2), text.size() == 9 ? channel(3) : 1.f};
        return;
      }
    }
  }
  Expected(kExpected, json);
}

// Success also guarantees that the context has a Content, which the callers use without checking.
// Names of resolved objects pass through here too.
bool FieldReader::AssetPath(const Json& json, std::string_view what, std::string& path) {
  if (!json.is_string() || json.get_ref<const std::string&>().empty()) {
    Expected(what, json);
    return false;
  }
  if (!context_.content) {
    Fail("asset references cannot be resolved here");
    return false;
  }
  path = json.get<std::string>();
  return true;
}

std::shared_ptr<const Template> FieldReader::LoadTemplate(const Json& json) {
  std::string path;
  if (!AssetPath(json, "the asset path of a template", path)) return nullptr;
  try {
    return context_.content->LoadTemplate(path);
  } catch (const ContentError& e) {
    // The first problem marks the field that holds the reference, and those appended after it tell
    // what is wrong in the file it names.
    Fail("cannot load the template '" + path + "'");
    context_.problems->insert(context_.problems->end(), e.problems().begin(), e.problems().end());
    return nullptr;
  }
}

// Only checks that the file exists and does not parse it. The value is cleared first, so null or a
// failure leaves an empty reference.
void FieldReader::ReadTemplateRef(const Json& json, TemplateRef& value) {
  value = {};
  std::string path;
  if (json.is_null() || !AssetPath(json, "the asset path of a template", path)) return;
  try {
    value = TemplateRef(*context_.content, context_.content->ExistingFile(path));
  } catch (const ContentError& e) {
    Fail("cannot find the template '" + path + "': " + e.problems().front().message);
  }
}

std::shared_ptr<SettingsAsset> FieldReader::LoadSettings(const Json& json) {
  std::string path;
  if (!AssetPath(json, "the asset path of a settings asset", path)) return nullptr;
  try {
    return context_.content->LoadSettings(path);
  } catch (const ContentError& e) {
    Fail("cannot load the settings asset '" + path + "'");
    context_.problems->insert(context_.problems->end(), e.problems().begin(), e.problems().end());
    return nullptr;
  }
}

std::shared_ptr<void> FieldReader::ResolveNamed(const Json& json, std::type_index type) {
  std::string name;
  if (!AssetPath(json, "a name", name)) return nullptr;
  std::string error;
  std::shared_ptr<void> found = context_.content->ResolveNamed(type, name, error);
  if (!found) Fail(error);
  return found;
}

void FieldReader::Defer(const Json& json, std::function<bool(SceneObject&)> assign, std::string expected) {
  // A lone "@" names no object, hence the minimum of two characters.
  if (!json.is_string() || json.get_ref<const std::string&>().size() < 2 || json.get_ref<const std::string&>()[0] != '@') {
    return Expected("a reference to an object of this file, like \"@Root/Child\"", json);
  }
  if (!context_.references) return Fail("object references (\"@...\") need a template or a scene around them");
  // The path is copied because the reader goes on changing its own. For handle fields the assign
  // function holds the field's address, so the field must stay in place until the references are
  // resolved.
  context_.references->push_back({path_, json.get<std::string>().substr(1), std::move(assign), std::move(expected)});
}

}  // namespace pv::assets
