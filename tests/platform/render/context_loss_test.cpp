// What a lost GL context needs from the renderer, without a context: names of the lost context are
// forgotten rather than deleted, and every GPU copy is made again from its resource's CPU-side data.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/gl_objects.h"
#include "platform/render/gpu_cache.h"
#include "platform/render/texture.h"

namespace pv::render {
namespace {

std::vector<GLuint> deleted;
void RecordDelete(GLuint id) { deleted.push_back(id); }
using FakeObject = gl::Object<RecordDelete>;

TEST(ContextLossTest, NamesOfALostContextAreForgottenNotDeleted) {
  deleted.clear();
  FakeObject old(7);
  FakeObject moved(8);
  FakeObject keeper = std::move(moved);  // a move keeps the context its name belongs to
  gl::NextContext();
  FakeObject fresh(7);                   // the new context may hand out the same number
  old.Reset();
  keeper = FakeObject(9);
  EXPECT_TRUE(deleted.empty());
  EXPECT_FALSE(old);
  fresh.Reset();
  keeper.Reset();
  EXPECT_EQ(deleted, (std::vector<GLuint>{7, 9}));
}

// A GPU copy as the backend keeps one: what it was filled from.
struct FakeGpu {
  std::vector<std::uint8_t> uploaded;
  int fills = 0;
  int freshFills = 0;
};

TEST(ContextLossTest, AfterAClearEveryResourceIsUploadedAgainFromItsPixels) {
  GpuCache<FakeGpu> cache;
  auto fill = [](const Texture& texture) {
    return [&texture](FakeGpu& gpu, bool fresh) {
      gpu.uploaded = texture.pixels();
      ++gpu.fills;
      gpu.freshFills += fresh;
    };
  };
  auto red = Texture::Solid(1, 1, 0xFF0000FF);
  auto blue = Texture::Solid(1, 1, 0x0000FFFF);
  EXPECT_EQ(cache.Get(*red, fill(*red)).fills, 1);
  EXPECT_EQ(cache.Get(*red, fill(*red)).fills, 1);  // unchanged: not uploaded again
  red->SetPixels({0, 255, 0, 255});
  FakeGpu& stale = cache.Get(*red, fill(*red));
  EXPECT_EQ(stale.fills, 2);
  EXPECT_EQ(stale.freshFills, 1);  // a changed resource refills the copy it has
  EXPECT_EQ(stale.uploaded[1], 255);
  cache.Get(*blue, fill(*blue));

  cache.Clear();  // the context is gone
  EXPECT_EQ(cache.size(), 0u);
  FakeGpu& again = cache.Get(*red, fill(*red));
  EXPECT_EQ(again.freshFills, 1);
  EXPECT_EQ(again.uploaded, red->pixels());  // the current pixels, not the first ones

  // Copies of resources that died go at the next sweep; the others stay.
  cache.Get(*blue, fill(*blue));
  blue.reset();
  cache.Sweep();
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.Get(*red, fill(*red)).fills, 1);
}

}  // namespace
}  // namespace pv::render
