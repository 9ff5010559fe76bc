// Trees of scene objects as content files describe them (name, active, layer, tag, transform,
// components, children), and building them into a scene. Shared by templates and scene files.
// An object entry may instead be an instance of a template: a copy of the template's tree with its
// own name, transform and extra children, and overrides of component fields below it. The copy's
// own references ("@Root/...") keep pointing into the copy, by the template's root name; an
// override's references are those of the file that writes it.
// Building holds the new objects inactive, so that nothing is awoken before every field and
// reference is set; the caller activates them. Depends on fields.h, registry.h and the engine core.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/assets/project.h"
#include "platform/assets/registry.h"
#include "platform/engine/scene.h"

namespace pv::assets {

// Fields an instance entry sets on a component of its template's tree, read after the template's.
struct FieldOverride {
  const Json* instance = nullptr;  // the instance entry that writes it
  const Json* fields = nullptr;    // points into that entry's file
  std::string path;                // JSON pointer of the fields
};

struct ComponentEntry {
  const ComponentTypes::Entry* type = nullptr;  // null when the type is unknown (already reported)
  bool enabled = true;
  const Json* fields = nullptr;                 // points into the file's JSON; null: no fields given
  std::string fieldsPath;                       // JSON pointer of the fields
  std::vector<FieldOverride> overrides;         // of instances this entry was copied into
};

struct ObjectNode {
  std::string name;
  bool active = true;
  int layer = 0;
  std::string tag = "Untagged";
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
  std::vector<ComponentEntry> components;
  std::vector<ObjectNode> children;
  // An instance entry: this node is a copy of the template's root (which keeps its JSON alive).
  std::shared_ptr<const Template> instanceOf;
  const Json* instanceEntry = nullptr;  // the entry, which its overrides name
};

// Parses one object entry and its children, or an instance entry:
//   {"template": "templates/Crate.json", "name": "Crate 2", "position": [1, 0, 0],
//    "overrides": [{"path": "Lid", "type": "MeshRenderer", "fields": {"color": "#FF0000"}}]}
// `layers` turns layer names into numbers.
void ParseObject(const Json& json, std::string path, ReadContext& context, const PhysicsLayers& layers,
                 ObjectNode& out);
// Parses one component entry: {"type": "Name", "enabled": true, "fields": {...}}.
void ParseComponent(const Json& json, std::string path, ReadContext& context, ComponentEntry& out);

// The objects of one build, in the order of the root nodes.
struct BuiltObjects {
  std::vector<SceneObject*> roots;
  std::vector<bool> rootsActive;  // as the file says; the roots are held inactive until Activate()
  void Activate();
};

// Creates the objects of `roots` in `scene` (under `parent` if given), adds their components, reads
// their fields and then resolves object references ("@Root/Child") among these roots. Problems go
// to the context; the objects are built as far as they can be either way.
BuiltObjects BuildObjects(const std::vector<ObjectNode>& roots, Scene& scene, Transform* parent,
                          ReadContext& context);

}  // namespace pv::assets
