/*
 * Turns JSON object entries into ObjectNode trees, then builds those trees into a scene. Parsing
 * checks the structure but leaves component fields as pointers into the JSON, which therefore has
 * to outlive the nodes until BuildObjects has read them. Building creates objects and components
 * depth first, collects references between objects and resolves them at the end. Both halves add
 * to the context's problems and carry on, so one run can report several mistakes.
 */
#include "platform/assets/object_tree.h"

#include "platform/engine/transform.h"

namespace pv::assets {

namespace {

// Takes an integer in range even if that layer has no name; 3.0 is a float in JSON and is refused.
// After reporting a bad value it falls back to layer 0.
int ReadLayer(const Json& json, FieldReader& reader, const PhysicsLayers& layers) {
  if (json.is_number_integer() && json.get<long long>() >= 0 && json.get<long long>() < PhysicsLayers::kMaxLayers) {
    return json.get<int>();
  }
  if (json.is_string()) {
    int index = layers.IndexOf(json.get_ref<const std::string&>());
    if (index >= 0) return index;
  }
  reader.Expected("a layer name from the project file or a number from 0 to 31", json);
  return 0;
}

void BuildNode(const ObjectNode& node, SceneObject& object, ReadContext& context) {
  object.SetLayer(node.layer);
  object.SetTag(node.tag);
  object.transform().SetLocalPositionAndRotation(node.position, node.rotation);
  object.transform().SetLocalScale(node.scale);
  for (const ComponentEntry& entry : node.components) {
    // ParseComponent has reported the unknown type; the remaining components are still built.
    if (!entry.type) continue;
    std::unique_ptr<Component> component = entry.type->create();
    component->SetEnabled(entry.enabled);
    Component& added = object.AddComponent(std::move(component));
    FieldReader reader(context, entry.fields, entry.fieldsPath);
    // Ownership has moved to the object, so the fields are read into the added component. Unknown
    // keys can be rejected only after the visit has asked for the known ones.
    entry.type->visit(added, reader);
    reader.RejectUnknown();
  }
  for (const ObjectNode& childNode : node.children) {
    SceneObject& child = object.scene()->CreateObject(childNode.name, &object.transform());
    // A child gets its own flag at once, because the inactive root above it holds the whole tree
    // back.
    child.SetActive(childNode.active);
    BuildNode(childNode, child, context);
  }
}

// Splits at the first slash: "Yard/Gate/Lamp" looks for the root "Yard" and then for "Gate/Lamp"
// below it, while "Yard" alone gives the root itself. With equal root names the first one decides,
// even when the rest of the path is not found there.
SceneObject* FindTarget(const std::vector<SceneObject*>& roots, std::string_view target) {
  size_t slash = target.find('/');
  std::string_view rootName = target.substr(0, slash);
  for (SceneObject* root : roots) {
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    Transform* found = root->transform().Find(target.substr(slash + 1));
    return found ? &found->sceneObject() : nullptr;
  }
  return nullptr;
}

}  // namespace

void ParseComponent(const Json& json, std::string path, ReadContext& context, ComponentEntry& out) {
  if (!json.is_object()) {
    context.problems->push_back({context.file, path, "expected a component entry {\"type\": ..., \"fields\": {...}}"});
    return;
  }
  FieldReader reader(context, &json, path);
  std::string type;
  reader("type", type)("enabled", out.enabled);
  out.type = ComponentTypes::Global().Find(type);
  if (!out.type) {
    std::string at = path + "/type";
    context.problems->push_back({context.file, at, type.empty() ? "expected a component type name"
                                                                : "unknown component type '" + type + "'"});
  }
  // The fields are taken even when the type is unknown, so their shape is still checked. If they
  // are not an object, the entry keeps a null pointer.
  if (const Json* fields = reader.Take("fields")) {
    out.fieldsPath = path + "/fields";
    if (fields->is_object()) {
      out.fields = fields;
    } else {
      context.problems->push_back({context.file, out.fieldsPath,
                                   "expected an object of fields, found " + std::string(DescribeType(*fields))});
    }
  }
  reader.RejectUnknown();
}

void ParseObject(const Json& json, std::string path, ReadContext& context, const PhysicsLayers& layers,
                 ObjectNode& out) {
  if (!json.is_object()) {
    context.problems->push_back({context.file, path, "expected an object entry, found " + std::string(DescribeType(json))});
    return;
  }
  FieldReader reader(context, &json, path);
  reader("name", out.name)("active", out.active)("tag", out.tag);
  reader("position", out.position)("rotation", out.rotation)("scale", out.scale);
  if (out.name.empty()) context.problems->push_back({context.file, path + "/name", "expected a non-empty name"});
  if (const Json* layer = reader.Take("layer")) {
    // This reader has no JSON of its own; it only gives ReadLayer the path for its report.
    FieldReader at(context, nullptr, path + "/layer");
    out.layer = ReadLayer(*layer, at, layers);
  }
  reader.ForEach("components", [&](const Json& item, const std::string& at) {
    ParseComponent(item, at, context, out.components.emplace_back());
  });
  reader.ForEach("children", [&](const Json& item, const std::string& at) {
    // The recursive call grows only the new child's own lists, so the reference into out.children
    // stays valid while it is filled.
    ParseObject(item, at, context, layers, out.children.emplace_back());
  });
  reader.RejectUnknown();
}

void BuiltObjects::Activate() {
  // Both lists run in step, one flag for each root.
  for (size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(rootsActive[i]);
}

BuiltObjects BuildObjects(const std::vector<ObjectNode>& roots, Scene& scene, Transform* parent,
                          ReadContext& context) {
  std::vector<DeferredReference> references;
  // The previous list is put back at the end, so a build nested in another one does not mix its
  // references with the outer ones.
  std::vector<DeferredReference>* outer = context.references;
  context.references = &references;

  BuiltObjects built;
  for (const ObjectNode& node : roots) {
    SceneObject& root = scene.CreateObject(node.name, parent);
    // Has to come before BuildNode adds components, or they would join an active object.
    root.SetActive(false);
    built.roots.push_back(&root);
    built.rootsActive.push_back(node.active);
    BuildNode(node, root, context);
  }
  // Waits until all roots exist, so an object may refer to one that comes later in the file.
  for (DeferredReference& reference : references) {
    SceneObject* target = FindTarget(built.roots, reference.target);
    if (!target) {
      context.problems->push_back({context.file, reference.jsonPath,
                                   "expected a path to an object of this file, no object is at '@" + reference.target + "'"});
    } else if (!reference.assign(*target)) {
      context.problems->push_back({context.file, reference.jsonPath,
                                   "expected " + reference.expected + ", '@" + reference.target + "' has none"});
    }
  }
  context.references = outer;
  return built;
}

}  // namespace pv::assets
