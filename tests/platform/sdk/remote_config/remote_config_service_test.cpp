/*
 * Follows remote values through RemoteConfigService: a fetch obtains a JSON text from a local
 * file, an injected getter or a real HTTP server, activation makes its values the served ones, and
 * the next service built on the same data starts with them. The tests check each step's success
 * and failure, and what happens to a fetch still pending when the service goes. Tasks finish only
 * while engine frames run, so nearly every test drives them through the fixture's Finish().
 * ConfigValue's conversions are tested on their own at the end.
 */
#include "platform/sdk/remote_config/remote_config_service.h"

#include <fstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "common/test_engine.h"
#include "platform/engine/log.h"
#include "platform/sdk/http/local_http_server.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/scheduler.h"

namespace pv::sdk {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next line reads it. Existing content is replaced.
void WriteText(const fs::path& file, std::string_view text) { std::ofstream(file, std::ios::binary) << text; }

class RemoteConfigServiceTest : public ::testing::Test {
 protected:
  // Runs frames until the task ends (the work runs on a worker thread).
  template <typename T>
  void Finish(const Task<T>& task) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < end) {
      engine.Frames();
      // Gives the worker thread time between frames, but does not delay a task that the last frame
      // completed.
      if (!task.IsCompleted()) std::this_thread::sleep_for(milliseconds(1));
    }
    // A failed ASSERT here returns from Finish() only; the calling test goes on with its next
    // line.
    ASSERT_TRUE(task.IsCompleted());
  }
  // No url is set, so a service with these options fetches from localFile. Tests of the HTTP path
  // add url and httpGet.
  RemoteConfigService::Options LocalOptions() {
    RemoteConfigService::Options options;
    options.activatedFile = engine.dataDir() / "RemoteConfig" / "activated.json";
    options.localFile = server;
    return options;
  }

  // Declared before `server`, whose initializer asks it for the data directory.
  testing::TestEngine engine;
  fs::path server = engine.dataDir() / "server.json";
};

TEST_F(RemoteConfigServiceTest, ActivatedValuesAreServedAtTheNextStart) {
  WriteText(server, R"({"ad_inter_timeout": 45, "minimal_app_version": "1.3"})");
  {
    // This service is gone before the next one is built, so the values can pass between the two
    // only through the kept file.
    RemoteConfigService run(LocalOptions());
    EXPECT_FALSE(run.HasKey("ad_inter_timeout"));
    Task<void> fetch = run.FetchAsync(milliseconds(0));
    Finish(fetch);
    EXPECT_TRUE(fetch.IsCompletedSuccessfully());
    EXPECT_FALSE(run.HasKey("ad_inter_timeout")) << "fetched values wait for activation";
    Task<bool> activate = run.ActivateAsync();
    Finish(activate);
    EXPECT_TRUE(activate.Result());
    EXPECT_EQ(run.GetValue("ad_inter_timeout").AsLong(), 45);
  }
  // The source no longer holds the values and `next` never fetches, so the 45 below can come only
  // from what activation kept.
  WriteText(server, "{}");
  RemoteConfigService next(LocalOptions());
  EXPECT_EQ(next.GetValue("ad_inter_timeout").AsLong(), 45);
  EXPECT_EQ(next.GetValue("minimal_app_version").AsString(), "1.3");
  EXPECT_EQ(next.Keys().size(), 2u);
}

TEST_F(RemoteConfigServiceTest, FailedFetchesKeepTheServedValues) {
  struct Case {
    const char* name;
    std::optional<std::string> serverText;  // nothing: no file
    std::string url;
    RemoteConfigService::HttpGet get;
  };
  // The first three cases read the local file. The last two set an address while the file holds a
  // valid {"a": 1}: the fetch must fail all the same, not fall back to the file. The last getter
  // has no co_return or co_await, so it is a plain function that throws from the call itself, and
  // the service has to turn that into a faulted task as well.
  const Case cases[] = {
      {"no file", std::nullopt, "", nullptr},
      {"not JSON", "{oops", "", nullptr},
      {"not an object", R"(["a"])", "", nullptr},
      {"no HTTP client", R"({"a": 1})", "https://config.invalid/values", nullptr},
      {"server down", R"({"a": 1})", "https://config.invalid/values",
       [](const std::string&) -> Task<std::string> { throw std::runtime_error("HTTP 500"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's text, so that "no file" holds whatever the order of the cases.
    fs::remove(server);
    if (c.serverText) WriteText(server, *c.serverText);
    RemoteConfigService::Options options = LocalOptions();
    options.url = c.url;
    options.httpGet = c.get;
    RemoteConfigService service(options);
    Task<void> fetch = service.FetchAsync(milliseconds(0));
    Finish(fetch);
    EXPECT_TRUE(fetch.IsFaulted());
    fetch.Exception();
    Task<bool> activate = service.ActivateAsync();
    Finish(activate);
    // With nothing fetched there is nothing to activate: the result is false, not an error.
    EXPECT_FALSE(activate.Result());
    EXPECT_FALSE(service.HasKey("a"));
  }
}

// The request is sent and answered without the main thread waiting for it: frames go on while the
// answer is outstanding, and the values come when it does.
TEST_F(RemoteConfigServiceTest, AnAddressIsFetchedWithoutBlockingTheMainThread) {
  // Lets the test decide when the answer comes: the getter hands out this source's task, which
  // stays open until SetResult().
  TaskCompletionSource<std::string> answer;
  int gets = 0;
  std::string asked;
  RemoteConfigService::Options options = LocalOptions();
  options.url = "https://config.invalid/values";
  options.httpGet = [&](const std::string& url) {
    ++gets;
    asked = url;
    return answer.task();
  };
  RemoteConfigService service(options);
  Task<void> fetch = service.FetchAsync(milliseconds(0));
  // The fetch is still open after three whole frames, which shows that neither the call nor the
  // frames waited for the answer.
  engine.Frames(3);
  EXPECT_FALSE(fetch.IsCompleted());
  answer.SetResult(R"({"ad_inter_enabled": false})");
  Finish(fetch);
  Finish(service.ActivateAsync());
  EXPECT_EQ(gets, 1);
  EXPECT_EQ(asked, "https://config.invalid/values");
  EXPECT_EQ(service.GetValue("ad_inter_enabled").AsBool(), false);
}

TEST_F(RemoteConfigServiceTest, AFetchYoungerThanTheExpirationIsNotRepeated) {
  int gets = 0;
  RemoteConfigService::Options options = LocalOptions();
  options.url = "https://config.invalid/values";
  options.httpGet = [&](const std::string&) -> Task<std::string> {
    ++gets;
    co_return "{}";
  };
  RemoteConfigService service(options);
  // An expiration of zero accepts no earlier fetch, so this one asks the getter. The next allows
  // an hour and is content with the fetch just made, leaving the count at 1; the last, with zero
  // again, raises it to 2.
  Finish(service.FetchAsync(milliseconds(0)));
  Finish(service.FetchAsync(std::chrono::hours(1)));
  EXPECT_EQ(gets, 1);
  Finish(service.FetchAsync(milliseconds(0)));
  EXPECT_EQ(gets, 2);
}

TEST_F(RemoteConfigServiceTest, UnreadableKeptValuesAreDroppedWithOneError) {
  // An ofstream creates no folders, so without this line the broken file would not be written and
  // there would be nothing to drop.
  fs::create_directories(LocalOptions().activatedFile.parent_path());
  WriteText(LocalOptions().activatedFile, "{not json");
  // In place before the service is built, so that it catches what loading the kept file logs.
  LogCapture log;
  RemoteConfigService service(LocalOptions());
  EXPECT_TRUE(service.Keys().empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// The container's form fetches the settings' address over HTTP; anything but a 200 with a JSON
// object fails the fetch.
TEST_F(RemoteConfigServiceTest, FetchesTheConfiguredAddressFromALocalServer) {
  struct Case {
    int status;
    std::string body;
    bool fetched;
  };
  // The 404 carries the same valid body as the 200, so the status alone must fail it; the last
  // case has a good status and fails on its body.
  const Case cases[] = {
      {200, R"({"ad_inter_timeout": 12})", true},
      {500, "oops", false},
      {404, R"({"ad_inter_timeout": 12})", false},
      {200, "<html>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The first case activates a value and keeps it on disk. Left there, it would be served in the
    // failing cases too, and HasKey() would be true.
    fs::remove_all(engine.dataDir() / "RemoteConfig");
    // Hides the fixture's `server` path within the loop.
    testing::LocalHttpServer server([&](const testing::LocalHttpServer::Request&) {
      return testing::LocalHttpServer::Answer{.status = c.status, .reason = c.status == 200 ? "OK" : "Error", .body = c.body};
    });
    RemoteConfigSettings settings;
    settings.url = server.Url("/config");
    RemoteConfigService service(engine.engine(), settings);
    Task<void> fetch = service.FetchAsync(milliseconds(0));
    Finish(fetch);
    EXPECT_EQ(fetch.IsCompletedSuccessfully(), c.fetched);
    if (!c.fetched) fetch.Exception();
    Finish(service.ActivateAsync());
    EXPECT_EQ(service.HasKey("ad_inter_timeout"), c.fetched);
    // One request per case: a failed fetch is not repeated, neither on its own nor by the
    // activation.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
    EXPECT_EQ(server.requests()[0].path, "/config");
  }
}

// The service goes while its request hangs on a server that never answers: the request is
// abandoned, and the coroutine awaiting the fetch goes too (nothing waits for a frame that will
// never come).
TEST_F(RemoteConfigServiceTest, AFetchPendingAtTheEndIsStoppedAndLeavesNothingBehind) {
  tasks::Attach(engine.engine());
  testing::LocalHttpServer silent([](const testing::LocalHttpServer::Request&) {
    return testing::LocalHttpServer::Answer{.hang = true};
  });
  RemoteConfigSettings settings;
  settings.url = silent.Url("/config");
  // Once moved into the coroutine's parameter, the pointer lives as long as the coroutine's frame,
  // which makes `watch` a probe for that frame.
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  auto awaitFetch = [](RemoteConfigService& service, std::shared_ptr<int>) -> Task<void> {
    co_await service.FetchAsync(milliseconds(0));
  };
  {
    RemoteConfigService service(engine.engine(), settings);
    awaitFetch(service, std::move(held));
    engine.Frames(3);
    // Proves that the coroutine is still waiting when the service goes; had it ended earlier, the
    // last check would hold for the wrong reason.
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired()) << "the awaiting coroutine's frame was left behind";
}

TEST_F(RemoteConfigServiceTest, ARemoteTextNestedTooDeeplyOrWithANumberBeyondRangeIsRefused) {
  // Arrays nested 100 deep, a number past the largest double (about 1.8e308), and arrays nested
  // 5000 deep inside an object. Each must end as a faulted fetch with a readable message, not
  // exhaust the stack.
  for (std::string text : {std::string(100, '[') + std::string(100, ']'), std::string(R"({"a": 1e400})"),
                           "{\"a\": " + std::string(5000, '[') + std::string(5000, ']') + "}"}) {
    WriteText(server, text);
    RemoteConfigService service(LocalOptions());
    Task<void> fetch = service.FetchAsync(milliseconds(0));
    Finish(fetch);
    ASSERT_TRUE(fetch.IsFaulted());
    try {
      // The message is reachable only by throwing the stored exception again and catching it.
      std::rethrow_exception(fetch.Exception());
    } catch (const std::exception& e) {
      EXPECT_TRUE(std::string(e.what()).find("nesting deeper") != std::string::npos ||
                  std::string(e.what()).find("beyond the double range") != std::string::npos)
          << e.what();
    }
  }
}

TEST(ConfigValue, ConvertsOnlyWhatFits) {
  using nlohmann::json;
  // AsLong() takes whole numbers in any of these forms, 12.0 included, but does not round 12.5.
  // Text must be a number to its last character, so the trailing space in "12 " refuses it, and
  // 1e30 is far beyond a 64-bit integer (about 9.2e18).
  EXPECT_EQ(ConfigValue(json(12)).AsLong(), 12);
  EXPECT_EQ(ConfigValue(json("12")).AsLong(), 12);
  EXPECT_EQ(ConfigValue(json(12.0)).AsLong(), 12);
  EXPECT_EQ(ConfigValue(json(12.5)).AsLong(), std::nullopt);
  EXPECT_EQ(ConfigValue(json("12 ")).AsLong(), std::nullopt);
  EXPECT_EQ(ConfigValue(json(1e30)).AsLong(), std::nullopt);
  // Text that overflows a double, or spells infinity or not-a-number, gives no value, so callers
  // get finite numbers from text.
  EXPECT_EQ(ConfigValue(json("0.25")).AsDouble(), 0.25);
  EXPECT_EQ(ConfigValue(json("1e400")).AsDouble(), std::nullopt);
  EXPECT_EQ(ConfigValue(json("inf")).AsDouble(), std::nullopt);
  EXPECT_EQ(ConfigValue(json("nan")).AsDouble(), std::nullopt);
  // Booleans and numbers do not convert into each other, though the text "true" does count as a
  // boolean.
  EXPECT_EQ(ConfigValue(json(true)).AsDouble(), std::nullopt);
  EXPECT_EQ(ConfigValue(json("true")).AsBool(), true);
  EXPECT_EQ(ConfigValue(json(1)).AsBool(), std::nullopt);
  EXPECT_EQ(ConfigValue(json(false)).AsString(), "false");
  // AsString() has no empty optional here: a value that was never set reads as empty text.
  EXPECT_EQ(ConfigValue().AsString(), "");
}

}  // namespace
}  // namespace pv::sdk
