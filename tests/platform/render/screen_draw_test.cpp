/*
 * Checks what RenderSystem::DrawScreen() does with a list of screen batches: which ones reach the
 * renderer, and which lists it refuses. The first test runs a whole frame per case, with
 * RenderCameras() before the draw and EndFrame() after it, and then reads the counts from the
 * NullRenderer's frame and from the system's stats. The second expects an exception for a batch
 * that does not fit its vertices.
 */
#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"

namespace pv::render {
namespace {

// Two triangles covering the rectangle.
void AddQuad(std::vector<ScreenVertex>& vertices, Rect r) {
  // For {10, 10, 50, 50} the corners are a (10, 10), b (60, 10), c (60, 60) and d (10, 60); both
  // triangles share the diagonal from a to c.
  Vec2 a = r.min(), c = r.max(), b(c.x, a.y), d(a.x, c.y);
  for (Vec2 p : {a, b, c, a, c, d}) vertices.push_back({p, {0, 0}, Color::White()});
}

TEST(ScreenDrawTest, BatchesOffTheScreenOrOutsideTheirClipAreSkipped) {
  testing::TestEngine engine;
  RenderSystem& system = RenderSystem::Install(engine.engine(), std::make_unique<NullRenderer>(), {540, 960});
  // The screen is 540 by 960. A quad at y 960 only touches the edge, which does not count as being
  // on it; one at y 300 misses a clip that ends at 190.
  struct Case {
    const char* name;
    Rect quad;
    std::optional<Rect> clip;
    bool drawn;
  } cases[] = {
      {"inside", {10, 10, 50, 50}, std::nullopt, true},
      {"across the left edge", {-40, 10, 50, 50}, std::nullopt, true},
      {"left of the screen", {-60, 10, 50, 50}, std::nullopt, false},
      {"above the screen", {10, 960, 50, 50}, std::nullopt, false},
      {"inside its clip", {100, 100, 50, 50}, Rect{90, 90, 100, 100}, true},
      {"scrolled out of its clip", {100, 300, 50, 50}, Rect{90, 90, 100, 100}, false},
      {"clip off the screen", {10, 10, 50, 50}, Rect{600, 0, 100, 100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<ScreenVertex> vertices;
    AddQuad(vertices, {0, 0, 20, 20});  // a batch that is always drawn, before the one under test
    AddQuad(vertices, c.quad);
    std::vector<ScreenBatch> batches{{.texture = nullptr, .firstVertex = 0, .vertexCount = 6, .clip = std::nullopt},
                                     {.texture = nullptr, .firstVertex = 6, .vertexCount = 6, .clip = c.clip}};
    system.RenderCameras();
    system.DrawScreen(vertices, batches);
    system.EndFrame();
    auto& frame = static_cast<NullRenderer&>(system.renderer()).frame();
    // The leading batch counts in every case, and each quad is two triangles, hence 2 batches and
    // 4 triangles, or 1 and 2.
    EXPECT_EQ(frame.screenBatches, c.drawn ? 2 : 1);
    EXPECT_EQ(system.stats().screenTriangles, c.drawn ? 4 : 2);
  }
}

TEST(ScreenDrawTest, BatchesMustBeWholeTrianglesWithinTheVertices) {
  testing::TestEngine engine;
  RenderSystem& system = RenderSystem::Get(engine.engine());
  std::vector<ScreenVertex> vertices(6);
  // Four vertices are not a multiple of three; six starting at 3 would end at 9, past the 6 there
  // are.
  for (ScreenBatch bad : {ScreenBatch{.texture = nullptr, .firstVertex = 0, .vertexCount = 4, .clip = std::nullopt},
                          ScreenBatch{.texture = nullptr, .firstVertex = 3, .vertexCount = 6, .clip = std::nullopt}}) {
    try {
      system.DrawScreen(vertices, {&bad, 1});
      ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "RenderSystem::DrawScreen(): a batch is not whole triangles within the vertices");
    }
  }
}

}  // namespace
}  // namespace pv::render
