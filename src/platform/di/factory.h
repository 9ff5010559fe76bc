// Factories that build objects with injection.
// Factory<T, Params...>: Create(params...) builds a new T per call from its declared constructor,
// the params filling parameters of their types, the rest resolved from the scope the factory is
// bound in; the caller owns the result. A game factory derives from it and is bound like any
// service:  class ShowWindowCommandFactory : public di::Factory<ShowWindowCommand> { using Factory::Factory; };
// DiFactory: a base for factories that build plain objects with their parameterless constructor
// and then call their injection method; it receives the scope through its own injection method.
// Depends on the container.
#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/di/container.h"

namespace pv::di {

template <typename T, typename... Params>
class Factory {
 public:
  using Inject = Ctor<DiContainer&>;
  explicit Factory(DiContainer& container) : container_(container) {}
  virtual ~Factory() = default;

  std::unique_ptr<T> Create(Params... params) { return container_.Instantiate<T>(std::forward<Params>(params)...); }

 protected:
  DiContainer& container_;
};

class DiFactory {
 public:
  virtual ~DiFactory() = default;
  void Inject(DiContainer& container) { container_ = &container; }
  using InjectMethod = Method<static_cast<void (DiFactory::*)(DiContainer&)>(&DiFactory::Inject)>;

 protected:
  // A new T from its parameterless constructor, then injected.
  template <typename T>
  std::unique_ptr<T> CreateInternal() {
    auto object = std::make_unique<T>();
    Inject(*object);
    return object;
  }
  // Calls the object's injection method with the factory's scope.
  template <typename T>
  void Inject(T& object) {
    if (!container_) throw std::logic_error("DiFactory::Inject(): the factory has not received its container");
    container_->Inject(object);
  }

 private:
  DiContainer* container_ = nullptr;
};

}  // namespace pv::di
