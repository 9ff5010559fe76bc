// MovementModelsFactory: builds a movement model for a body: a new T, injected with the scope's
// IPlayerInput and MovementSettings, then Init(body). The caller owns it.
// Depends on platform/di (DiFactory), IMovementModel.
#pragma once

#include <memory>

#include "common_modules/input_movement/movement_model.h"
#include "platform/di/factory.h"

namespace palvex {

class MovementModelsFactory : public pv::di::DiFactory {
 public:
  template <typename T>
  std::unique_ptr<IMovementModel> Build(pv::physics::Rigidbody& rigidbody) {
    std::unique_ptr<T> model = CreateInternal<T>();
    model->Init(rigidbody);
    return model;
  }
};

}  // namespace palvex
