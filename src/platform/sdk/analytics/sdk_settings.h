// Settings of the analytics SDK stand-ins: build configuration (keys, addresses, delays, limits),
// loaded from assets/settings through resources/Sdk/*.json. Keys and addresses are never logged.
// Depends on platform/assets.
#pragma once

#include <string>

#include "platform/assets/fields.h"
#include "platform/assets/settings_asset.h"

namespace pv::sdk {

// The product-analytics client and the game's keys for it. The release and development addresses
// of the events collector end in "/events"; an empty release address keeps the client's log only.
class ProductAnalyticsSettings : public assets::SettingsAsset {
 public:
  std::string releaseUrl;
  std::string developmentUrl;
  std::string apiKeyAndroid;  // 36-character UUIDs in text form
  std::string apiKeyIos;
  int batchSize = 100;            // events per POST
  int sendIntervalMs = 1000;      // a partial batch waits at most this long
  int maxQueuedEvents = 20000;    // beyond this the oldest events are dropped
  int retryStartMs = 1000;        // first back-off; doubles on every failure in a row
  int retryMaxMs = 60000;
  int requestTimeoutMs = 10000;

  void VisitFields(assets::FieldReader& f) {
    f("releaseUrl", releaseUrl)("developmentUrl", developmentUrl)("apiKeyAndroid", apiKeyAndroid)(
        "apiKeyIos", apiKeyIos)("batchSize", batchSize)("sendIntervalMs", sendIntervalMs)(
        "maxQueuedEvents", maxQueuedEvents)("retryStartMs", retryStartMs)("retryMaxMs", retryMaxMs)(
        "requestTimeoutMs", requestTimeoutMs);
  }
};

class AppMetricsSettings : public assets::SettingsAsset {
 public:
  std::string apiKey;  // a 36-character UUID in text form

  void VisitFields(assets::FieldReader& f) { f("apiKey", apiKey); }
};

class AttributionSettings : public assets::SettingsAsset {
 public:
  std::string devKey;    // 22 letters and digits
  std::string appIdIos;  // the store's 10-digit application number; Android uses none

  void VisitFields(assets::FieldReader& f) { f("devKey", devKey)("appIdIos", appIdIos); }
};

class SocialSdkSettings : public assets::SettingsAsset {
 public:
  int initDelayMs = 500;  // from Init to its completion callback
  int failingInits = 0;   // how many first initialisations fail (to exercise the retry on resume)

  void VisitFields(assets::FieldReader& f) { f("initDelayMs", initDelayMs)("failingInits", failingInits); }
};

}  // namespace pv::sdk
