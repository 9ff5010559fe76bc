/*
 * Gives each constructed Resource, copies included, the next number of one shared atomic counter
 * starting at 1, while assignment keeps the id and advances the revision.
 */
#include "platform/render/resource.h"

#include <atomic>

namespace pv::render {

namespace {
std::uint64_t NextId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

Resource::Resource() : id_(NextId()) {}

Resource::Resource(const Resource&) : id_(NextId()) {}

Resource& Resource::operator=(const Resource&) {
  Touch();  // same identity, new contents
  return *this;
}

}  // namespace pv::render
