// Checked handles: a Handle<T> reads empty once its target is destroyed, so anything that can
// outlive what it points at never dereferences a dead object.
#pragma once

#include <memory>

namespace pv {

// Owned by every object that handles can point at; ending it empties every handle at once.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  std::weak_ptr<const void> Watch() const { return token_; }
  void End() { token_.reset(); }
  bool alive() const { return token_ != nullptr; }

 private:
  std::shared_ptr<char> token_;
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target, const Lifetime& lifetime) : token_(lifetime.Watch()), target_(target) {}
  template <typename U>
    requires std::is_convertible_v<U*, T*>
  Handle(const Handle<U>& other) : token_(other.token_), target_(other.target_) {}

  // The target, or nullptr once it is gone.
  T* get() const { return token_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    token_.reset();
    target_ = nullptr;
  }
  // True for two handles of the same target (also once it is gone).
  bool SameTarget(const Handle& other) const { return target_ == other.target_; }

 private:
  template <typename U>
  friend class Handle;
  std::weak_ptr<const void> token_;
  T* target_ = nullptr;
};

}  // namespace pv
