// ExampleQuestContoller: the module's example overlay: buttons that open the achievements and the
// daily screens, two "+" buttons that report TestType and TestType1, and the "Coins : N" label.
// It initialises both services on its first frame and disposes them when it is destroyed or, if
// that comes first, when the module's scope ends (scopes end before their scene's objects go).
// A game that installs the module without it initialises the services itself.
// Editor-set fields: "_achievementsButton", "_dailyQuestsButton", "_testTypeButton",
// "_testType1Button", "_coinsLabel". Depends on quest_services.h, events_logger.h, persistence.
#pragma once

#include "common_modules/quests/events_logger.h"
#include "common_modules/quests/quest_services.h"
#include "persistence/base_user_profile_model.h"
#include "platform/canvas/button.h"
#include "platform/canvas/text_label.h"
#include "platform/di/inject.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace palvex {

class ExampleQuestContoller : public pv::Component, public pv::di::Injected<ExampleQuestContoller> {
 public:
  void Construct(BaseUserProfileModel& profile, IAchievementsService& achievementsService, IDailyQuestService& dailyQuestService,
                 IEventsLogger& eventsLogger, EngineEventsBroadcaster& broadcaster);
  using InjectMethod = pv::di::Method<&ExampleQuestContoller::Construct>;

  int coins() const { return coins_; }

  void VisitFields(pv::assets::FieldReader& f) {
    f("_achievementsButton", _achievementsButton)("_dailyQuestsButton", _dailyQuestsButton);
    f("_testTypeButton", _testTypeButton)("_testType1Button", _testType1Button)("_coinsLabel", _coinsLabel);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ReadCoins();
  // Disposes the services and stops following the wallet, once.
  void Release();

  pv::Handle<pv::canvas::Button> _achievementsButton;
  pv::Handle<pv::canvas::Button> _dailyQuestsButton;
  pv::Handle<pv::canvas::Button> _testTypeButton;
  pv::Handle<pv::canvas::Button> _testType1Button;
  pv::Handle<pv::canvas::TextLabel> _coinsLabel;

  BaseUserProfileModel* profile_ = nullptr;
  IAchievementsService* achievementsService_ = nullptr;
  IDailyQuestService* dailyQuestService_ = nullptr;
  IEventsLogger* eventsLogger_ = nullptr;
  bool started_ = false;
  int coins_ = 0;
  pv::ScopedConnection wallet_, scopeEnding_;
  std::vector<pv::ScopedConnection> buttons_;
};

}  // namespace palvex
