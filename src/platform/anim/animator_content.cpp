/*
 * Turns the JSON fields of an animator into its speed and a StateMachine. List fields go through
 * ReadList, which hands each object item to a callback; clips nest this way down to tracks, keys
 * and events. Bad content is reported and reading goes on, so one pass can show several problems.
 * Exceptions from Clip and StateMachine become field problems through Problem(). The machine is
 * built last, and only if this animator's fields added no problem.
 */
#include "platform/anim/animator_content.h"

#include <cmath>
#include <stdexcept>

namespace pv::anim {

namespace {

using assets::FieldReader;
using assets::Json;

enum class ParameterType { Float, Int, Bool };

}  // namespace
}  // namespace pv::anim

// Stands between two halves of the unnamed namespace because a template of pv::assets cannot be
// specialized inside pv::anim. It has to come before ReadParameter, which reads this enum.
template <>
struct pv::assets::EnumNames<pv::anim::ParameterType> {
  static constexpr std::pair<pv::anim::ParameterType, std::string_view> values[] = {
      {pv::anim::ParameterType::Float, "Float"}, {pv::anim::ParameterType::Int, "Int"}, {pv::anim::ParameterType::Bool, "Bool"}};
};

namespace pv::anim {

namespace {

// The part of a programming-error message after "Function(): ", which reads as a content problem.
std::string Problem(const std::invalid_argument& error) {
  std::string_view text = error.what();
  // The first match is the function's own marker, so "(): " inside a content name survives.
  // "Clip::AddEvent(): event 'Step'..." becomes "event 'Step'..."; text without the marker is kept
  // whole.
  size_t at = text.find("(): ");
  return std::string(at == std::string_view::npos ? text : text.substr(at + 4));
}

// Calls `read` with a reader for each object of the array field `key`, then reports the keys it left.
template <typename Read>
void ReadList(FieldReader& parent, std::string_view key, Read read) {
  const Json* list = parent.Take(key);
  if (!list) return;
  std::string path = parent.path();
  assets::AppendPointer(path, key);
  if (!list->is_array()) return FieldReader(parent.context(), nullptr, path).Expected("an array", *list);
  for (size_t i = 0; i < list->size(); ++i) {
    std::string itemPath = path;
    assets::AppendPointer(itemPath, i);
    const Json& item = (*list)[i];
    FieldReader reader(parent.context(), &item, itemPath);
    if (!item.is_object()) {
      reader.Expected("an object", item);
      continue;
    }
    read(reader, item);
    reader.RejectUnknown();
  }
}

// Reports each missing key; false when any is missing. Readers read every key they know before
// asking, so that a key they know is never left to be reported as unknown.
bool Require(FieldReader& reader, const Json& item, std::initializer_list<const char*> keys) {
  bool all = true;
  for (const char* key : keys) {
    if (item.contains(key)) continue;
    reader.Fail(std::string("expected a field '") + key + "'");
    all = false;
  }
  return all;
}

// The track's property decides the shape of "value": a bool for Active, four numbers for a
// quaternion, three otherwise. The track's interpolation goes in as the default, so a key without
// its own keeps it.
Key ReadKey(FieldReader& reader, Property property, Interpolation interpolation) {
  Key key;
  key.interpolation = interpolation;
  reader("time", key.time)("interpolation", key.interpolation);
  if (property == Property::Active) {
    bool active = false;
    reader("value", active);
    key.value.x = active ? 1.f : 0.f;
  } else if (property == Property::RotationQuaternion) {
    reader("value", key.value);
  } else {
    Vec3 value{0};
    reader("value", value);
    key.value = Vec4(value, 0);
  }
  return key;
}

void ReadTrack(FieldReader& reader, const Json& item, Clip& clip) {
  Track track;
  Interpolation interpolation = Interpolation::Linear;
  // Property and interpolation must be read before the keys, which are parsed by them. When the
  // property is missing, the keys are still parsed, as Position, and the track is dropped below.
  reader("path", track.path)("property", track.property)("interpolation", interpolation);
  ReadList(reader, "keys", [&](FieldReader& keyReader, const Json& key) {
    Key read = ReadKey(keyReader, track.property, interpolation);
    if (Require(keyReader, key, {"time", "value"})) track.keys.push_back(read);
  });
  if (!Require(reader, item, {"property", "keys"})) return;
  try {
    clip.AddTrack(std::move(track));
  } catch (const std::invalid_argument& error) {
    reader.Fail(Problem(error));
  }
}

void ReadClip(FieldReader& reader, const Json& item, std::vector<Clip>& clips) {
  std::string name;
  float length = 0;
  bool loop = false;
  reader("name", name)("length", length)("loop", loop);
  bool valid = Require(reader, item, {"name", "length"});
  // Written as a negated condition so that NaN, for which length >= 0 is false, is refused too.
  if (!(length >= 0 && std::isfinite(length))) {
    reader.Fail("expected a length of 0 or more seconds");
    valid = false;
  }
  // The Clip constructor throws on a bad length and nothing here would catch it, so 0 is passed
  // instead. That clip just lets the tracks and events be read; it is not kept.
  Clip clip(name, valid ? length : 0, loop);
  ReadList(reader, "tracks", [&](FieldReader& trackReader, const Json& track) { ReadTrack(trackReader, track, clip); });
  ReadList(reader, "events", [&](FieldReader& eventReader, const Json& event) {
    ClipEvent e;
    eventReader("time", e.time)("function", e.function);
    eventReader("floatParameter", e.args.floatParameter)("intParameter", e.args.intParameter);
    eventReader("stringParameter", e.args.stringParameter);
    if (!Require(eventReader, event, {"time", "function"})) return;
    try {
      clip.AddEvent(std::move(e));
    } catch (const std::invalid_argument& error) {
      eventReader.Fail(Problem(error));
    }
  });
  if (valid) clips.push_back(std::move(clip));
}

void ReadParameter(FieldReader& reader, const Json& item, std::vector<Parameter>& parameters) {
  Parameter parameter;
  ParameterType type = ParameterType::Float;
  reader("name", parameter.name)("type", type);
  // The argument's type picks both how "value" is read and which alternative the parameter holds:
  // read(0) makes an int parameter, which starts at 0 when the file gives no value.
  auto read = [&](auto value) {
    reader("value", value);
    parameter.value = value;
  };
  switch (type) {
    case ParameterType::Float: read(0.f); break;
    case ParameterType::Int: read(0); break;
    case ParameterType::Bool: read(false); break;
  }
  if (Require(reader, item, {"name", "type"})) parameters.push_back(std::move(parameter));
}

}  // namespace

void ReadAnimatorFields(Animator& animator, FieldReader& fields) {
  float speed = animator.speed();
  fields("speed", speed);
  animator.SetSpeed(speed);

  // The list may already hold problems from elsewhere, so the count is compared later instead of
  // being tested against zero.
  size_t problemsBefore = fields.context().problems->size();
  StateMachineDesc desc;
  fields("defaultState", desc.defaultState);
  ReadList(fields, "clips", [&](FieldReader& reader, const Json& item) { ReadClip(reader, item, desc.clips); });
  ReadList(fields, "states", [&](FieldReader& reader, const Json& item) {
    State& state = desc.states.emplace_back();
    reader("name", state.name)("clip", state.clip)("speed", state.speed)("speedParameter", state.speedParameter);
    reader("next", state.next);
    Require(reader, item, {"name"});
  });
  ReadList(fields, "triggers", [&](FieldReader& reader, const Json& item) {
    Trigger& trigger = desc.triggers.emplace_back();
    reader("name", trigger.name)("state", trigger.state);
    Require(reader, item, {"name", "state"});
  });
  ReadList(fields, "parameters", [&](FieldReader& reader, const Json& item) { ReadParameter(reader, item, desc.parameters); });
  if (fields.context().problems->size() != problemsBefore) return;  // the machine would only add follow-up problems
  try {
    animator.SetStateMachine(std::make_shared<StateMachine>(std::move(desc)));
  } catch (const std::invalid_argument& error) {
    fields.Fail(Problem(error));
  }
}

}  // namespace pv::anim
