// GameController: a scene component that saves every record (in the background; the engine waits
// for the disk on a focus loss) when the application loses focus and when it is destroyed during
// play. At shutdown the project scope, and with it the save
// container, ends before the scenes go, so a destruction then saves nothing (the application
// controller saves at shutdown). The game binds it lazily and never asks for it.
// Depends on persistence (DataContainer), the engine core and platform/di.
#pragma once

#include "persistence/data_container.h"
#include "platform/di/inject.h"
#include "platform/engine/component.h"

namespace palvex {

class GameController : public pv::Component, public pv::di::Injected<GameController> {
 public:
  void Construct(DataContainer& dataContainer) { dataContainer_ = &dataContainer; }
  using InjectMethod = pv::di::Method<&GameController::Construct>;

 protected:
  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;

 private:
  DataContainer* dataContainer_ = nullptr;
};

}  // namespace palvex
