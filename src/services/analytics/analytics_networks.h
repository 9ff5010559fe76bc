// The five analytics backends, each an IAnalyticsNetwork over one SDK stand-in:
//   ProductAnalyticsNetwork      the product-analytics client (batches to the events collector)
//   MetricsAnalyticsNetwork      app metrics
//   AttributionAnalyticsNetwork  install attribution (takes no game events)
//   SocialAnalyticsNetwork       the social SDK's app events, buffered until it is initialised
//   PrimaryAnalyticsNetwork      the cloud SDK's event analytics, buffered until the cloud is ready
// Keys and addresses come from the SDK settings assets and are never logged.
// Depends on platform/sdk/{analytics,cloud}, cloud_service.h, event_buffer.h, platform/di.
#pragma once

#include <string>

#include "platform/di/inject.h"
#include "platform/engine/event.h"
#include "platform/sdk/analytics/app_metrics.h"
#include "platform/sdk/analytics/attribution.h"
#include "platform/sdk/analytics/product_analytics_client.h"
#include "platform/sdk/analytics/social_sdk.h"
#include "services/analytics/analytics.h"
#include "services/analytics/cloud_service.h"
#include "services/analytics/event_buffer.h"

namespace palvex {

class ProductAnalyticsNetwork : public IAnalyticsNetwork, public IEventDelivery {
 public:
  using Inject = pv::di::Ctor<pv::sdk::ProductAnalyticsClient&, const pv::sdk::ProductAnalyticsSettings&>;
  ProductAnalyticsNetwork(pv::sdk::ProductAnalyticsClient& client, const pv::sdk::ProductAnalyticsSettings& settings);

  // Turns on the client's log and session events and starts it with the release address and the
  // platform's key. The development address is kept but never used.
  void Init() override;
  void Track(const std::string& eventName, const ParametersPtr& parameters) override;
  // The client's collector answers for delivery.
  void SetInsertId(const std::string& eventName, const std::string& insertId) override {
    client_.SetInsertId(eventName, insertId);
  }
  bool WasDelivered(const std::string& eventName) const override { return client_.WasDelivered(eventName); }

 private:
  pv::sdk::ProductAnalyticsClient& client_;
  const pv::sdk::ProductAnalyticsSettings& settings_;
  const std::string releaseUrl_;
  [[maybe_unused]] const std::string developmentUrl_;
};

class MetricsAnalyticsNetwork : public IAnalyticsNetwork {
 public:
  using Inject = pv::di::Ctor<pv::sdk::AppMetrics&, const pv::sdk::AppMetricsSettings&>;
  MetricsAnalyticsNetwork(pv::sdk::AppMetrics& metrics, const pv::sdk::AppMetricsSettings& settings)
      : metrics_(metrics), settings_(settings) {}

  void Init() override { metrics_.Activate({settings_.apiKey}); }
  void Track(const std::string& eventName, const ParametersPtr& parameters) override {
    metrics_.ReportEvent(eventName, parameters ? *parameters : AnalyticsParameters{});
  }

 private:
  pv::sdk::AppMetrics& metrics_;
  const pv::sdk::AppMetricsSettings& settings_;
};

class AttributionAnalyticsNetwork : public IAnalyticsNetwork {
 public:
  using Inject = pv::di::Ctor<pv::sdk::Attribution&, const pv::sdk::AttributionSettings&>;
  AttributionAnalyticsNetwork(pv::sdk::Attribution& attribution, const pv::sdk::AttributionSettings& settings)
      : attribution_(attribution), settings_(settings) {}

  // Finds the SDK's receiver in the loaded scenes, sets the debug flag of the build, starts the SDK.
  void Init() override;
  // Game events are not passed to the attribution SDK.
  void Track(const std::string&, const ParametersPtr&) override {}

 private:
  pv::sdk::Attribution& attribution_;
  const pv::sdk::AttributionSettings& settings_;
};

class SocialAnalyticsNetwork : public IAnalyticsNetwork {
 public:
  using Inject = pv::di::Ctor<pv::sdk::SocialSdk&>;
  explicit SocialAnalyticsNetwork(pv::sdk::SocialSdk& sdk) : sdk_(sdk) {}

  // Activates the SDK and, from then on, again at every resume of the application.
  void Init() override;
  // Straight to the SDK once it is initialised; buffered until then.
  void Track(const std::string& eventName, const ParametersPtr& parameters) override;
  // Replays the buffer, only once the SDK is initialised.
  void FlushEvents();

 private:
  void ActivateSdk();
  void OnInitComplete();

  pv::sdk::SocialSdk& sdk_;
  EventBuffer buffer_;
  EventFlusher flusher_;
  pv::ScopedConnection pauseConnection_;
};

class PrimaryAnalyticsNetwork : public IAnalyticsNetwork {
 public:
  using Inject = pv::di::Ctor<CloudService&>;
  explicit PrimaryAnalyticsNetwork(CloudService& cloudService) : cloudService_(cloudService) {}
  ~PrimaryAnalyticsNetwork() override { cloudService_.RemoveOnInitialize(flushConnection_); }

  // Replays the buffer when the cloud SDK becomes ready (at once if it is).
  void Init() override;
  // Converts the map (null values and kinds other than text, integer and float are left out) and
  // logs it once the cloud SDK is ready; before that, buffers the event with its map as it is.
  // Any failure is logged and loses only this event.
  void Track(const std::string& eventName, const ParametersPtr& parameters) override;
  void FlushBufferedEvents();

  const EventBuffer& buffer() const { return buffer_; }

 private:
  CloudService& cloudService_;
  EventBuffer buffer_;
  EventFlusher flusher_;
  pv::ConnectionId flushConnection_ = 0;
};

}  // namespace palvex
