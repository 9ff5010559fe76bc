/*
 * Loads the project file into a Project and answers queries about its layers and constants. Load
 * reports problems and keeps going where it can, so the caller gets a Project even from a bad file
 * and has to look at the problems to tell. Layer names become numbers by their position, and
 * collisions are kept as one 32-bit mask per layer.
 */
#include "platform/assets/project.h"

#include <stdexcept>

#include "platform/assets/fields.h"

namespace pv::assets {

namespace {
struct PhysicsFields {
  std::vector<std::string> layers{"Default"};
  // Inner lists may have any length here; Load checks for pairs itself, so it can report the index
  // of a wrong entry.
  std::vector<std::vector<std::string>> ignoreCollisions;
  void VisitFields(FieldReader& f) { f("layers", layers)("ignoreCollisions", ignoreCollisions); }
};
}  // namespace

PhysicsLayers::PhysicsLayers() : names_{"Default"} {
  // All 32 masks start full, so layers without a name collide too.
  for (auto& m : masks_) m = ~0u;
}

// With the names "Default", "", "Crane", "Crane" gives 2 and "" gives -1, since an empty name
// marks an unused number. Of equal names the first wins.
int PhysicsLayers::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < names_.size(); ++i) {
    if (!name.empty() && names_[i] == name) return int(i);
  }
  return -1;
}

bool PhysicsLayers::Collides(int a, int b) const {
  // Checked first, because an index or a shift outside 0 to 31 would be undefined behaviour.
  if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return false;
  return (masks_[a] >> b) & 1u;
}

std::uint32_t PhysicsLayers::mask(int layer) const {
  return layer < 0 || layer >= kMaxLayers ? 0 : masks_[layer];
}

const std::string& Project::Constant(std::string_view key) const {
  auto it = constants.find(key);
  if (it == constants.end()) throw std::out_of_range("Project::Constant(): no build constant '" + std::string(key) + "'");
  return it->second;
}

std::optional<std::string> Project::FindConstant(std::string_view key) const {
  auto it = constants.find(key);
  if (it == constants.end()) return std::nullopt;
  return it->second;
}

Project Project::Load(const std::filesystem::path& file, const std::string& name, Problems& problems) {
  Project project;
  std::optional<Json> json = LoadJson(file, name, problems);
  if (!json) return project;
  ReadContext context{name, &problems};
  if (!json->is_object()) {
    problems.push_back({name, "", "expected an object, found " + std::string(DescribeType(*json))});
    return project;
  }
  FieldReader reader(context, &*json, "");
  PhysicsFields physics;
  reader("version", project.version)("scenes", project.scenes)("physics", physics);
  if (const Json* constants = reader.Take("constants")) {
    if (!constants->is_object()) problems.push_back({name, "/constants", "expected an object of texts"});
    // The object test is repeated here because key() throws on iterators of other JSON types.
    for (auto it = constants->begin(); constants->is_object() && it != constants->end(); ++it) {
      std::string path = "/constants";
      AppendPointer(path, it.key());
      if (it->is_string()) {
        project.constants[it.key()] = it->get<std::string>();
      } else {
        problems.push_back({name, path, "expected a string, found " + std::string(DescribeType(*it))});
      }
    }
  }
  reader.RejectUnknown();
  if (project.scenes.empty()) problems.push_back({name, "/scenes", "expected at least one scene (the first scene)"});

  if (physics.layers.size() > PhysicsLayers::kMaxLayers) {
    problems.push_back({name, "/physics/layers", "expected at most 32 layers"});
    physics.layers.resize(PhysicsLayers::kMaxLayers);
  }
  // The names have to be in place before the pairs below are looked up with IndexOf.
  project.physics.names_ = physics.layers;
  for (size_t i = 0; i < physics.ignoreCollisions.size(); ++i) {
    const auto& pair = physics.ignoreCollisions[i];
    std::string path = "/physics/ignoreCollisions/" + std::to_string(i);
    int a = pair.size() == 2 ? project.physics.IndexOf(pair[0]) : -1;
    int b = pair.size() == 2 ? project.physics.IndexOf(pair[1]) : -1;
    if (a < 0 || b < 0) {
      problems.push_back({name, path, "expected a pair of layer names from /physics/layers"});
      continue;
    }
    // Clears both directions to keep the masks symmetric: for layers 1 and 2, mask 1 loses bit 2
    // and mask 2 loses bit 1. A pair naming one layer twice stops it colliding with itself.
    project.physics.masks_[a] &= ~(1u << b);
    project.physics.masks_[b] &= ~(1u << a);
  }
  return project;
}

}  // namespace pv::assets
