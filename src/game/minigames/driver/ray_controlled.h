// IRayControlled: a control that takes pointer input: a press that landed on it and the release
// that ends that press (wherever the pointer is then). Header only.
#pragma once

namespace palvex::driver {

class IRayControlled {
 public:
  virtual void InputDown() = 0;
  virtual void InputUp() = 0;

 protected:
  ~IRayControlled() = default;
};

}  // namespace palvex::driver
