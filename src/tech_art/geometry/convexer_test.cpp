/*
 * Generate() works in three stages: it scatters the copies and gathers their renderers, builds one
 * hull from all of them, then destroys the copies. The gathered pointers refer to components of
 * the copies, so the hull has to be built before the last stage.
 */
#include "tech_art/geometry/convexer_test.h"

#include "platform/assets/content.h"
#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "tech_art/geometry/convexer.h"

namespace palvex::tech_art {

void ConvexerTest::Generate() {
  auto* content = engine().FindSubsystem<pv::assets::Content>();
  if (!filter || !cube || !content) {
    pv::log::Error("ConvexerTest on '" + sceneObject().name() + "': needs a filter, a cube template and content");
    return;
  }
  std::uniform_real_distribution<float> unit(0, 1);
  // Maps a draw from 0..1 linearly onto lo..hi: for -1 and 1, a draw of 0.75 gives 0.5. Each call
  // advances random_, so pressing on with the same component gives a new heap every time.
  auto between = [&](float lo, float hi) { return lo + (hi - lo) * unit(random_); };
  std::vector<pv::SceneObject*> copies;
  std::vector<pv::render::MeshRenderer*> renderers;
  for (int i = 0; i < count; ++i) {
    pv::assets::InstantiateOptions options;
    options.scene = sceneObject().scene();
    pv::SceneObject& copy = content->Instantiate(*cube, options);
    copy.transform().SetPosition({between(-1, 1), between(-1, 1), between(-1, 1)});
    copy.transform().SetEulerAngles({between(0, 360), between(0, 360), between(0, 360)});
    copy.transform().SetLocalScale(pv::Vec3(1 + unit(random_)));
    copies.push_back(&copy);
    for (auto* renderer : copy.GetComponentsInChildren<pv::render::MeshRenderer>(true)) renderers.push_back(renderer);
  }
  filter->SetMesh(Convexer::Execute(renderers));
  for (pv::SceneObject* copy : copies) engine().DestroyImmediate(*copy);
}

PV_REGISTER_COMPONENT(ConvexerTest, "ConvexerTest");

}  // namespace palvex::tech_art
