// The playhead of a sequence: child tweens and callbacks placed at times on one timeline. Moving
// the playhead places every child at its own time, forwards in order, backwards in reverse order;
// a child completes (its whenComplete runs) when the playhead passes its end going forward, and a
// callback runs when the playhead passes its time. A restart loop rewinds every child to its start.
// Children capture their start values when the playhead first reaches them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/tween_core.h"

namespace pv::tween::detail {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  // `child` plays from `at` seconds on; the sequence grows to hold it.
  void Add(double at, std::shared_ptr<TweenCore> child);
  void CallAt(double at, std::function<void()> callback);
  // Moves everything later by `seconds` (an interval at the start).
  void Shift(double seconds);
  // The start of the child or callback placed last (where a join goes).
  double lastStart() const { return lastStart_; }

 protected:
  void Render(double progress, int loop) override;

 private:
  struct Child {
    double start;
    std::shared_ptr<TweenCore> tween;
    bool reachedEnd = false;
  };
  struct Callback {
    double at;
    std::function<void()> callback;
  };
  void Place(Child& child, double time, bool forward);

  std::vector<Child> children_;
  std::vector<Callback> callbacks_;
  double lastStart_ = 0;
  double position_ = -1;  // where the playhead was last shown; before the start at first
  int loop_ = 0;
};

}  // namespace pv::tween::detail
