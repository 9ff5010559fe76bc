// GeolocationManager: the device's country from an IP-geolocation web service (an HTTP GET of the
// configured address answering with a JSON object with "country" and "countryCode"). The first
// GetIpGeoData() starts the one request of the run; its handler parses the answer once and keeps it.
// An answer that is not 200 or not readable is logged (information) and leaves the result empty:
// Country then reads "n/a".
// Depends on platform/sdk/http, platform/tasks, platform/assets, nlohmann-json.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"
#include "platform/di/inject.h"
#include "platform/sdk/http/http.h"
#include "platform/tasks/task.h"

namespace palvex {

class GeolocationSettings : public pv::assets::SettingsAsset {
 public:
  std::string url;  // https; empty: no lookup is possible (the answer reads as unknown)
  int timeoutMs = 10000;

  void VisitFields(pv::assets::FieldReader& f) { f("url", url)("timeoutMs", timeoutMs); }
};

class IGeoData {
 public:
  virtual ~IGeoData() = default;
  virtual std::string Country() const = 0;
  virtual std::string CountryCode() const = 0;
};

class IGeoDataAsyncHandler {
 public:
  virtual ~IGeoDataAsyncHandler() = default;
  // The parsed answer, or null when it could not be had.
  virtual pv::Task<std::shared_ptr<const IGeoData>> RequestGeoDataAsync() = 0;
};

class GeolocationManager : public IGeoData {
 public:
  class GeoDataHandler : public IGeoDataAsyncHandler,
                         public IGeoData,
                         public std::enable_shared_from_this<GeoDataHandler> {
   public:
    class GeoDataInternal : public IGeoData {
     public:
      GeoDataInternal(std::string country, std::string countryCode)
          : country(std::move(country)), countryCode(std::move(countryCode)) {}
      std::string Country() const override { return country; }
      std::string CountryCode() const override { return countryCode; }

     private:
      std::string country;
      std::string countryCode;
    };

    // Takes the response of the request already started.
    explicit GeoDataHandler(pv::Task<pv::sdk::HttpResponse> response) : _response(std::move(response)) {}

    pv::Task<std::shared_ptr<const IGeoData>> RequestGeoDataAsync() override;
    // The service's answer read (guarded JSON parse, an object with text "country" and
    // "countryCode"); throws std::runtime_error saying what was wrong.
    static std::shared_ptr<const IGeoData> ParseReply(std::string_view body);
    // The stored result's values, or "n/a" while nothing is stored.
    std::string Country() const override { return _geoData ? _geoData->Country() : "n/a"; }
    std::string CountryCode() const override { return _geoData ? _geoData->CountryCode() : "n/a"; }
    const std::shared_ptr<const IGeoData>& result() const { return _geoData; }

   private:
    std::shared_ptr<const IGeoData> _geoData;
    pv::Task<pv::sdk::HttpResponse> _response;
  };

  using Inject = pv::di::Ctor<const GeolocationSettings&>;
  explicit GeolocationManager(const GeolocationSettings& settings) : settings_(settings) {}

  // The handler of the run's one request, made (and the request started) on the first call.
  std::shared_ptr<GeoDataHandler> GetIpGeoData();
  // "n/a" without a handler or a result.
  std::string Country() const override;
  // "" without a handler or a result.
  std::string CountryCode() const override;

 private:
  const GeolocationSettings& settings_;
  pv::sdk::HttpClient http_;
  std::shared_ptr<GeoDataHandler> _geoData;
};

}  // namespace palvex
