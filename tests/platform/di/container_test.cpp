/*
 * Binds small types in scopes and checks which object each request yields, how constructor
 * parameters are filled, and in what order a scope builds and ends its services. A binding
 * combines contracts (the types it answers to), a lifetime and a source; requests look in their
 * own scope first and then walk up through the parents. Most checks compare addresses, since
 * sharing is the point and not the values held. The later tests record construction, hooks and
 * destruction in a shared journal, so its order of lines is the behaviour being fixed.
 */
#include "platform/di/container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/di/installer.h"
#include "platform/engine/log.h"

namespace pv::di {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class IGreeter {
 public:
  virtual ~IGreeter() = default;
  virtual std::string Greet() const = 0;
};
class INamed {
 public:
  virtual ~INamed() = default;
  virtual std::string Name() const = 0;
};

// Two interfaces of which the second is not first in memory, so a wrong cast shows.
class Greeter : public IGreeter, public INamed {
 public:
  using Interfaces = Types<IGreeter, INamed>;
  std::string Greet() const override { return "hello"; }
  std::string Name() const override { return "greeter"; }
};

struct Counter {
  int value = 0;
};

// Takes one parameter of every kind the container fills.
class Needy {
 public:
  using Inject = Ctor<Counter&, const Greeter&, INamed*, std::vector<IGreeter*>, DiContainer&>;
  // The types in Ctor stand in the order of these parameters. A reference needs a binding, a
  // pointer may come back null, a vector collects what is bound and may be empty, and DiContainer&
  // is the scope that builds the object.
  Needy(Counter& counter, const Greeter& greeter, INamed* named, std::vector<IGreeter*> all, DiContainer& scope)
      : counter(counter), greeter(greeter), named(named), all(std::move(all)), scope(scope) {}
  Counter& counter;
  const Greeter& greeter;
  INamed* named;
  std::vector<IGreeter*> all;
  DiContainer& scope;
};

TEST(DiContainer, ContractsDecideWhichTypesResolve) {
  struct Case {
    const char* name;
    std::function<void(Binder<Greeter>&)> bind;
    bool self, greeter, named;
  };
  const Case cases[] = {
      {"to itself", [](Binder<Greeter>&) {}, true, false, false},
      {"to one interface", [](Binder<Greeter>& b) { b.To<INamed>(); }, false, false, true},
      {"to a listed set", [](Binder<Greeter>& b) { b.To<INamed, Greeter>(); }, true, false, true},
      {"to its interfaces", [](Binder<Greeter>& b) { b.ToInterfaces(); }, false, true, true},
      {"to its interfaces and itself", [](Binder<Greeter>& b) { b.ToInterfacesAndSelf(); }, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DiContainer scope("test");
    // The lifetime is set before the contracts here and after them in other tests, so the binder's
    // calls have to work in either order.
    auto binder = scope.Bind<Greeter>().AsSingle();
    c.bind(binder);
    EXPECT_EQ(scope.TryResolve<Greeter>() != nullptr, c.self);
    EXPECT_EQ(scope.TryResolve<IGreeter>() != nullptr, c.greeter);
    EXPECT_EQ(scope.TryResolve<INamed>() != nullptr, c.named);
    if (c.named) {
      EXPECT_EQ(scope.Resolve<INamed>().Name(), "greeter");  // the cast lands on the right base
    }
    if (c.self && c.named) {
      // Two contracts of one binding must lead to one object. The static_cast is needed because
      // the INamed part of a Greeter has an address of its own.
      EXPECT_EQ(&scope.Resolve<INamed>(), static_cast<INamed*>(&scope.Resolve<Greeter>()));
    }
  }
}

TEST(DiContainer, SingleIsSharedAndTransientIsNewPerRequest) {
  DiContainer scope("test");
  scope.Bind<Counter>().AsSingle();
  scope.Bind<Greeter>().AsTransient();
  EXPECT_EQ(&scope.Resolve<Counter>(), &scope.Resolve<Counter>());
  // The scope keeps the transients it hands out until it ends, so both objects are alive here and
  // their addresses cannot coincide by reuse.
  EXPECT_NE(&scope.Resolve<Greeter>(), &scope.Resolve<Greeter>());
}

TEST(DiContainer, ConstructorParametersOfEveryKind) {
  DiContainer scope("test");
  scope.Bind<Counter>().AsSingle();
  scope.Bind<Greeter>().ToInterfacesAndSelf().AsSingle();
  scope.Bind<Needy>().AsSingle();
  Needy& needy = scope.Resolve<Needy>();
  EXPECT_EQ(&needy.counter, &scope.Resolve<Counter>());
  EXPECT_EQ(&needy.greeter, &scope.Resolve<Greeter>());
  EXPECT_EQ(needy.named, &scope.Resolve<INamed>());
  EXPECT_THAT(needy.all, ElementsAre(&scope.Resolve<IGreeter>()));
  EXPECT_EQ(&needy.scope, &scope);

  DiContainer bare("bare");  // the pointer reads null when nothing is bound
  bare.Bind<Counter>().AsSingle();
  // Bound only to itself, this Greeter satisfies the const Greeter& parameter but answers to
  // neither interface, which leaves the pointer null and the vector empty.
  bare.Bind<Greeter>().AsSingle();
  bare.Bind<Needy>().AsSingle();
  EXPECT_EQ(bare.Resolve<Needy>().named, nullptr);
  EXPECT_TRUE(bare.Resolve<Needy>().all.empty());
}

struct Reward {
  using Inject = Ctor<int, int, const std::string&, Counter&>;
  Reward(int coins, int multiplier, const std::string& currency, Counter& counter)
      : coins(coins), multiplier(multiplier), currency(currency), counter(counter) {}
  int coins, multiplier;
  std::string currency;
  Counter& counter;
};

TEST(DiContainer, ExtraArgumentsFillParametersByTypeInOrder) {
  DiContainer scope("test");
  Counter own;
  scope.Bind<Counter>().AsSingle();
  // Each argument goes to the first free parameter of its type: 100 to coins, 3 to multiplier.
  // std::ref passes the object itself, so the Counter& parameter refers to own and not to a copy.
  scope.Bind<Reward>().AsSingle().WithArguments(100, 3, std::string("coins"), std::ref(own));
  Reward& reward = scope.Resolve<Reward>();
  EXPECT_EQ(reward.coins, 100);
  EXPECT_EQ(reward.multiplier, 3);
  EXPECT_EQ(reward.currency, "coins");
  EXPECT_EQ(&reward.counter, &own);  // the given reference wins over the binding

  auto made = scope.Instantiate<Reward>(7, 2, std::string("gems"));
  EXPECT_EQ(made->coins, 7);
  // The arguments of the binding are not used for Instantiate(). No Counter was passed this time,
  // so that parameter falls back to the scope.
  EXPECT_EQ(&made->counter, &scope.Resolve<Counter>());
}

struct PoolHolder {
  using Inject = Ctor<Named<"object_pool_go", Counter&>, Counter&, Named<"missing", Counter*>>;
  // Named pairs an id with a parameter type, so two Counter& parameters can receive different
  // objects. With an id that has no binding, the pointer form yields null.
  PoolHolder(Counter& holder, Counter& plain, Counter* missing) : holder(holder), plain(plain), missing(missing) {}
  Counter& holder;
  Counter& plain;
  Counter* missing;
};

TEST(DiContainer, IdsSeparateBindingsOfOneType) {
  DiContainer project("project");
  Counter pool{1}, other{2};
  project.Bind<Counter>().WithId("object_pool_go").FromInstance(pool);
  DiContainer scope("Shop", &project);
  scope.Bind<Counter>().FromInstance(other);
  scope.Bind<PoolHolder>().AsSingle();
  PoolHolder& holder = scope.Resolve<PoolHolder>();
  // The id is found by walking up to the project, while the plain Counter& stops at the nearer
  // binding in the scope.
  EXPECT_EQ(&holder.holder, &pool);
  EXPECT_EQ(&holder.plain, &other);
  EXPECT_EQ(holder.missing, nullptr);
  // A collection asked for without an id leaves out the bindings that have one, so pool is absent
  // although its scope is searched.
  EXPECT_THAT(scope.ResolveAll<Counter>(), ElementsAre(&other));
  EXPECT_THAT([&] { project.Resolve<Counter>("nope"); },
              ::testing::ThrowsMessage<std::logic_error>(HasSubstr("Counter with the id 'nope' in scope 'project'")));
}

TEST(DiContainer, FromInstanceBindsTheObjectAsItIs) {
  // The container does not own an instance given to it. Declared before the scope, this one is
  // destroyed after it.
  Greeter existing;
  DiContainer scope("test");
  scope.Bind<Greeter>().To<INamed>().FromInstance(existing);
  EXPECT_EQ(&scope.Resolve<INamed>(), static_cast<INamed*>(&existing));
}

TEST(DiContainer, ChildScopesWalkUpAndTheNearestBindingWins) {
  DiContainer project("project");
  project.Bind<Counter>().AsSingle();
  project.Bind<Greeter>().AsSingle();
  DiContainer game("Game", &project);
  game.Bind<Greeter>().AsSingle();
  DiContainer miniGame("Sorting", &game);

  EXPECT_EQ(&miniGame.Resolve<Counter>(), &project.Resolve<Counter>());
  EXPECT_EQ(&miniGame.Resolve<Greeter>(), &game.Resolve<Greeter>());
  EXPECT_NE(&game.Resolve<Greeter>(), &project.Resolve<Greeter>());
  // A service bound in the parent is built there, from the parent's bindings.
  miniGame.Bind<Counter>().AsSingle();
  project.Bind<Needy>().AsSingle();
  project.Bind<Greeter>().To<INamed>().AsSingle();
  // Needy is asked for through miniGame, which has a Counter of its own, yet it gets the
  // project's. A service shared by the whole project would otherwise hold on to an object from a
  // child that may end sooner.
  EXPECT_EQ(&miniGame.Resolve<Needy>().counter, &project.Resolve<Counter>());
  EXPECT_EQ(&miniGame.Resolve<Needy>().scope, &project);
  EXPECT_EQ(project.TryResolve<IGreeter>(), nullptr);  // nothing leaks upwards
}

TEST(DiContainer, CollectionsHoldEveryBindingInBindingOrder) {
  struct Other : IGreeter {
    std::string Greet() const override { return "other"; }
  };
  DiContainer project("project");
  project.Bind<Greeter>().To<IGreeter>().AsSingle();
  DiContainer child("child", &project);
  child.Bind<Other>().To<IGreeter>().AsSingle();
  child.Bind<Greeter>().To<IGreeter>().AsTransient();
  std::vector<std::string> greetings;
  for (IGreeter* g : child.ResolveAll<IGreeter>()) greetings.push_back(g->Greet());
  // The parent's bindings come first, then the child's in the order they were made. Nearer
  // bindings do not hide farther ones here, unlike in a single Resolve().
  EXPECT_THAT(greetings, ElementsAre("hello", "other", "hello"));
  // A collection with no bindings is empty and not an error.
  EXPECT_THAT(child.ResolveAll<INamed>(), ::testing::IsEmpty());
}

struct Loop {
  using Inject = Ctor<Loop&>;
  // Building a Loop needs a Loop that is still being built; the container has to notice this, as
  // it would otherwise recurse without end.
  explicit Loop(Loop&) {}
};

TEST(DiContainer, ErrorsNameTheTypeAndTheScope) {
  DiContainer project("project");
  DiContainer scope("Game", &project);
  scope.Bind<Greeter>().To<IGreeter>().AsSingle();
  scope.Bind<Greeter>().To<IGreeter>().AsSingle();
  // An abstract type bound without an instance cannot be built, but it still counts as the third
  // IGreeter binding. The ambiguity is reported before anything is built.
  scope.Bind<IGreeter>().To<IGreeter>();
  scope.Bind<Loop>().AsSingle();
  scope.Bind<INamed>();

  // Returns the text of the error so that each check can compare it. "no error" makes a call that
  // wrongly succeeds show up in the failed comparison.
  auto message = [&](auto resolve) {
    try {
      resolve();
    } catch (const std::logic_error& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  // The scopes searched are listed from the one asked up to the root.
  EXPECT_EQ(message([&] { scope.Resolve<Counter>(); }),
            "DiContainer::Resolve(): nothing is bound to pv::di::(anonymous namespace)::Counter in scope 'Game' < 'project'");
  EXPECT_THAT(message([&] { scope.Resolve<IGreeter>(); }), HasSubstr("IGreeter has 3 bindings in scope 'Game'"));
  EXPECT_THAT(message([&] { scope.Resolve<Loop>(); }), HasSubstr("Loop in scope 'Game' depends on itself"));
  EXPECT_THAT(message([&] { scope.Resolve<INamed>(); }), HasSubstr("INamed in scope 'Game' has no source"));
}

// Writes what happens to a shared journal.
struct Journal {
  std::vector<std::string> lines;
};
// Each N makes a separate type, so one template gives as many distinct services as a test needs.
// It declares no Interfaces list, yet ToInterfaces() still binds both hooks.
template <int N>
class Service : public IInitializable, public IDisposable {
 public:
  using Inject = Ctor<Journal&>;
  explicit Service(Journal& journal) : journal_(journal) { journal_.lines.push_back("new " + std::to_string(N)); }
  ~Service() override { journal_.lines.push_back("free " + std::to_string(N)); }
  void Initialize() override { journal_.lines.push_back("init " + std::to_string(N)); }
  void Dispose() override { journal_.lines.push_back("dispose " + std::to_string(N)); }

 private:
  Journal& journal_;
};

class JournalInstaller : public Installer {
 public:
  explicit JournalInstaller(Journal& journal) : journal_(journal) {}
  void InstallBindings(DiContainer& c) override {
    journal_.lines.push_back("install");
    c.Bind<Journal>().FromInstance(journal_);
    c.Bind<Service<1>>().ToInterfaces().AsSingle();            // lazy, but initializable: made to initialise
    c.Bind<Service<2>>().ToInterfacesAndSelf().AsSingle().NonLazy();
    c.Bind<Service<3>>().AsSingle().NonLazy();                 // to itself: no hooks
    c.Bind<Service<4>>().AsSingle();                           // lazy and never asked for
    c.Bind<Service<5>>().ToInterfaces().NonLazy();             // a transient: made once, for the build
  }

 private:
  Journal& journal_;
};

TEST(DiContainer, BuildRunsInstallersThenNonLazyThenInitialiseAndEndDisposesInReverse) {
  // The journal lives outside the inner block because the services write to it from their
  // destructors when the scope ends.
  Journal journal;
  JournalInstaller installer(journal);
  {
    DiContainer scope("test");
    Installer* installers[] = {&installer};
    scope.Build(installers);
    // Non-lazy services are built first, in binding order: 2, 3, 5. Collecting the initialisable
    // ones then creates 1, and Initialize() runs in binding order, not in order of construction.
    // The transient 5 appears once in each stage, so the object that was built is the one
    // initialised.
    EXPECT_THAT(journal.lines, ElementsAre("install", "new 2", "new 3", "new 5", "new 1", "init 1", "init 2", "init 5"));
    journal.lines.clear();
  }
  // Dispose runs against the order of initialisation and is finished before anything is freed, so
  // a Dispose() can still use other services. Freeing then reverses construction: built 2, 3, 5,
  // 1, freed 1, 5, 3, 2.
  EXPECT_THAT(journal.lines, ElementsAre("dispose 5", "dispose 2", "dispose 1", "free 1", "free 5", "free 3", "free 2"));
}

TEST(DiContainer, EndingAScopeEndsItsChildrenFirst) {
  Journal journal;
  DiContainer project("project");
  project.Bind<Journal>().FromInstance(journal);
  project.Bind<Service<1>>().ToInterfaces().AsSingle();
  project.Build();
  DiContainer child("child", &project);
  child.Bind<Service<2>>().ToInterfaces().AsSingle();
  child.Build();
  journal.lines.clear();

  project.End();
  // The child is disposed and freed completely before the parent starts, since its services may
  // use the parent's, as Service<2> uses the project's Journal.
  EXPECT_THAT(journal.lines, ElementsAre("dispose 2", "free 2", "dispose 1", "free 1"));
  EXPECT_TRUE(child.ended());
  // Journal is bound in the project, but the ended child refuses before it looks anywhere, and the
  // message names the scope that was asked.
  EXPECT_THAT([&] { child.Resolve<Journal>(); },
              ::testing::ThrowsMessage<std::logic_error>("DiContainer::Resolve(): the scope 'child' has ended"));
  // An ended scope cannot gain children either: the constructor throws, so no object is left
  // behind.
  EXPECT_THROW(DiContainer("late", &project), std::logic_error);
}

TEST(DiContainer, AFailingDisposeIsLoggedAndTheOthersStillRun) {
  struct Failing : IDisposable {
    void Dispose() override { throw std::runtime_error("boom"); }
  };
  Journal journal;
  // The capture must outlive the scope, because the failure is logged while the scope is being
  // destroyed.
  LogCapture log;
  {
    DiContainer scope("test");
    scope.Bind<Journal>().FromInstance(journal);
    scope.Bind<Service<1>>().ToInterfaces().AsSingle();
    // Failing has no Initialize(), so without NonLazy() nothing would create it and there would be
    // nothing to dispose.
    scope.Bind<Failing>().ToInterfaces().AsSingle().NonLazy();
    scope.Build();
    // A scope can be built once; a second Build() throws and leaves the running services to be
    // disposed as usual.
    EXPECT_THROW(scope.Build(), std::logic_error);
  }
  // Failing was bound last and is disposed first, so this line in the journal proves that the loop
  // went on after the exception.
  EXPECT_THAT(journal.lines, ::testing::Contains("dispose 1"));
  EXPECT_EQ(log.Count(LogLevel::Error, "failed: boom"), 1);
}

}  // namespace
}  // namespace pv::di
