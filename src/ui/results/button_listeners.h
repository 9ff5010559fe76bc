// ButtonListeners: click handlers a view registers on its buttons, removed together (when the view
// is destroyed). A button that is not set is skipped. Depends on the canvas's buttons.
#pragma once

#include <functional>
#include <vector>

#include "platform/canvas/button.h"
#include "platform/engine/handle.h"

namespace palvex {

class ButtonListeners {
 public:
  ButtonListeners() = default;
  ButtonListeners(const ButtonListeners&) = delete;
  ButtonListeners& operator=(const ButtonListeners&) = delete;
  ~ButtonListeners() { Clear(); }

  void Add(const pv::Handle<pv::canvas::Button>& button, std::function<void()> listener) {
    if (button) entries_.push_back({button, button->clicked.Subscribe(std::move(listener))});
  }
  void Clear() {
    for (const Entry& entry : entries_) {
      if (entry.button) entry.button->clicked.Unsubscribe(entry.id);
    }
    entries_.clear();
  }

 private:
  struct Entry {
    pv::Handle<pv::canvas::Button> button;
    pv::ConnectionId id;
  };
  std::vector<Entry> entries_;
};

}  // namespace palvex
