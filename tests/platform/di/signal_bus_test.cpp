/*
 * Tests a bus that delivers typed signals to subscribers, both alone and installed in nested
 * container scopes. A signal type has to be declared before it can be fired or subscribed to;
 * TryFire is the silent exception. With nested scopes, a child's bus knows its parent's bus and
 * passes subscriptions to signals declared there, and these end with the child. Handlers append to
 * a vector, so the tests see who was called and in what order.
 */
#include "platform/di/signal_bus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace pv::di {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct MiniGameStartSignal {
  int LevelNumber;
};
struct LocalSignal {
  int value;
};

TEST(SignalBus, FireReachesSubscribersUntilTheyUnsubscribe) {
  SignalBus bus;
  bus.Declare<MiniGameStartSignal>();
  std::vector<int> seen;
  SignalSubscription first = bus.Subscribe<MiniGameStartSignal>([&](const auto& s) { seen.push_back(s.LevelNumber); });
  // Negates the number, so the record tells the two subscribers apart.
  bus.Subscribe<MiniGameStartSignal>([&](const auto& s) { seen.push_back(-s.LevelNumber); });
  bus.Fire(MiniGameStartSignal{3});
  bus.Unsubscribe(first);
  bus.Unsubscribe(first);  // a second time does nothing
  bus.TryFire(MiniGameStartSignal{4});
  // Signal 3 reaches both handlers in the order they subscribed, giving 3 and -3; signal 4 comes
  // after the first has left and gives only -4.
  EXPECT_THAT(seen, ElementsAre(3, -3, -4));
  EXPECT_EQ(bus.subscriberCount<MiniGameStartSignal>(), 1u);
}

TEST(SignalBus, UndeclaredSignalsAreErrorsForFireAndSilentForTryFire) {
  SignalBus bus;
  EXPECT_THAT([&] { bus.Fire(MiniGameStartSignal{1}); },
              ::testing::ThrowsMessage<std::logic_error>(
                  "SignalBus::Fire(): the signal pv::di::(anonymous namespace)::MiniGameStartSignal is not declared"));
  EXPECT_THAT([&] { bus.Subscribe<MiniGameStartSignal>([](const auto&) {}); },
              ::testing::ThrowsMessage<std::logic_error>(HasSubstr("SignalBus::Subscribe(): the signal")));
  EXPECT_NO_THROW(bus.TryFire(MiniGameStartSignal{1}));
  bus.Declare<MiniGameStartSignal>();
  EXPECT_NO_THROW(bus.Fire(MiniGameStartSignal{1}));  // declared, nobody listening
  EXPECT_THROW(bus.Declare<MiniGameStartSignal>(), std::logic_error);
}

TEST(SignalBus, AChildScopeDeclaresItsOwnSignalsAndReachesItsParents) {
  DiContainer project("project");
  SignalBusInstaller installer;
  // The same installer serves both scopes, yet each gets its own bus.
  Installer* installers[] = {&installer};
  project.Build(installers);
  SignalBus& projectBus = project.Resolve<SignalBus>();
  projectBus.Declare<MiniGameStartSignal>();
  std::vector<int> seen;
  {
    DiContainer miniGame("mini-game", &project);
    miniGame.Build(installers);
    SignalBus& local = miniGame.Resolve<SignalBus>();
    ASSERT_NE(&local, &projectBus);
    EXPECT_EQ(local.parent(), &projectBus);
    local.Declare<LocalSignal>();
    local.Subscribe<LocalSignal>([&](const auto& s) { seen.push_back(s.value); });
    // The local bus does not declare this signal, so the subscription lands on the parent's bus.
    local.Subscribe<MiniGameStartSignal>([&](const auto& s) { seen.push_back(s.LevelNumber); });
    local.Fire(LocalSignal{7});
    projectBus.Fire(MiniGameStartSignal{2});  // a fire in the parent reaches the child's subscriber
    EXPECT_FALSE(projectBus.IsDeclared<LocalSignal>());
    // A signal declared in a parent cannot be declared again below it, even though the child's own
    // bus has not declared it.
    EXPECT_THROW(local.Declare<MiniGameStartSignal>(), std::logic_error);
  }
  // The child's subscriptions on the parent's signals ended with it.
  EXPECT_EQ(projectBus.subscriberCount<MiniGameStartSignal>(), 0u);
  // The local bus is gone by now; 5 must not show up in the record.
  projectBus.Fire(MiniGameStartSignal{5});
  EXPECT_THAT(seen, ElementsAre(7, 2));
}

}  // namespace
}  // namespace pv::di
