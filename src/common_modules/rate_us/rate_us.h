// IRateUs: how the platform asks for a rating. MarkRated() starts it; OnRateApp is raised once the
// player has rated. AndroidRateUs shows the rate-us pop-up and passes on its OnRateApp;
// IosRateUs, whose system dialog needs no pop-up of ours, raises OnRateApp at once.
// Depends on RateUsPopupController.
#pragma once

#include "common_modules/rate_us/rate_us_popup.h"
#include "platform/di/inject.h"
#include "platform/engine/event.h"

namespace palvex {

class IRateUs {
 public:
  virtual ~IRateUs() = default;
  virtual pv::ConnectionId AddOnRateApp(pv::Event<>::Handler handler) = 0;
  virtual void RemoveOnRateApp(pv::ConnectionId id) = 0;
  virtual void MarkRated() = 0;
};

class AndroidRateUs : public IRateUs {
 public:
  using Inject = pv::di::Ctor<RateUsPopupController&>;
  explicit AndroidRateUs(RateUsPopupController& popupController);
  ~AndroidRateUs() override;
  AndroidRateUs(const AndroidRateUs&) = delete;
  AndroidRateUs& operator=(const AndroidRateUs&) = delete;

  pv::ConnectionId AddOnRateApp(pv::Event<>::Handler handler) override { return OnRateApp.Subscribe(std::move(handler)); }
  void RemoveOnRateApp(pv::ConnectionId id) override { OnRateApp.Unsubscribe(id); }
  // Shows the pop-up; the rating arrives through its OnRateApp.
  void MarkRated() override { popupController_.ShowWindow(); }

 private:
  pv::Event<> OnRateApp;
  RateUsPopupController& popupController_;
  pv::ConnectionId popupRated_;
};

class IosRateUs : public IRateUs {
 public:
  pv::ConnectionId AddOnRateApp(pv::Event<>::Handler handler) override { return OnRateApp.Subscribe(std::move(handler)); }
  void RemoveOnRateApp(pv::ConnectionId id) override { OnRateApp.Unsubscribe(id); }
  // Counts as rated at once.
  void MarkRated() override { OnRateApp.Raise(); }

 private:
  pv::Event<> OnRateApp;
};

}  // namespace palvex
