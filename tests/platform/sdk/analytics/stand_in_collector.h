// A local events collector for the product-analytics client: it takes {"api_key", "events": [...]}
// batches over HTTP and, as the real services do, stores an event once per insert id, however often
// it is sent. It can be down (500), hang (never answer), or store a batch and then lose the answer
// (hang or 500 after storing), which is what makes a client send a stored batch again.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/http/local_http_server.h"

namespace pv::testing {

class StandInCollector {
 public:
  enum class Mode { Up, Down, Hang, StoreThenHang, StoreThenFail };

  StandInCollector() : server_([this](const LocalHttpServer::Request& request) { return Take(request); }) {}

  std::string Url() const { return server_.Url("/events"); }
  void SetMode(Mode mode) {
    std::lock_guard lock(mutex_);
    mode_ = mode;
  }
  // The events stored, in the order they first arrived.
  std::vector<nlohmann::json> stored() {
    std::lock_guard lock(mutex_);
    return stored_;
  }
  // Copies that arrived again and were dropped by their insert id.
  int copiesDropped() {
    std::lock_guard lock(mutex_);
    return copies_;
  }
  int requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  // How many events of that name arrived, copies included.
  int arrivals(const std::string& name) {
    std::lock_guard lock(mutex_);
    return arrivals_[name];
  }
  // How many events of that name are stored.
  int storedCount(const std::string& name) {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const nlohmann::json& event : stored_) count += event.value("event", "") == name ? 1 : 0;
    return count;
  }

 private:
  LocalHttpServer::Answer Take(const LocalHttpServer::Request& request) {
    std::lock_guard lock(mutex_);
    ++requests_;
    if (mode_ == Mode::Down) return {500, "Internal Server Error", "{}"};
    if (mode_ == Mode::Hang) return {.hang = true};
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body["events"].is_array()) return {400, "Bad Request", "{}"};
    for (const nlohmann::json& event : body["events"]) {
      ++arrivals_[event.value("event", "")];
      if (ids_.insert(event.value("insert_id", "")).second) {
        stored_.push_back(event);
      } else {
        ++copies_;
      }
    }
    if (mode_ == Mode::StoreThenHang) return {.hang = true};
    if (mode_ == Mode::StoreThenFail) return {500, "Internal Server Error", "{}"};
    return {};
  }

  std::mutex mutex_;
  Mode mode_ = Mode::Up;
  std::set<std::string> ids_;
  std::vector<nlohmann::json> stored_;
  std::map<std::string, int> arrivals_;
  int copies_ = 0;
  int requests_ = 0;
  LocalHttpServer server_;  // last: its thread stops before the state it reads goes
};

}  // namespace pv::testing
