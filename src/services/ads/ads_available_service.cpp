/*
 * Asks the current engine's device afresh at each call and stores nothing.
 */
#include "services/ads/ads_available_service.h"

#include "services/ads/network_connection.h"

namespace palvex {

bool AdsAvailableService::HasConnection() const { return HasNetworkConnection(pv::Engine::Current().device()); }

}  // namespace palvex
