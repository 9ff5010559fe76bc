// Names in content that another module turns into objects: sprites by atlas name, materials,
// fonts. The module that owns the type (render, canvas) installs a resolver for it into Content;
// a field of type std::shared_ptr<T> then reads a name and asks the resolver of T.
// Depends on nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pv::assets {

template <typename T>
class Resolver {
 public:
  virtual ~Resolver() = default;
  // The object of that name; nothing, and `error` says why, when there is none.
  virtual std::shared_ptr<T> Resolve(std::string_view name, std::string& error) = 0;
};

}  // namespace pv::assets
