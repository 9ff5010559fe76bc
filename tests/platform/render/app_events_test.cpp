/*
 * Checks how a stream of SDL events turns into the engine's focus and pause notifications. The
 * fixture subscribes to both signals and appends a word for each one raised, so a test compares
 * whole ordered lists and a missing, repeated or swapped notification fails. The same handler
 * lives for the whole test, so each expectation builds on the focus and pause state the earlier
 * events left.
 */
#include "platform/render/app_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/test_engine.h"
#include "platform/engine/log.h"

namespace pv::render {
namespace {

SDL_Event App(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

SDL_Event Window(Uint8 windowEvent) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = windowEvent;
  return e;
}

class AppEventsTest : public ::testing::Test {
 protected:
  AppEventsTest() {
    engine->focusChanged.Subscribe([this](bool on) { raised.push_back(on ? "focus" : "blur"); });
    engine->pauseChanged.Subscribe([this](bool on) { raised.push_back(on ? "pause" : "resume"); });
  }
  // Clears only the record, so the result holds what this batch raised, measured against the state
  // left by earlier batches.
  std::vector<std::string> Feed(std::initializer_list<SDL_Event> events) {
    raised.clear();
    for (const SDL_Event& e : events) events_.Handle(e);
    return raised;
  }

  testing::TestEngine engine;
  // Has to stay below engine: members are built in declaration order, and this one is built from
  // it.
  AppEvents events_{engine.engine()};
  std::vector<std::string> raised;
};

using Raised = std::vector<std::string>;

TEST_F(AppEventsTest, DesktopWindowFocusAndMinimise) {
  EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED)}), (Raised{"blur", "pause"}));
  EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)}), (Raised{"resume", "focus"}));
  // Restoring from a maximised window, or focus gained twice, changes nothing.
  EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_RESTORED), Window(SDL_WINDOWEVENT_FOCUS_GAINED)}), Raised{});
}

TEST_F(AppEventsTest, MobileTripToTheBackgroundPausesOnce) {
  // Three events but two notifications: the second background event and the memory warning add
  // nothing.
  EXPECT_EQ(Feed({App(SDL_APP_WILLENTERBACKGROUND), App(SDL_APP_DIDENTERBACKGROUND), App(SDL_APP_LOWMEMORY)}),
            (Raised{"blur", "pause"}));
  EXPECT_EQ(Feed({App(SDL_APP_WILLENTERFOREGROUND), App(SDL_APP_DIDENTERFOREGROUND)}), (Raised{"resume", "focus"}));
  // Focus lost first (the window), then the background: only the pause is new.
  EXPECT_EQ(Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST), App(SDL_APP_WILLENTERBACKGROUND)}), (Raised{"blur", "pause"}));
}

// A browser page: its tab hidden and shown again, and the page closing, reach the event filter.
TEST_F(AppEventsTest, PageHiddenShownAndClosingPauseAndResume) {
  // HandleLifecycle is called directly here, without the clearing that Feed does.
  raised.clear();
  EXPECT_TRUE(events_.HandleLifecycle(Window(SDL_WINDOWEVENT_HIDDEN)));
  EXPECT_TRUE(events_.HandleLifecycle(Window(SDL_WINDOWEVENT_SHOWN)));
  EXPECT_EQ(raised, (Raised{"blur", "pause", "resume", "focus"}));
  // SHOWN left the application focused and running, so terminating has both to take away.
  EXPECT_EQ(Feed({App(SDL_APP_TERMINATING)}), (Raised{"blur", "pause"}));
  EXPECT_FALSE(events_.HandleLifecycle(Window(SDL_WINDOWEVENT_SIZE_CHANGED)));
}

// The return value says whether an event was taken; false leaves it for another handler.
TEST_F(AppEventsTest, QuitAndWhatIsNotAnApplicationEvent) {
  EXPECT_TRUE(events_.Handle(App(SDL_QUIT)));
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_FALSE(events_.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED)));  // the window system's
  EXPECT_FALSE(events_.Handle(App(SDL_MOUSEMOTION)));
  EXPECT_FALSE(events_.HandleLifecycle(App(SDL_QUIT)));  // the event filter takes only the lifecycle
  LogCapture log;
  EXPECT_TRUE(events_.HandleLifecycle(App(SDL_APP_LOWMEMORY)));
  EXPECT_EQ(log.Count(LogLevel::Warning, "low on memory"), 1);
}

}  // namespace
}  // namespace pv::render
