// Whether the device reaches a network, by carrier data or by local network. Depends on the
// engine's device description.
#pragma once

#include "platform/engine/device.h"

namespace palvex {

inline bool HasNetworkConnection(const pv::Device& device) {
  return device.reachability() != pv::NetworkReachability::NotReachable;
}

}  // namespace palvex
