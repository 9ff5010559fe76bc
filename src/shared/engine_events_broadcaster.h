// EngineEventsBroadcaster: the container's frame hooks as events, for services that want a tick
// without being tickable themselves (the daily quests' timer). OnTick in the frame update,
// OnLateTick in the late update, OnFixedTick before each physics step, OnDispose when its scope
// ends. Bind it to its interfaces so the hooks reach it. Depends on the engine's Event and platform/di.
#pragma once

#include "platform/di/inject.h"
#include "platform/di/lifecycle.h"
#include "platform/engine/event.h"

namespace palvex {

class EngineEventsBroadcaster : public pv::di::ITickable,
                                public pv::di::ILateTickable,
                                public pv::di::IFixedTickable,
                                public pv::di::IDisposable {
 public:
  using Interfaces = pv::di::Types<pv::di::ITickable, pv::di::ILateTickable, pv::di::IFixedTickable, pv::di::IDisposable>;

  pv::Event<> OnTick;
  pv::Event<> OnLateTick;
  pv::Event<> OnFixedTick;
  pv::Event<> OnDispose;

  void Tick() override { OnTick.Raise(); }
  void LateTick() override { OnLateTick.Raise(); }
  void FixedTick() override { OnFixedTick.Raise(); }
  void Dispose() override { OnDispose.Raise(); }
};

}  // namespace palvex
