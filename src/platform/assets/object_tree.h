// Trees of scene objects as content files describe them (name, active, layer, tag, transform,
// components, children), and building them into a scene. Shared by templates and scene files.
// Building holds the new objects inactive, so that nothing is awoken before every field and
// reference is set; the caller activates them. Depends on fields.h, registry.h and the engine core.
#pragma once

#include <string>
#include <vector>

#include "platform/assets/fields.h"
#include "platform/assets/project.h"
#include "platform/assets/registry.h"
#include "platform/engine/scene.h"

namespace pv::assets {

struct ComponentEntry {
  const ComponentTypes::Entry* type = nullptr;  // null when the type is unknown (already reported)
  bool enabled = true;
  const Json* fields = nullptr;                 // points into the file's JSON; null: no fields given
  std::string fieldsPath;                       // JSON pointer of the fields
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
};

// Parses one object entry and its children; `layers` turns layer names into numbers.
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
