// The IP-geolocation reply: any text as the body of a 200 answer. Never crashes or hangs; the
// country reads as the answer's or "n/a", never throws.
#include "fuzz_support.h"
#include "platform/tasks/task.h"
#include "services/analytics/geolocation_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  palvex::fuzz::TheEngine();
  pv::sdk::HttpResponse response{.status = 200, .statusText = "OK", .body = std::string(palvex::fuzz::Text(data, size))};
  auto handler = std::make_shared<palvex::GeolocationManager::GeoDataHandler>(pv::FromResult(std::move(response)));
  pv::Task<std::shared_ptr<const palvex::IGeoData>> request = handler->RequestGeoDataAsync();
  if (!request.IsCompleted()) palvex::fuzz::Broken("an answer already there was not read at once");
  if (request.IsFaulted()) palvex::fuzz::Broken("reading an answer failed instead of giving no result");
  (void)handler->Country();
  (void)handler->CountryCode();
  return 0;
}
