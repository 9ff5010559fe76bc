// The product-analytics queue file: any text as the queue left by the last run. The client reads
// it at start without crashing or hanging, keeps a file it cannot read aside, and with no
// collector writes everything it holds back to a queue it can read again.
#include "fuzz_support.h"
#include "platform/sdk/analytics/product_analytics_client.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::filesystem::path folder = palvex::fuzz::Scratch() / "analytics";
  std::filesystem::remove_all(folder);
  palvex::fuzz::WriteFile(folder / "product_analytics_queue.jsonl", palvex::fuzz::Text(data, size));
  pv::sdk::ProductAnalyticsSettings settings;
  std::filesystem::path aside = folder / "product_analytics_queue.jsonl.corrupt";
  for (int run = 0; run < 2; ++run) {  // the second start reads what the first one left
    {
      pv::sdk::ProductAnalyticsClient client(settings, folder);
      client.Initialize("", "");
      client.LogEvent("fuzz_event", {});
      if (!client.WaitUntilSent(std::chrono::seconds(5))) palvex::fuzz::Broken("the queue was not written within 5 s");
    }
    if (run == 1 && std::filesystem::exists(aside)) palvex::fuzz::Broken("the client could not read the queue it wrote");
    std::filesystem::remove(aside);
  }
  return 0;
}
