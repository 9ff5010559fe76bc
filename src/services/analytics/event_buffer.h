// EventBuffer: events held back until a backend's SDK is ready, in arrival order; EventFlusher
// replays a buffer into a backend and empties it. Depends on analytics.h.
#pragma once

#include <string>
#include <vector>

#include "services/analytics/analytics.h"

namespace palvex {

struct HolderItem {
  std::string EventName;
  ParametersPtr Parameters;  // the event's own map object
};

class EventBuffer {
 public:
  void Add(const std::string& eventName, const ParametersPtr& parameters) { buffer_.push_back({eventName, parameters}); }
  void ClearBuffer() { buffer_.clear(); }
  const std::vector<HolderItem>& Buffer() const { return buffer_; }

 private:
  std::vector<HolderItem> buffer_;
};

class EventFlusher {
 public:
  // Tracks every buffered event on `network` in order, then empties the buffer. The buffer is
  // taken first, so an event the network buffers again while replaying is kept for later.
  void FlushEvents(EventBuffer& buffer, IAnalytics& network) const {
    std::vector<HolderItem> items = buffer.Buffer();
    buffer.ClearBuffer();
    for (const HolderItem& item : items) network.Track(item.EventName, item.Parameters);
  }
};

}  // namespace palvex
