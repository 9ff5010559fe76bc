// MonoEventsBroadcaster: passes the engine's application focus and pause callbacks on to services
// as events. Its object survives scene loads, so it lives as long as the project scope that made it
// (from the "MonoEventsBroadcaster" template). Depends on the engine core.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace palvex {

class MonoEventsBroadcaster : public pv::Component {
 public:
  pv::Event<bool> ApplicationFocus;  // hasFocus
  pv::Event<bool> ApplicationPause;  // pauseStatus

 protected:
  void Awake() override;
  void OnApplicationFocus(bool hasFocus) override { ApplicationFocus.Raise(hasFocus); }
  void OnApplicationPause(bool pauseStatus) override { ApplicationPause.Raise(pauseStatus); }
};

}  // namespace palvex
