// Multicast callbacks. Subscribing returns a connection id; unsubscribing by that id removes the
// handler. Raising while handlers subscribe or unsubscribe is safe: the handlers present when the
// raise began are called unless removed before their turn.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace pv {

using ConnectionId = std::uint64_t;

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  ConnectionId Subscribe(Handler handler) {
    ConnectionId id = ++lastId_;
    handlers_->push_back({id, std::move(handler)});
    return id;
  }
  void Unsubscribe(ConnectionId id) {
    for (auto& entry : *handlers_) {
      if (entry.id == id) entry.id = 0;
    }
    if (raising_ == 0) Compact();
  }
  void Raise(Args... args) {
    ++raising_;
    auto handlers = handlers_;  // keeps the list alive even if the owner goes away mid-raise
    size_t count = handlers->size();
    for (size_t i = 0; i < count; ++i) {
      if ((*handlers)[i].id == 0) continue;
      Handler handler = (*handlers)[i].handler;
      handler(args...);
    }
    if (--raising_ == 0) Compact();
  }
  size_t subscriberCount() const {
    size_t n = 0;
    for (auto& entry : *handlers_) n += entry.id != 0;
    return n;
  }
  void Clear() {
    for (auto& entry : *handlers_) entry.id = 0;
    if (raising_ == 0) Compact();
  }

 private:
  struct Entry {
    ConnectionId id;
    Handler handler;
  };
  void Compact() {
    std::erase_if(*handlers_, [](const Entry& entry) { return entry.id == 0; });
  }
  std::shared_ptr<std::vector<Entry>> handlers_ = std::make_shared<std::vector<Entry>>();
  ConnectionId lastId_ = 0;
  int raising_ = 0;
};

// Unsubscribes when destroyed; move-only.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  template <typename... Args>
  ScopedConnection(Event<Args...>& event, typename Event<Args...>::Handler handler)
      : disconnect_([&event, id = event.Subscribe(std::move(handler))] { event.Unsubscribe(id); }) {}
  ScopedConnection(ScopedConnection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, nullptr)) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      disconnect_ = std::exchange(other.disconnect_, nullptr);
    }
    return *this;
  }
  ~ScopedConnection() { Disconnect(); }
  void Disconnect() {
    if (disconnect_) std::exchange(disconnect_, nullptr)();
  }

 private:
  std::function<void()> disconnect_;
};

}  // namespace pv
