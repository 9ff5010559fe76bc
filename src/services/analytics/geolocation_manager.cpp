/*
 * Looks up the device's country with one HTTP request and keeps the parsed answer. GetIpGeoData
 * creates the shared handler around the running request, and awaiting the handler's
 * RequestGeoDataAsync is what reads the reply and stores the result. Until a caller has done that,
 * the manager's Country and CountryCode return their fallbacks, even if the reply has already
 * arrived.
 */
#include "services/analytics/geolocation_manager.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "platform/assets/registry.h"
#include "platform/engine/json_parse.h"
#include "platform/engine/log.h"

PV_REGISTER_SETTINGS(palvex::GeolocationSettings, "GeolocationSettings");

namespace palvex {

namespace {
// The reply is one flat object; a little room for nested details, no more.
constexpr std::size_t kReplyDepth = 8;
}  // namespace

// Needs a handler owned by a shared_ptr, as GetIpGeoData makes it, or shared_from_this throws.
// Failures inside the try are logged and the caller gets null.
pv::Task<std::shared_ptr<const IGeoData>> GeolocationManager::GeoDataHandler::RequestGeoDataAsync() {
  if (_geoData) co_return _geoData;
  std::shared_ptr<GeoDataHandler> self = shared_from_this();  // alive until the answer is read
  try {
    pv::sdk::HttpResponse response = co_await _response;
    if (response.status != 200) throw std::runtime_error(response.answered() ? response.statusText : response.error);
    std::shared_ptr<const IGeoData> reply = ParseReply(response.body);
    // Another caller may have stored a result during the wait; the first one stored is kept.
    if (!_geoData) _geoData = std::move(reply);
  } catch (const std::exception& error) {
    pv::log::Info(std::string("GeolocationManager: ") + error.what());
  }
  co_return _geoData;
}

std::shared_ptr<const IGeoData> GeolocationManager::GeoDataHandler::ParseReply(std::string_view body) {
  pv::JsonError error;
  std::optional<nlohmann::json> answer = pv::ParseJson(body, kReplyDepth, error);
  if (!answer) throw std::runtime_error(pv::Describe("the reply", error));
  auto text = [&](const char* key) {
    // An answer that is not an object ends in the same error as a missing key.
    auto found = answer->is_object() ? answer->find(key) : answer->end();
    if (found == answer->end() || !found->is_string()) {
      throw std::runtime_error(std::string("the reply has no text \"") + key + "\"");
    }
    return found->get<std::string>();
  };
  return std::make_shared<GeoDataInternal>(text("country"), text("countryCode"));
}

std::shared_ptr<GeolocationManager::GeoDataHandler> GeolocationManager::GetIpGeoData() {
  if (_geoData) return _geoData;
  pv::sdk::HttpRequest request;
  request.url = settings_.url;
  request.timeout = std::chrono::milliseconds(settings_.timeoutMs);
  // Stored before any reply exists, so later calls share this request instead of sending another.
  _geoData = std::make_shared<GeoDataHandler>(http_.Send(std::move(request)));
  return _geoData;
}

std::string GeolocationManager::Country() const {
  return _geoData && _geoData->result() ? _geoData->Country() : "n/a";
}

// Falls back to empty text, while the handler's own CountryCode gives "n/a".
std::string GeolocationManager::CountryCode() const {
  return _geoData && _geoData->result() ? _geoData->CountryCode() : "";
}

}  // namespace palvex
