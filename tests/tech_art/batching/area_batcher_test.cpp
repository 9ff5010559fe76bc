/*
 * Checks how an AreaBatcher merges the meshes below its object into fewer ones. Batch cuts a box
 * around the area into cells, groups each cell's sources by material and joins each group into
 * meshes within a vertex budget. Merged sources are switched off; Dispose removes the merged
 * objects and switches the sources on again. A test places sources with Source, sets the box,
 * segments or channels, calls Batch and finds the results by cell, material and running number, as
 * in "patch-0-Red-1".
 */
#include "tech_art/batching/area_batcher.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/test_engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_shapes.h"
#include "platform/render/null_renderer.h"
#include "platform/render/render_system.h"

namespace palvex::tech_art {
namespace {

using pv::Vec3;
using pv::render::Material;
using pv::render::Mesh;
using pv::render::MeshRenderer;

// The name becomes part of the merged object's name, by which the tests look it up.
std::shared_ptr<Material> NewMaterial(std::string name) {
  return std::make_shared<Material>(pv::render::Shader::Lit(), std::move(name));
}

// A mesh of `count` vertices along x with normals up and one triangle.
std::shared_ptr<Mesh> Points(int count) {
  // Needs a count of at least 3 for the triangle. The mesh has no colours and no UVs, which
  // SettingsChooseTheCopiedChannels relies on.
  auto mesh = std::make_shared<Mesh>("points");
  std::vector<Vec3> vertices(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) vertices[size_t(i)] = {float(i) * 1e-4f, 0, 0};
  mesh->SetVertices(std::move(vertices));
  mesh->SetNormals(std::vector<Vec3>(size_t(count), Vec3(0, 1, 0)));
  mesh->SetTriangles({0, 1, 2});
  return mesh;
}

class AreaBatcherTest : public ::testing::Test {
 protected:
  AreaBatcherTest() {
    // BatchedAreaDrawsOncePerMergedMesh casts this renderer back to NullRenderer to read what was
    // drawn, so another type here breaks it.
    pv::render::RenderSystem::Install(engine.engine(), std::make_unique<pv::render::NullRenderer>());
    area = &engine->CreateObject("Area");
    batcher = &area->AddComponent<AreaBatcher>();  // wakes: "PatchesRoot" appears
  }
  // Puts the object below the area, where the batcher finds its sources. The tests leave the area
  // at the origin, so `position` is both the world and the local one. An empty `materials` leaves
  // the renderer without a material.
  MeshRenderer& Source(std::string name, Vec3 position, std::shared_ptr<Mesh> mesh,
                       std::vector<std::shared_ptr<Material>> materials) {
    auto& object = engine->scenes().activeScene().CreateObject(std::move(name), &area->transform());
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<MeshRenderer>(std::move(mesh), nullptr);
    renderer.SetMaterials(std::move(materials));
    return renderer;
  }
  std::vector<std::string> MergedNames() const {
    std::vector<std::string> names;
    for (const auto& filter : batcher->Patches()) names.push_back(filter->sceneObject().name());
    return names;
  }
  // Throws for an unknown name, so a wrong merge fails the test with that name. The result holds
  // only until the next Batch or Dispose, which take the merged objects away.
  const MeshRenderer& Merged(std::string_view name) const {
    for (const auto& filter : batcher->Patches()) {
      if (filter->sceneObject().name() == name) return *filter;
    }
    throw std::logic_error("no merged object " + std::string(name));
  }

  pv::testing::TestEngine engine;
  pv::SceneObject* area = nullptr;
  AreaBatcher* batcher = nullptr;
  std::shared_ptr<Material> red = NewMaterial("Red"), blue = NewMaterial("Blue");
};

TEST_F(AreaBatcherTest, CellsSplitTheAreaAndShareTheirFaces) {
  auto cube = pv::render::shapes::Cube();
  Source("Left", {-4, 0, 0}, cube, {red});
  Source("OnTheFace", {0, 1, 1}, cube, {red});
  Source("Right", {3, 0, 0}, cube, {red});
  Source("Outside", {6, 0, 0}, cube, {red});
  // The box is centred on the area and runs from -5 to 5 in x; two segments give cells 5 wide with
  // centres at -2.5 and 2.5, and x = 6 is outside.
  batcher->boundingBox = {10, 2, 2};
  batcher->segmentCounts = {2, 1, 1};
  // Init alone cuts the cells and lists their sources, so the lists can be checked without
  // merging.
  batcher->Init();
  ASSERT_EQ(batcher->patches().size(), 2u);
  const auto& left = *batcher->patches()[0];
  const auto& right = *batcher->patches()[1];
  EXPECT_EQ(left.name(), "0");
  EXPECT_EQ(right.name(), "1");
  EXPECT_EQ(left.Bounds().center(), Vec3(-2.5f, 0, 0));
  EXPECT_EQ(right.Bounds().center(), Vec3(2.5f, 0, 0));
  EXPECT_EQ(left.Bounds().size(), Vec3(5, 2, 2));
  auto names = [](const PatchBatcher& p) {
    std::vector<std::string> out;
    for (const auto& r : p.renderers()) out.push_back(r->sceneObject().name());
    return out;
  };
  // The source at x = 0 is listed in both cells: the lists can overlap.
  EXPECT_EQ(names(left), (std::vector<std::string>{"Left", "OnTheFace"}));
  EXPECT_EQ(names(right), (std::vector<std::string>{"OnTheFace", "Right"}));
}

TEST_F(AreaBatcherTest, MergesPerCellAndMaterialInTheSourcesPlaces) {
  auto cube = pv::render::shapes::Cube();
  auto& turned = Source("Turned", {-3, 0, 0}, cube, {red});
  turned.transform().SetEulerAngles({0, 90, 0});
  turned.transform().SetLocalScale({2, 2, 2});
  Source("Plain", {-1, 0, 0}, cube, {red});
  Source("BlueOne", {-2, 0, 0}, cube, {blue});
  Source("RightRed", {2, 0, 0}, cube, {red});
  batcher->boundingBox = {10, 2, 2};
  batcher->segmentCounts = {2, 1, 1};
  batcher->Batch();

  EXPECT_TRUE(batcher->Batched());
  EXPECT_EQ(MergedNames(), (std::vector<std::string>{"patch-0-Red-0", "patch-0-Blue-0", "patch-1-Red-0"}));
  const MeshRenderer& merged = Merged("patch-0-Red-0");
  EXPECT_EQ(merged.material(), red);
  EXPECT_EQ(merged.transform().position(), Vec3(-2.5f, 0, 0));
  ASSERT_EQ(merged.mesh()->vertexCount(), 2 * cube->vertexCount());
  EXPECT_EQ(merged.mesh()->triangles(0).size(), 2 * cube->triangles(0).size());
  // The first source's vertices, back in the world, are where the source drew them.
  for (int i = 0; i < cube->vertexCount(); ++i) {
    const Vec3 drawn = turned.transform().TransformPoint(cube->vertices()[size_t(i)]);
    const Vec3 again = merged.transform().TransformPoint(merged.mesh()->vertices()[size_t(i)]);
    EXPECT_NEAR(glm::distance(drawn, again), 0, 1e-5f) << i;
    // Merged normals are compared with world directions as they stand, which holds only while the
    // merged object has no rotation.
    const Vec3 normal = turned.transform().TransformDirection(cube->normals()[size_t(i)]);
    EXPECT_NEAR(glm::distance(normal, merged.mesh()->normals()[size_t(i)]), 0, 1e-5f) << i;
  }
  EXPECT_EQ(merged.mesh()->triangles(0)[cube->triangles(0).size()], cube->triangles(0)[0] + cube->vertexCount())
      << "the second source's triangles point at its own vertices";
  for (const char* name : {"Turned", "Plain", "BlueOne", "RightRed"}) {
    EXPECT_FALSE(area->transform().Find(name)->sceneObject().activeSelf()) << name;
  }
}

// A puts 40000 vertices into the first mesh; B would bring it to 80000 and opens a second one,
// which C brings to 60000. C goes into the mesh being filled, though the first had the same room.
// Huge is over the budget on its own, so a new mesh would not help.
TEST_F(AreaBatcherTest, MergedMeshesKeepToTheVertexBudget) {
  Source("A", {0, 0, 0}, Points(40000), {red});
  Source("B", {1, 0, 0}, Points(40000), {red});
  Source("C", {2, 0, 0}, Points(20000), {red});
  auto& huge = Source("Huge", {3, 0, 0}, Points(70000), {red});
  pv::LogCapture log;
  batcher->Batch();
  EXPECT_EQ(MergedNames(), (std::vector<std::string>{"patch-0-Red-0", "patch-0-Red-1"}));
  EXPECT_EQ(Merged("patch-0-Red-0").mesh()->vertexCount(), 40000);
  EXPECT_EQ(Merged("patch-0-Red-1").mesh()->vertexCount(), 60000);
  EXPECT_EQ(log.Count(pv::LogLevel::Error, "'Huge' has 70000 vertices"), 1);
  EXPECT_TRUE(huge.sceneObject().activeSelf()) << "a source that is not merged stays drawn";
}

TEST_F(AreaBatcherTest, MultiMaterialSourceGoesIntoEachGroupWithItsOwnTriangles) {
  auto mesh = pv::render::shapes::Cube();
  // A copy, because the first SetTriangles below overwrites the list it is taken from.
  const auto all = mesh->triangles(0);
  const size_t half = all.size() / 2;
  mesh->SetTriangles({all.begin(), all.begin() + long(half)}, 0);
  mesh->SetTriangles({all.begin() + long(half), all.end()}, 1);
  mesh->SetTriangles({all.begin(), all.begin() + 3}, 2);  // drawn with the last material, blue
  Source("TwoTone", {0, 0, 0}, mesh, {red, blue});
  batcher->Batch();
  ASSERT_EQ(MergedNames(), (std::vector<std::string>{"patch-0-Red-0", "patch-0-Blue-0"}));
  const Mesh& redPart = *Merged("patch-0-Red-0").mesh();
  const Mesh& bluePart = *Merged("patch-0-Blue-0").mesh();
  EXPECT_EQ(redPart.vertexCount(), mesh->vertexCount());
  // The red group starts with this sub-mesh, so its indices need no offset and equal the source's.
  EXPECT_EQ(redPart.triangles(0), mesh->triangles(0));
  EXPECT_EQ(bluePart.vertexCount(), 2 * mesh->vertexCount()) << "sub-meshes 1 and 2, each with every vertex";
  EXPECT_EQ(bluePart.triangles(0).size(), half + 3);
}

TEST_F(AreaBatcherTest, SettingsChooseTheCopiedChannels) {
  auto coloured = pv::render::shapes::Cube();
  coloured->SetColors(std::vector<pv::Color>(size_t(coloured->vertexCount()), pv::Color{1, 0, 0, 1}));
  auto plain = Points(3);
  Source("Coloured", {1, 2, 3}, coloured, {red});
  Source("Plain", {-1, 0, 0}, plain, {red});
  // The pivots take the first channel left free: with UV0 and UV1 on, that is 2. `UVIndex` has to
  // name exactly that one, or the batch is refused as in MistakesAreLoggedAndSkipped.
  batcher->settings = {.Colors = true, .UV0 = true, .UV1 = true, .Pivots = {.Write = true, .UVIndex = 2}};
  batcher->Batch();
  const Mesh& merged = *Merged("patch-0-Red-0").mesh();
  // "Coloured" comes first, so merged vertex 0 is its first vertex and vertex n is the first of
  // "Plain".
  const size_t n = size_t(coloured->vertexCount());
  ASSERT_EQ(merged.vertexCount(), int(n) + 3);
  EXPECT_EQ(merged.uv(0)[0], coloured->uv(0)[0]);
  EXPECT_EQ(merged.uv(0)[n], pv::Vec4(0)) << "a mesh without the channel gives zeros";
  EXPECT_EQ(merged.uv(1)[0], pv::Vec4(0));
  EXPECT_EQ(merged.colors()[0], (pv::Color{1, 0, 0, 1}));
  EXPECT_EQ(merged.colors()[n], pv::Color::White()) << "a mesh without colours is white";
  EXPECT_EQ(merged.uv(2)[0], pv::Vec4(1, 2, 3, 0)) << "the source's pivot, in the merged object's space";
  EXPECT_EQ(merged.uv(2)[n], pv::Vec4(-1, 0, 0, 0));
}

TEST_F(AreaBatcherTest, MistakesAreLoggedAndSkipped) {
  auto cube = pv::render::shapes::Cube();
  auto& bare = Source("Bare", {0, 0, 0}, cube, {});
  auto noNormals = std::make_shared<Mesh>();
  noNormals->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  noNormals->SetTriangles({0, 1, 2});
  auto& flat = Source("NoNormals", {0, 0, 0}, noNormals, {red});
  {
    pv::LogCapture log;
    batcher->Batch();
    EXPECT_EQ(log.Count(pv::LogLevel::Error, "'Bare', sub-mesh 0 has no material!"), 1);
    EXPECT_EQ(log.Count(pv::LogLevel::Error, "'NoNormals' has no normal for every vertex"), 1);
    EXPECT_TRUE(bare.sceneObject().activeSelf());
    EXPECT_TRUE(flat.sceneObject().activeSelf());
  }
  // The channels have to follow on from 0 without a gap: UV1 may not stand alone, and the pivots
  // may neither reuse channel 0 while UV0 is on nor skip to 3 when nothing comes before them.
  const struct {
    BatchSettings settings;
    const char* problem;
  } bad[] = {
      {{.UV0 = false, .UV1 = true, .Pivots = {}}, "UV1 needs UV0"},
      {{.UV0 = true, .Pivots = {.Write = true, .UVIndex = 0}}, "the next free UV channel is 1"},
      {{.UV0 = false, .Pivots = {.Write = true, .UVIndex = 3}}, "the next free UV channel is 0"},
  };
  // A source that can be merged, so that Batched() is false because of the settings and not for
  // want of work.
  Source("Good", {1, 0, 0}, cube, {red});
  for (const auto& c : bad) {
    pv::LogCapture log;
    batcher->Dispose();
    batcher->settings = c.settings;
    batcher->Batch();
    EXPECT_EQ(log.Count(pv::LogLevel::Error, c.problem), 1) << c.problem;
    EXPECT_FALSE(batcher->Batched());
  }
  batcher->settings = {};
  // A count of 0 leaves no cell, and 1000 per axis asks for a billion; each is refused with one
  // error and nothing is merged.
  for (glm::ivec3 counts : {glm::ivec3(2, 0, 1), glm::ivec3(1000, 1000, 1000)}) {
    pv::LogCapture log;
    batcher->segmentCounts = counts;
    batcher->Batch();
    EXPECT_EQ(log.Count(pv::LogLevel::Error, "AreaBatcher on 'Area': segmentCounts"), 1);
    EXPECT_FALSE(batcher->Batched());
  }
}

TEST_F(AreaBatcherTest, DisposeRestoresEverySourceAndBatchingAgainStartsClean) {
  auto cube = pv::render::shapes::Cube();
  Source("A", {0, 0, 0}, cube, {red});
  auto& hidden = Source("Hidden", {1, 0, 0}, cube, {red});
  hidden.sceneObject().SetActive(false);
  // Batching starts by disposing, and disposing activates every renderer's object below the root:
  // the hidden source is merged as well.
  for (int pass = 0; pass < 2; ++pass) {
    // The second pass must find the same two sources: if the first merged mesh were taken as a
    // source too, the vertex count would grow beyond that of two cubes.
    batcher->Batch();
    EXPECT_EQ(MergedNames(), (std::vector<std::string>{"patch-0-Red-0"})) << pass;
    EXPECT_EQ(Merged("patch-0-Red-0").mesh()->vertexCount(), 2 * cube->vertexCount()) << pass;
  }
  // Still usable after Dispose, which removes the root's children and not the root.
  const auto& patchesRoot = batcher->patchesRoot->transform();
  EXPECT_EQ(patchesRoot.childCount(), 1);
  EXPECT_FALSE(hidden.sceneObject().activeSelf());

  batcher->Dispose();
  EXPECT_FALSE(batcher->Batched());
  EXPECT_EQ(patchesRoot.childCount(), 0);
  EXPECT_TRUE(area->transform().Find("A")->sceneObject().activeSelf());
  EXPECT_TRUE(hidden.sceneObject().activeSelf());
}

TEST_F(AreaBatcherTest, BatchedAreaDrawsOncePerMergedMesh) {
  auto& camera = engine->CreateObject("Camera").AddComponent<pv::render::Camera>();
  camera.transform().SetPosition({0, 0, -20});
  auto cube = pv::render::shapes::Cube();
  // x runs from -4.5 to 4.5 in steps of 1, five cubes a row on each side and none on the shared
  // face at 0. Every third cube is blue, 10 of 30, and both cells hold both materials.
  for (int i = 0; i < 30; ++i) Source("Cube" + std::to_string(i), {float(i % 10) - 4.5f, 0, float(i / 10)}, cube, {i % 3 ? red : blue});
  batcher->segmentCounts = {2, 1, 1};
  auto& render = pv::render::RenderSystem::Get(engine.engine());
  auto& backend = static_cast<pv::render::NullRenderer&>(render.renderer());
  render.RenderCameras();
  render.EndFrame();
  EXPECT_EQ(backend.frame().materials.size(), 30u);

  batcher->Batch();
  render.RenderCameras();
  render.EndFrame();
  auto drawn = backend.frame().materials;
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<std::string>{"Blue", "Blue", "Red", "Red"})) << "one draw per cell and material";
  int triangles = 0;
  // Four draws alone would not show a lost or doubled cube; the triangle total does.
  for (const auto& filter : batcher->Patches()) triangles += int(filter->mesh()->triangles(0).size() / 3);
  EXPECT_EQ(triangles, 30 * int(cube->triangles(0).size() / 3));
}

}  // namespace
}  // namespace palvex::tech_art
