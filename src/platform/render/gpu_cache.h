// GPU copies of resources (meshes, textures), keyed by resource id. A copy is made at the first use
// of its resource and filled again whenever the resource's revision moved; Sweep() drops the copies
// of resources that died. Clear() drops every copy, so each resource is uploaded again from its
// CPU-side data at its next use: that is how GPU state is rebuilt after a lost context.
// Holds no resource alive. Knows nothing of GL: the backend's fill function does the uploading.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/resource.h"

namespace pv::render {

template <typename Gpu>
class GpuCache {
 public:
  // The copy of `resource`; calls fill(copy, fresh) first when the copy is new (fresh) or stale.
  template <typename Fill>
  Gpu& Get(const Resource& resource, Fill&& fill) {
    Entry& entry = entries_[resource.id()];
    if (entry.revision == resource.revision()) return entry.gpu;
    bool fresh = entry.revision == 0;
    entry.alive = resource.lifetime().Watch();
    entry.revision = resource.revision();
    fill(entry.gpu, fresh);
    return entry.gpu;
  }
  // Drops the copies of resources that no longer exist.
  void Sweep() {
    std::erase_if(entries_, [](const auto& item) { return item.second.alive.expired(); });
  }
  void Clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const void> alive;
    std::uint64_t revision = 0;  // 0: never filled (resource revisions start at 1)
    Gpu gpu;
  };
  std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace pv::render
