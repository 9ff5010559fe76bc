// Lifecycle hooks of container services. A service gets a hook by being bound to the hook's
// interface (binding "to its interfaces" includes every hook interface the class implements).
// Initialize runs when the scope is built, Dispose when it ends (in reverse), the tick hooks every
// frame while the scope lives. Depends on nothing.
#pragma once

namespace pv::di {

class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

// Every frame, after the components' updates.
class ITickable {
 public:
  virtual ~ITickable() = default;
  virtual void Tick() = 0;
};

// Every fixed step, just before the physics step.
class IFixedTickable {
 public:
  virtual ~IFixedTickable() = default;
  virtual void FixedTick() = 0;
};

// Every frame, after the components' late updates.
class ILateTickable {
 public:
  virtual ~ILateTickable() = default;
  virtual void LateTick() = 0;
};

}  // namespace pv::di
