// Readable names of C++ types for error messages ("palvex::LevelController", not a mangled name).
// Depends on the compiler's demangler only.
#pragma once

#include <string>
#include <typeindex>

namespace pv::di {

std::string TypeName(std::type_index type);

template <typename T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace pv::di
