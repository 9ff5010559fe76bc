/*
 * Connects the example buttons to the quest services and mirrors the wallet's coins in a label.
 * Construct stores the services, Awake wires the buttons and Start initialises the services.
 * Release undoes this from either end, the scope's or the component's, and clears the pointers
 * that the handlers test.
 */
#include "common_modules/quests/example_quest_controller.h"

#include <exception>

#include "persistence/currencies.h"
#include "platform/assets/registry.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace palvex {

void ExampleQuestContoller::Construct(BaseUserProfileModel& profile, IAchievementsService& achievementsService,
                                      IDailyQuestService& dailyQuestService, IEventsLogger& eventsLogger,
                                      EngineEventsBroadcaster& broadcaster) {
  profile_ = &profile;
  achievementsService_ = &achievementsService;
  dailyQuestService_ = &dailyQuestService;
  eventsLogger_ = &eventsLogger;
  scopeEnding_ = pv::ScopedConnection(broadcaster.OnDispose, [this] {
    Release();
    scopeEnding_.Disconnect();
  });
}

void ExampleQuestContoller::Awake() {
  // Wraps each button's action with the same two guards: a check that the services are still
  // there, and a catch that logs errors. An unset button is skipped.
  auto on = [this](const pv::Handle<pv::canvas::Button>& button, std::function<void()> action) {
    if (!button) return;
    buttons_.emplace_back(button->clicked, [this, action = std::move(action)] {
      if (!eventsLogger_) return;  // the module's scope has ended
      try {
        action();
      } catch (const std::exception& error) {
        pv::log::Error(error.what());  // an event or screen the configuration cannot serve
      }
    });
  };
  on(_achievementsButton, [this] { achievementsService_->ShowWindow(); });
  on(_dailyQuestsButton, [this] { dailyQuestService_->ShowWindow(); });
  on(_testTypeButton, [this] { eventsLogger_->LogEvent(EventType::TestType); });
  on(_testType1Button, [this] { eventsLogger_->LogEvent(EventType::TestType1); });
}

void ExampleQuestContoller::Start() {
  // Without injection there is no profile or service to use, so nothing starts and Release will
  // have nothing to dispose.
  if (!profile_) return;
  ReadCoins();
  achievementsService_->Initialize();
  dailyQuestService_->Initialize();
  started_ = true;
  // The label was already filled by the direct ReadCoins call above; this connection only covers
  // later changes.
  wallet_ = pv::ScopedConnection(profile_->OnWalletUpdated, [this] { ReadCoins(); });
}

void ExampleQuestContoller::OnDestroy() {
  buttons_.clear();
  Release();
  scopeEnding_.Disconnect();
}

void ExampleQuestContoller::ReadCoins() {
  coins_ = int(profile_->GetCurrencyCount(std::string(Currencies::COINS)));
  if (_coinsLabel) _coinsLabel->SetText(pv::Format("Coins : {0}", coins_));
}

void ExampleQuestContoller::Release() {
  // Release can run twice, at the scope's end and again in OnDestroy. The flag keeps the second
  // run away from the service pointers, which are null by then.
  if (started_) {
    achievementsService_->Dispose();
    dailyQuestService_->Dispose();
    started_ = false;
  }
  // Cut before profile_ is cleared, because ReadCoins dereferences it without a test.
  wallet_.Disconnect();
  profile_ = nullptr;
  achievementsService_ = nullptr;
  dailyQuestService_ = nullptr;
  eventsLogger_ = nullptr;
}

}  // namespace palvex

PV_REGISTER_COMPONENT(palvex::ExampleQuestContoller, "ExampleQuestContoller");
