/*
 * Turns the JSON of a template or scene into objects in two passes. The first parses entries into
 * a tree of nodes that keeps pointers into the JSON, so the JSON must outlive the nodes; a
 * template entry becomes a copy of that template's tree. The second creates objects and components
 * in a scene with the roots held inactive, reads the fields, and queues references until their
 * targets exist. Problems collect in the context while work goes on, so one run can report many.
 */
#include "platform/assets/object_tree.h"

#include <algorithm>
#include <span>

#include "platform/assets/template.h"
#include "platform/engine/transform.h"

namespace pv::assets {

namespace {

// Anything but an integer in range or a known name, such as -1 or 1.5, is reported and falls back
// to layer 0 so that parsing can go on.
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

// A component and the overrides of one instance that it waits for.
struct PendingOverride {
  Component* component;
  const ComponentTypes::Entry* type;
  const FieldOverride* override;
};

struct RootName {
  SceneObject* object;
  std::string_view name;  // the name references use for it
};

// Splits at the first slash: "Root/Lid/Handle" gives the root name "Root" and the path
// "Lid/Handle" below it. Without a slash the root itself is the target. The first root of that
// name decides, even when the path is not found under it.
SceneObject* FindTarget(std::span<const RootName> roots, std::string_view target) {
  size_t slash = target.find('/');
  std::string_view rootName = target.substr(0, slash);
  for (const RootName& root : roots) {
    if (root.name != rootName) continue;
    if (slash == std::string_view::npos) return root.object;
    Transform* found = root.object->transform().Find(target.substr(slash + 1));
    return found ? &found->sceneObject() : nullptr;
  }
  return nullptr;
}

void ResolveReferences(const std::vector<DeferredReference>& references, std::span<const RootName> roots,
                       ReadContext& context) {
  for (const DeferredReference& reference : references) {
    SceneObject* target = FindTarget(roots, reference.target);
    if (!target) {
      context.problems->push_back({context.file, reference.jsonPath,
                                   "expected a path to an object of this file, no object is at '@" + reference.target + "'"});
    } else if (!reference.assign(*target)) {
      context.problems->push_back({context.file, reference.jsonPath,
                                   "expected " + reference.expected + ", '@" + reference.target + "' has none"});
    }
  }
}

void BuildNode(const ObjectNode& node, SceneObject& object, ReadContext& context, std::vector<PendingOverride>& pending);

void BuildTree(const ObjectNode& node, SceneObject& object, ReadContext& context, std::vector<PendingOverride>& pending) {
  object.SetLayer(node.layer);
  object.SetTag(node.tag);
  object.transform().SetLocalPositionAndRotation(node.position, node.rotation);
  object.transform().SetLocalScale(node.scale);
  for (const ComponentEntry& entry : node.components) {
    if (!entry.type) continue;
    std::unique_ptr<Component> component = entry.type->create();
    component->SetEnabled(entry.enabled);
    Component& added = object.AddComponent(std::move(component));
    FieldReader reader(context, entry.fields, entry.fieldsPath);
    entry.type->visit(added, reader);
    reader.RejectUnknown();
    // Overrides wait until the template's own references are resolved. The list keeps their
    // addresses, so the node tree must stay in place during the build.
    for (const FieldOverride& override : entry.overrides) pending.push_back({&added, entry.type, &override});
  }
  for (const ObjectNode& childNode : node.children) {
    SceneObject& child = object.scene()->CreateObject(childNode.name, &object.transform());
    child.SetActive(childNode.active);
    BuildNode(childNode, child, context, pending);
  }
}

// An instance reads the template's fields as the template's file, resolves the template's references
// within the copy, and then reads its own overrides as the file that holds the instance.
void BuildInstance(const ObjectNode& node, SceneObject& object, ReadContext& context,
                   std::vector<PendingOverride>& pending) {
  std::vector<DeferredReference> references;
  ReadContext inner = context;
  inner.file = node.instanceOf->assetPath();
  inner.references = &references;
  BuildTree(node, object, inner, pending);
  // The template's references use the root name from the template, whatever the instance is
  // called: with a template root "Forklift" and an instance named "Spare", '@Forklift/Lid' still
  // finds the Lid of this copy.
  RootName root{&object, node.instanceOf->root().name};
  ResolveReferences(references, {&root, 1}, inner);
  // Must follow the resolving above: an override may resize a vector field, and a reference still
  // queued for an old element would write to freed memory. The predicate applies an override and
  // drops it from the list; one from a different instance entry stays for an enclosing call, so
  // outer overrides land after inner ones. References in an override join the holder's queue.
  std::erase_if(pending, [&](const PendingOverride& item) {
    if (item.override->instance != node.instanceEntry) return false;
    FieldReader reader(context, item.override->fields, item.override->path);
    item.type->visit(*item.component, reader);
    reader.RejectUnknown();
    return true;
  });
}

void BuildNode(const ObjectNode& node, SceneObject& object, ReadContext& context, std::vector<PendingOverride>& pending) {
  if (node.instanceOf) {
    BuildInstance(node, object, context, pending);
  } else {
    BuildTree(node, object, context, pending);
  }
}

// The node at `path` ("Lid/Handle"; "" is the node itself) below an instance's copy.
ObjectNode* FindNode(ObjectNode& node, std::string_view path) {
  if (path.empty()) return &node;
  size_t slash = path.find('/');
  std::string_view name = path.substr(0, slash);
  for (ObjectNode& child : node.children) {
    if (child.name != name) continue;
    return slash == std::string_view::npos ? &child : FindNode(child, path.substr(slash + 1));
  }
  return nullptr;
}

// Attaches the fields to a component entry of the copy, so the template's own tree stays
// unchanged. The address of the instance's JSON entry is stored as a key, by which BuildInstance
// picks out the overrides it has to apply.
void ParseOverride(const Json& json, const std::string& path, const Json& instance, ReadContext& context,
                   ObjectNode& copy) {
  if (!json.is_object()) {
    context.problems->push_back({context.file, path, "expected an override {\"path\": ..., \"type\": ..., \"fields\": {...}}"});
    return;
  }
  FieldReader reader(context, &json, path);
  std::string objectPath, type;
  // Without a "path" the string stays empty, which selects the root of the copy.
  reader("path", objectPath)("type", type);
  const Json* fields = reader.Take("fields");
  reader.RejectUnknown();
  ObjectNode* target = FindNode(copy, objectPath);
  if (!target) {
    context.problems->push_back({context.file, path + "/path", "expected the path of an object of the template, no object is at '" +
                                                                   objectPath + "'"});
    return;
  }
  auto entry = std::find_if(target->components.begin(), target->components.end(),
                            [&](const ComponentEntry& c) { return c.type && c.type->name == type; });
  if (entry == target->components.end()) {
    context.problems->push_back({context.file, path + "/type", "expected a component type of the object '" + objectPath +
                                                                   "', it has no '" + type + "'"});
    return;
  }
  if (!fields || !fields->is_object()) {
    context.problems->push_back({context.file, path + "/fields", "expected an object of fields"});
    return;
  }
  entry->overrides.push_back({&instance, fields, path + "/fields"});
}

}  // namespace

// An unknown type does not end the parse, so mistakes in the entry's other keys are reported in
// the same run; BuildTree skips an entry whose type is null. `out.fields` points into `json` and
// is set only when the fields are an object.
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

namespace {

// The entry's own name, active flag, layer, tag and transform; each one left out keeps `out`'s.
void ParseObjectValues(FieldReader& reader, const std::string& path, ReadContext& context, const PhysicsLayers& layers,
                       ObjectNode& out) {
  reader("name", out.name)("active", out.active)("tag", out.tag);
  reader("position", out.position)("rotation", out.rotation)("scale", out.scale);
  // Tested after reading, so an instance entry without a name passes with the one copied from the
  // template.
  if (out.name.empty()) context.problems->push_back({context.file, path + "/name", "expected a non-empty name"});
  if (const Json* layer = reader.Take("layer")) {
    FieldReader at(context, nullptr, path + "/layer");
    out.layer = ReadLayer(*layer, at, layers);
  }
}

// {"template": ..., name, active, layer, tag, transform, "overrides", "children"}: a copy of the
// template's tree, with what the entry gives in place of the root's own values.
void ParseInstance(const Json& json, const std::string& path, ReadContext& context, const PhysicsLayers& layers,
                   ObjectNode& out) {
  FieldReader reader(context, &json, path);
  std::shared_ptr<const Template> source;
  reader("template", source);
  // Content caches a template before checking it, so when A holds B and B holds A, loading A
  // reaches A again while it is still unparsed.
  if (source && !source->parsed()) {
    context.problems->push_back({context.file, path + "/template", "expected a template that does not contain itself, '" +
                                                                       source->assetPath() + "' does"});
    source = nullptr;
  }
  if (source) {
    out = source->root();
    out.instanceOf = source;
    out.instanceEntry = &json;
  } else {
    // The placeholder keeps the empty-name check from adding a second problem for the same entry.
    out.name = "<missing template>";
  }
  ParseObjectValues(reader, path, context, layers, out);
  if (source) {
    // Parsed before the entry's own children are appended, so an override's path can only match
    // objects that come from the template.
    reader.ForEach("overrides", [&](const Json& item, const std::string& at) { ParseOverride(item, at, json, context, out); });
  } else {
    // Marks the key as read; otherwise RejectUnknown() would report it as unknown.
    reader.Take("overrides");
  }
  reader.ForEach("children", [&](const Json& item, const std::string& at) {
    ParseObject(item, at, context, layers, out.children.emplace_back());
  });
  reader.RejectUnknown();
}

}  // namespace

void ParseObject(const Json& json, std::string path, ReadContext& context, const PhysicsLayers& layers,
                 ObjectNode& out) {
  if (!json.is_object()) {
    context.problems->push_back({context.file, path, "expected an object entry, found " + std::string(DescribeType(json))});
    return;
  }
  // The "template" key alone picks the kind of entry. ParseInstance does not read "components", so
  // that key is reported as unknown there.
  if (json.contains("template")) return ParseInstance(json, path, context, layers, out);
  FieldReader reader(context, &json, path);
  ParseObjectValues(reader, path, context, layers, out);
  reader.ForEach("components", [&](const Json& item, const std::string& at) {
    ParseComponent(item, at, context, out.components.emplace_back());
  });
  reader.ForEach("children", [&](const Json& item, const std::string& at) {
    ParseObject(item, at, context, layers, out.children.emplace_back());
  });
  reader.RejectUnknown();
}

void BuiltObjects::Activate() {
  for (size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(rootsActive[i]);
}

BuiltObjects BuildObjects(const std::vector<ObjectNode>& roots, Scene& scene, Transform* parent,
                          ReadContext& context) {
  std::vector<DeferredReference> references;
  // The context's queue is swapped for a local one and put back at the end, so references between
  // these roots are resolved here and not left to the caller.
  std::vector<DeferredReference>* outer = context.references;
  context.references = &references;

  BuiltObjects built;
  std::vector<PendingOverride> pending;
  for (const ObjectNode& node : roots) {
    SceneObject& root = scene.CreateObject(node.name, parent);
    // Comes before the first component is added, so nothing in the tree becomes active while
    // fields are still being read; the wanted flag is kept for Activate().
    root.SetActive(false);
    built.roots.push_back(&root);
    built.rootsActive.push_back(node.active);
    BuildNode(node, root, context, pending);
  }
  // All roots exist by now, so one root can refer to another that comes later in the file.
  std::vector<RootName> names;
  for (SceneObject* root : built.roots) names.push_back({root, root->name()});
  ResolveReferences(references, names, context);
  context.references = outer;
  return built;
}

}  // namespace pv::assets
