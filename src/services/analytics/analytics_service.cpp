/*
 * Init and Track walk the same backend list but treat failure differently: Init isolates each
 * backend in its own try block, while Track lets an exception end the loop. Init should come
 * first, since Track does not check for it.
 */
#include "services/analytics/analytics_service.h"

#include <exception>

#include "platform/di/type_name.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"

namespace palvex {

AnalyticsService::AnalyticsService(std::vector<IAnalyticsNetwork*> networks,
                                   CommonParametersProvider& commonParametersProvider)
    : networks_(std::move(networks)), commonParametersProvider_(commonParametersProvider) {}

void AnalyticsService::Init() {
  pv::log::Info("Initialize AnalyticsService.");
  for (IAnalyticsNetwork* network : networks_) {
    std::string name = pv::di::TypeName(typeid(*network));
    // For "palvex::SocialAnalyticsNetwork" the last "::" is at index 6, so 8 characters go; a name
    // without "::" loses none.
    name.erase(0, name.rfind("::") == std::string::npos ? 0 : name.rfind("::") + 2);  // the class name alone
    pv::log::Info(pv::Format("Initialize Analytics Network: {0}", name));
    try {
      network->Init();
    } catch (const std::exception& error) {
      pv::log::Error(pv::Format("Initialization failed for network: {0} \n with exception {1}", name, error.what()));
    }
  }
}

void AnalyticsService::Track(const std::string& eventName, const ParametersPtr& parameters) {
  ParametersPtr map = parameters ? parameters : MakeParameters();
  // Set writes into the caller's own map and replaces a timestamp already there, so producers see
  // the change too.
  for (const auto& [key, value] : commonParametersProvider_.GetCommonParameters(eventName)) map->Set(key, value);
  for (IAnalyticsNetwork* network : networks_) network->Track(eventName, map);
}

}  // namespace palvex
