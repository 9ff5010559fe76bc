// SignalBus: signals are plain C++ types (struct MiniGameStartSignal { int LevelNumber; };) that
// are declared once, then subscribed to and fired. A bus may have a parent bus (the bus of the
// parent scope): a child declares its own signals and still reaches its parent's declarations;
// subscriptions it made on them end with it. Handlers run in order of subscribing; subscribing or
// unsubscribing from inside a handler is safe (see pv::Event).
// SignalBusInstaller binds a bus in a scope, its parent being the parent scope's bus.
// Not thread-safe. Depends on the engine's Event and on the container for the installer.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/di/container.h"
#include "platform/di/installer.h"
#include "platform/di/type_name.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"

namespace pv::di {

// Names one subscription for Unsubscribe.
struct SignalSubscription {
  std::type_index signal = typeid(void);
  ConnectionId id = 0;
  bool operator==(const SignalSubscription&) const = default;
};

class SignalBus {
 public:
  using Inject = Ctor<DiContainer&>;
  // The parent is the bus of the nearest parent scope that has one.
  explicit SignalBus(DiContainer& scope);
  explicit SignalBus(SignalBus* parent = nullptr) : parent_(parent) {}
  ~SignalBus();
  SignalBus(const SignalBus&) = delete;
  SignalBus& operator=(const SignalBus&) = delete;

  SignalBus* parent() const { return parent_; }
  // Reads empty once the bus is gone. Scene objects keep this rather than a reference: a scope
  // ends (and frees its bus) before the objects of its scene or instance are disabled, so a
  // component unsubscribing in OnDisable checks the bus is still there.
  Handle<SignalBus> handle() { return {this, lifetime_}; }

  // Declares S on this bus; declaring it again here or where a parent has it is an error.
  template <typename S>
  void Declare() {
    if (Find(typeid(S))) throw std::logic_error("SignalBus::Declare(): " + TypeName<S>() + " is already declared");
    declarations_[typeid(S)] = std::make_unique<Declaration<S>>();
  }
  template <typename S>
  bool IsDeclared() const {
    return bool(Find(typeid(S)));
  }

  // Calls the handler on every fire of S until Unsubscribe. S must be declared here or in a parent.
  template <typename S>
  SignalSubscription Subscribe(std::function<void(const S&)> handler) {
    auto [declaration, owner] = Require(typeid(S), "SignalBus::Subscribe()");
    SignalSubscription subscription{typeid(S), static_cast<Declaration<S>*>(declaration)->event.Subscribe(std::move(handler))};
    if (owner != this) forwarded_.push_back(subscription);
    return subscription;
  }
  // Removes the subscription; does nothing when it is already gone.
  void Unsubscribe(const SignalSubscription& subscription);

  // Calls every handler of S; an undeclared S is an error naming it.
  template <typename S>
  void Fire(const S& signal) {
    auto [declaration, owner] = Require(typeid(S), "SignalBus::Fire()");
    static_cast<Declaration<S>*>(declaration)->event.Raise(signal);
  }
  // As Fire, but does nothing when S has no subscriber or is not declared.
  template <typename S>
  void TryFire(const S& signal) {
    if (auto [declaration, owner] = Find(typeid(S)); declaration) static_cast<Declaration<S>*>(declaration)->event.Raise(signal);
  }

  template <typename S>
  size_t subscriberCount() const {
    auto [declaration, owner] = Find(typeid(S));
    return declaration ? declaration->count() : 0;
  }

 private:
  struct DeclarationBase {
    virtual ~DeclarationBase() = default;
    virtual void Unsubscribe(ConnectionId id) = 0;
    virtual size_t count() const = 0;
  };
  template <typename S>
  struct Declaration : DeclarationBase {
    Event<const S&> event;
    void Unsubscribe(ConnectionId id) override { event.Unsubscribe(id); }
    size_t count() const override { return event.subscriberCount(); }
  };
  struct Found {
    DeclarationBase* declaration = nullptr;
    const SignalBus* owner = nullptr;
    explicit operator bool() const { return declaration != nullptr; }
  };
  Found Find(std::type_index signal) const;
  Found Require(std::type_index signal, const char* caller) const;

  SignalBus* parent_;
  Lifetime lifetime_;
  std::unordered_map<std::type_index, std::unique_ptr<DeclarationBase>> declarations_;
  std::vector<SignalSubscription> forwarded_;  // made here on a parent's declarations
};

// Binds a SignalBus (to itself, single) in the scope it installs into.
class SignalBusInstaller : public Installer {
 public:
  void InstallBindings(DiContainer& container) override { container.Bind<SignalBus>().AsSingle(); }
};

}  // namespace pv::di
