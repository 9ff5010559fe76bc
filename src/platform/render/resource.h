// Identity of data the renderer keeps a GPU copy of (meshes and textures): a process-unique id, a
// revision that grows on every change, and a lifetime that ends with the object, so that a backend
// can tell a stale or dead copy without holding on to the object. Copies are new resources.
#pragma once

#include <cstdint>

#include "platform/engine/handle.h"

namespace pv::render {

class Resource {
 public:
  Resource();
  Resource(const Resource&);
  Resource& operator=(const Resource&);
  virtual ~Resource() = default;

  std::uint64_t id() const { return id_; }
  std::uint64_t revision() const { return revision_; }
  const Lifetime& lifetime() const { return lifetime_; }

 protected:
  // Marks the data as changed; the backend uploads it again before its next use.
  void Touch() { ++revision_; }

 private:
  std::uint64_t id_;
  std::uint64_t revision_ = 1;
  Lifetime lifetime_;
};

}  // namespace pv::render
