// One binding of a scope, as the container keeps it: its contracts (the types that resolve to it,
// each with the cast from the concrete type), how it shares instances, how it makes them and what
// it made. Type-erased so that a scope holds bindings of any type; Binder<T> fills them in.
// Depends on the engine's handles only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace pv::di {

class DiContainer;

enum class Sharing { Transient, Single };

namespace detail {

template <typename From, typename To>
void* Upcast(void* p) {
  return static_cast<To*>(static_cast<From*>(p));
}

struct Contract {
  std::type_index type;
  void* (*cast)(void*);  // from the binding's concrete type to this contract
};

// Values given with WithArguments; each construction takes them in order, matched by type.
struct ArgumentCursor {
  std::vector<std::any>* values = nullptr;
  std::uint64_t taken = 0;

  // The first value not taken yet that is a T (or a reference to one), or nullptr.
  template <typename T>
  T* Take() {
    using D = std::remove_const_t<T>;
    if (!values) return nullptr;
    for (size_t i = 0; i < values->size(); ++i) {
      if (taken & (std::uint64_t(1) << i)) continue;
      std::any& value = (*values)[i];
      T* found = std::any_cast<D>(&value);
      if (auto* ref = std::any_cast<std::reference_wrapper<D>>(&value); !found && ref) found = &ref->get();
      if constexpr (std::is_const_v<T>) {
        if (auto* ref = std::any_cast<std::reference_wrapper<T>>(&value); !found && ref) found = &ref->get();
      }
      if (found) {
        taken |= std::uint64_t(1) << i;
        return found;
      }
    }
    return nullptr;
  }
};

struct Binding;
using Provide = void (*)(DiContainer& owner, Binding& binding, std::vector<void*>& out);

struct Binding {
  explicit Binding(std::type_index type) : concrete(type) {}
  std::type_index concrete;
  std::vector<Contract> contracts;
  std::string id;                    // empty: requests without an id find it
  Sharing sharing = Sharing::Transient;
  bool nonLazy = false;
  Provide provide = nullptr;
  std::any source;                   // what the provider reads: an instance, a path
  std::shared_ptr<void> keepAlive;   // a shared resource, held while the binding lives
  std::vector<std::any> arguments;   // WithArguments
  std::vector<void*> instances;      // singles: the shared ones once made; transients: every one made
  std::vector<Handle<Component>> components;  // when the instances are components: one for one with them
  bool existing = false;              // the source hands out objects that exist already: made once
  bool made = false;
  bool making = false;

  bool single() const { return sharing == Sharing::Single || existing; }
};

}  // namespace detail

}  // namespace pv::di
