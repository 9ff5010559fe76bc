// IRateConditionalProvider: the host game's progress measure that decides when the rate-us prompt
// may show (compared with RateUsConfig::Value). The host binds one; the module supplies none.
#pragma once

namespace palvex {

class IRateConditionalProvider {
 public:
  virtual ~IRateConditionalProvider() = default;
  virtual int GetConditionalValue() = 0;
};

}  // namespace palvex
