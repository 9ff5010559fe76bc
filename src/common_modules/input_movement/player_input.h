// IPlayerInput: the gestures of the player, to subscribe listeners to (a full IInputListener, or
// one of its parts). BasePlayerInput keeps the three events and who listens; the inputs that read
// the engine (TouchPushPlayerInput, EditorPlayerInput) derive from it and push the events.
// Listeners are told apart by identity: unsubscribing removes that listener's subscription.
// lifetime() ends with the input, for listeners that may outlive it (checked handles).
// Depends on PlayerInputSettings, the engine's events and handles.
#pragma once

#include <iterator>
#include <utility>
#include <vector>

#include "common_modules/input_movement/input_listeners.h"
#include "common_modules/input_movement/player_input_settings.h"
#include "platform/di/inject.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"

namespace palvex {

class IPlayerInput {
 public:
  virtual ~IPlayerInput() = default;
  virtual void Subscribe(IInputListener& listener) = 0;
  virtual void Unsubscribe(IInputListener& listener) = 0;
  virtual void Subscribe(IHoldListener& listener) = 0;
  virtual void Unsubscribe(IHoldListener& listener) = 0;
  virtual void Subscribe(IDragListener& listener) = 0;
  virtual void Unsubscribe(IDragListener& listener) = 0;
  virtual void Subscribe(IInputFinishedListener& listener) = 0;
  virtual void Unsubscribe(IInputFinishedListener& listener) = 0;
  virtual const pv::Lifetime& lifetime() const = 0;
};

class BasePlayerInput : public IPlayerInput {
 public:
  void Inject(const PlayerInputSettings& inputSettings) { settings = &inputSettings; }
  using InjectMethod = pv::di::Method<&BasePlayerInput::Inject>;

  void Subscribe(IInputListener& listener) override;
  void Unsubscribe(IInputListener& listener) override;
  void Subscribe(IHoldListener& listener) override;
  void Unsubscribe(IHoldListener& listener) override;
  void Subscribe(IDragListener& listener) override;
  void Unsubscribe(IDragListener& listener) override;
  void Subscribe(IInputFinishedListener& listener) override;
  void Unsubscribe(IInputFinishedListener& listener) override;
  const pv::Lifetime& lifetime() const override { return lifetime_; }

  void PushTouchEndEvent() { touchEndEvent.Raise(); }
  void PushDragEvent(pv::Vec2 inputPos, pv::Vec2 offset) { dragEvent.Raise(inputPos, offset); }
  void PushHoldEvent(pv::Vec2 position) { holdEvent.Raise(position); }

  // An event whose handlers are kept by listener, so that a listener unsubscribes itself.
  template <typename... Args>
  class ListenedEvent : public pv::Event<Args...> {
   public:
    void Add(const void* listener, typename pv::Event<Args...>::Handler handler) {
      byListener_.emplace_back(listener, this->Subscribe(std::move(handler)));
    }
    // Removes the listener's latest subscription; nothing when it has none.
    void Remove(const void* listener) {
      for (auto it = byListener_.rbegin(); it != byListener_.rend(); ++it) {
        if (it->first != listener) continue;
        this->Unsubscribe(it->second);
        byListener_.erase(std::next(it).base());
        return;
      }
    }

   private:
    std::vector<std::pair<const void*, pv::ConnectionId>> byListener_;
  };

  ListenedEvent<> touchEndEvent;
  ListenedEvent<pv::Vec2, pv::Vec2> dragEvent;
  ListenedEvent<pv::Vec2> holdEvent;

 protected:
  // A movement in screen pixels as a fraction of the screen's width and height.
  static pv::Vec2 ScreenFraction(pv::Vec2 movement);
  // Game time in seconds: what hold delays are measured in.
  static float Now();

  const PlayerInputSettings* settings = nullptr;

 private:
  pv::Lifetime lifetime_;
};

}  // namespace palvex
