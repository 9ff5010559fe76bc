/*
 * Tests objects that a DiContainer builds on request: typed factories, a DiFactory that injects
 * what it creates, and memory pools that reuse their items. Each test binds its pieces in a local
 * scope, resolves the factory or pool from it, and compares addresses to prove that references
 * lead to the scope's own WindowsController. The pool tests cover plain objects first, then
 * components that come from a FakeContent template and are parked under a holder object. No scope
 * is built explicitly here; resolving is enough to create what is bound.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_engine.h"
#include "platform/di/factory.h"
#include "platform/di/fake_content.h"
#include "platform/di/memory_pool.h"
#include "platform/engine/scene.h"

namespace pv::di {
namespace {

using ::testing::ElementsAre;

struct WindowsController {};

class ShowWindowCommand {
 public:
  using Inject = Ctor<WindowsController&, std::string>;
  // The container resolves the controller, while the string is the argument given to Create.
  ShowWindowCommand(WindowsController& windows, std::string window) : windows(windows), window(std::move(window)) {}
  WindowsController& windows;
  std::string window;
};

class ShowWindowCommandFactory : public Factory<ShowWindowCommand, std::string> {
 public:
  using Factory::Factory;
};

// Its parameters come from Create: a reference that cannot be copied, then a value.
struct ElementView {
  using Inject = Ctor<WindowsController&, const WindowsController&, int>;
  // The two controllers differ only in const, so the test can tell the resolved one from the one
  // handed to Create.
  ElementView(WindowsController& resolved, const WindowsController& parent, int index)
      : resolved(resolved), parent(parent), index(index) {}
  WindowsController& resolved;
  const WindowsController& parent;
  int index;
};

TEST(Factory, BuildsANewInjectedObjectPerRequest) {
  DiContainer scope("ui");
  scope.Bind<WindowsController>().AsSingle();
  scope.Bind<ShowWindowCommandFactory>().AsSingle();
  auto& factory = scope.Resolve<ShowWindowCommandFactory>();
  auto a = factory.Create("MainScreen");
  auto b = factory.Create("Victory");
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(&a->windows, &scope.Resolve<WindowsController>());
  EXPECT_EQ(b->window, "Victory");

  // The Factory template can be bound as it is, without a derived class.
  scope.Bind<Factory<ElementView, const WindowsController&, int>>().AsSingle();
  const WindowsController parent;
  auto view = scope.Resolve<Factory<ElementView, const WindowsController&, int>>().Create(parent, 4);
  // Comparing addresses proves that the reference went through Create without a copy; a copy would
  // sit elsewhere.
  EXPECT_EQ(&view->parent, &parent);
  EXPECT_EQ(&view->resolved, &scope.Resolve<WindowsController>());
  EXPECT_EQ(view->index, 4);
}

struct MovementModel {
  // Keeps the address only, so the controller must outlive the model.
  void Construct(WindowsController& windows) { this->windows = &windows; }
  using InjectMethod = Method<&MovementModel::Construct>;
  WindowsController* windows = nullptr;
};

class MovementModelFactory : public DiFactory {
 public:
  std::unique_ptr<MovementModel> Create() { return CreateInternal<MovementModel>(); }
  // Injects an object the factory did not build, here one on the test's stack.
  void Refresh(MovementModel& model) { Inject(model); }
};

TEST(DiFactory, ReceivesItsScopeByInjectionAndInjectsWhatItBuilds) {
  DiContainer scope("scope");
  scope.Bind<WindowsController>().AsSingle();
  scope.Bind<MovementModelFactory>().AsSingle();
  auto model = scope.Resolve<MovementModelFactory>().Create();
  EXPECT_EQ(model->windows, &scope.Resolve<WindowsController>());
  MovementModel existing;
  scope.Resolve<MovementModelFactory>().Refresh(existing);
  EXPECT_EQ(existing.windows, &scope.Resolve<WindowsController>());

  MovementModelFactory loose;  // built outside a scope: nothing to inject from
  EXPECT_THROW(loose.Create(), std::logic_error);
}

struct Row {
  using Inject = Ctor<WindowsController&>;
  explicit Row(WindowsController& windows) : windows(windows) { ++made; }
  void OnSpawned(int stage) { journal.push_back("spawn " + std::to_string(stage)); }
  void OnDespawned() { journal.push_back("despawn"); }
  WindowsController& windows;
  std::vector<std::string> journal;
  // Counts constructions over the whole process, not per pool.
  static inline int made = 0;
};
using RowPool = MemoryPool<Row, int>;

TEST(MemoryPool, FillsItsInitialSizeAndReusesDespawnedItems) {
  // The counter is static, so rows made by an earlier run would otherwise spoil the counts below.
  Row::made = 0;
  DiContainer scope("scope");
  scope.Bind<WindowsController>().AsSingle();
  scope.Bind<RowPool>().AsSingle().WithArguments(PoolSettings{.initialSize = 2});
  RowPool& pool = scope.Resolve<RowPool>();
  EXPECT_EQ(Row::made, 2);
  EXPECT_EQ(pool.numInactive(), 2);

  Row& a = pool.Spawn(1);
  Row& b = pool.Spawn(2);
  Row& c = pool.Spawn(3);  // beyond the initial size: a new one
  EXPECT_EQ(Row::made, 3);
  EXPECT_EQ(&c.windows, &scope.Resolve<WindowsController>());
  pool.Despawn(b);
  // The two prefilled rows went to a and b, and c was new, so b is the only free item and has to
  // come back.
  EXPECT_EQ(&pool.Spawn(4), &b);
  EXPECT_THAT(b.journal, ElementsAre("spawn 2", "despawn", "spawn 4"));
  // Active are a, c and the respawned b.
  EXPECT_EQ(pool.numActive(), 3);
  pool.Despawn(a);
  EXPECT_THROW(pool.Despawn(a), std::logic_error);
  // This row raises Row::made too, which is harmless only because the counts were checked above.
  Row stranger(scope.Resolve<WindowsController>());
  EXPECT_THROW(pool.Despawn(stranger), std::logic_error);
}

class Item : public Component {
 public:
  void OnSpawned(int stage) { this->stage = stage; }
  int stage = 0;
};

TEST(MemoryPool, ComponentItemsAreTemplateInstancesParkedInactiveUnderTheHolder) {
  pv::testing::TestEngine engine;
  // The subsystem is registered under its base type ContentSource, so the cast is needed to reach
  // the templates map.
  auto& content = static_cast<testing::FakeContent&>(
      engine->AddSubsystem<ContentSource>(std::make_unique<testing::FakeContent>()));
  content.templates["templates/Item.json"] = [](SceneObject& root) { root.AddComponent<Item>(); };
  Scene& scene = engine->scenes().CreateScene("Ui");
  SceneObject& holder = scene.CreateObject("ObjectPool");
  SceneObject& list = scene.CreateObject("List");

  DiContainer scope("Ui");
  scope.SetHierarchy(scene);
  scope.Bind<MemoryPool<Item, int>>().AsSingle().WithArguments(
      PoolSettings{.initialSize = 1, .templatePath = "templates/Item.json", .holder = holder.handle()});
  auto& pool = scope.Resolve<MemoryPool<Item, int>>();
  ASSERT_EQ(holder.transform().childCount(), 1);
  EXPECT_FALSE(holder.transform().GetChild(0).sceneObject().activeSelf());

  Item& item = pool.Spawn(5);
  EXPECT_TRUE(item.sceneObject().activeSelf());
  EXPECT_EQ(item.stage, 5);
  // Moves the item out of the holder while it is in use; Despawn has to bring it back as well as
  // deactivate it.
  item.transform().SetParent(&list.transform());
  pool.Despawn(item);
  EXPECT_FALSE(item.sceneObject().activeSelf());
  EXPECT_EQ(item.transform().parent(), &holder.transform());

  // The item is parked in the pool when it is destroyed, so Spawn must skip the dead entry and
  // make another. One child is left: the old one is gone and the new one took its place.
  engine->DestroyImmediate(item.sceneObject());  // an item destroyed from outside is replaced
  EXPECT_TRUE(pool.Spawn(6).isActiveAndEnabled());
  EXPECT_EQ(holder.transform().childCount(), 1);
}

}  // namespace
}  // namespace pv::di
