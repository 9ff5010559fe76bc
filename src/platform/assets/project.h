// The project file (project.json at the assets root): the build's scene list (the first entry is
// the first scene), the application version, the physics layers and which of them collide, and
// build constants (SDK keys by role, service addresses) as a key-to-text table.
// Depends on json_file.h and content_error.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/content_error.h"

namespace pv::assets {

class FieldReader;

class PhysicsLayers {
 public:
  static constexpr int kMaxLayers = 32;

  PhysicsLayers();  // the single layer "Default", colliding with itself
  // Layer names by number; an empty name is an unused number.
  const std::vector<std::string>& names() const { return names_; }
  // The number of a named layer, or -1.
  int IndexOf(std::string_view name) const;
  // Whether bodies on the two layers collide (every pair does unless the project says otherwise).
  bool Collides(int a, int b) const;
  // Bit b of mask(a) is set when layer a collides with layer b.
  std::uint32_t mask(int layer) const;

 private:
  friend struct Project;
  std::vector<std::string> names_;
  std::uint32_t masks_[kMaxLayers];
};

struct Project {
  std::string version = "0.1.0";
  std::vector<std::string> scenes;
  PhysicsLayers physics;
  std::map<std::string, std::string, std::less<>> constants;

  // The constant of that key; throws std::out_of_range naming the key when there is none.
  const std::string& Constant(std::string_view key) const;
  std::optional<std::string> FindConstant(std::string_view key) const;

  // Reads the project file; problems are named after `name`.
  static Project Load(const std::filesystem::path& file, const std::string& name, Problems& problems);
};

}  // namespace pv::assets
