// The product-analytics queue file: any text as the queue an earlier run left. Reading never
// crashes or hangs, and the events it reads, written back as the client rewrites its queue, read
// again as the same events (so a queue the client wrote itself is never kept aside as unreadable).
#include "fuzz_support.h"
#include "platform/sdk/analytics/event_queue_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::deque<pv::sdk::QueuedEvent> events;
  if (!pv::sdk::ParseEventQueue(palvex::fuzz::Text(data, size), events)) return 0;
  pv::sdk::EventQueueFile file(palvex::fuzz::Scratch() / "product_analytics_queue.jsonl");
  std::string error;
  if (!file.Rewrite(events, error)) palvex::fuzz::Broken("the queue cannot be rewritten: " + error);
  std::deque<pv::sdk::QueuedEvent> again = file.Load();
  if (again.size() != events.size()) palvex::fuzz::Broken("a rewritten queue reads back with another length");
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (again[i].name != events[i].name || again[i].text != events[i].text) palvex::fuzz::Broken("a rewritten event reads back differently");
  }
  return 0;
}
