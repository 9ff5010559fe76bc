/*
 * Looks a signal up from the nearest bus outwards through its parents, and tracks subscriptions
 * placed on a parent's declarations so that they can be withdrawn when this bus ends.
 */
#include "platform/di/signal_bus.h"

namespace pv::di {

SignalBus::SignalBus(DiContainer& scope) : parent_(scope.parent() ? scope.parent()->TryResolve<SignalBus>() : nullptr) {}

SignalBus::~SignalBus() {
  // Subscriptions on this bus's own declarations go with them; those in forwarded_ sit in a
  // parent, which must therefore outlive this bus. An entry exists only if a parent owned the
  // declaration, so parent_ is not null here.
  for (const SignalSubscription& subscription : forwarded_) {
    if (Found found = parent_->Find(subscription.signal)) found.declaration->Unsubscribe(subscription.id);
  }
}

void SignalBus::Unsubscribe(const SignalSubscription& subscription) {
  Found found = Find(subscription.signal);
  if (!found) return;
  found.declaration->Unsubscribe(subscription.id);
  std::erase(forwarded_, subscription);
}

SignalBus::Found SignalBus::Find(std::type_index signal) const {
  for (const SignalBus* bus = this; bus; bus = bus->parent_) {
    auto it = bus->declarations_.find(signal);
    if (it != bus->declarations_.end()) return {it->second.get(), bus};
  }
  return {};
}

SignalBus::Found SignalBus::Require(std::type_index signal, const char* caller) const {
  Found found = Find(signal);
  if (!found) throw std::logic_error(std::string(caller) + ": the signal " + TypeName(signal) + " is not declared");
  return found;
}

}  // namespace pv::di
