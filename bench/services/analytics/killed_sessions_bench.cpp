// Killed sessions: the product-analytics client in real processes, each killed (SIGKILL) at a random
// moment while it logs events every frame, against a collector that is down (500), hangs, stores a
// batch and then answers 500, stores and then hangs, or is up; a last session drains the queue with
// the collector up. Every event logged in a frame that ended before the kill must reach the stand-in
// collector, and no event may be stored twice (a copy sent again with its insert id is dropped by
// the collector, as the real services do). Figures: lost and doubled events (both must be 0).
// Run with short waits (argument 0) and with the build's own waits and limits (argument 1). Then the
// same attack on the real game (BM_RealGame...): its install events and level start.
// The program is also the session: started as "<program> --analytics-session DIR URL SESSION WAITS".
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/sdk/analytics/product_analytics_client.h"
#include "platform/sdk/analytics/stand_in_collector.h"
#include "platform/tasks/scheduler.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Mode = pv::testing::StandInCollector::Mode;

constexpr int kSessions = 20;
constexpr const char* kSessionFlag = "--analytics-session";

// Events logged in a frame: 0, 1 or 2, named after their session, frame and place.
int EventsIn(int frame) { return frame % 3; }
std::string EventName(int session, int frame, int k) {
  return "s" + std::to_string(session) + "-f" + std::to_string(frame) + "-" + std::to_string(k);
}

// One session: logs events every frame and prints each frame's number once the frame has ended.
// The draining session (number -1) ends by itself once everything is sent.
int RunSession(const std::filesystem::path& dir, const std::string& url, int session, bool buildWaits) {
  pv::log::SetStderrEnabled(false);
  pv::Engine engine({.headless = true, .dataDirectory = dir});
  pv::tasks::Attach(engine);
  pv::sdk::ProductAnalyticsSettings settings;
  if (!buildWaits) {
    settings.batchSize = 20;
    settings.sendIntervalMs = 20;
    settings.retryStartMs = 50;
    settings.retryMaxMs = 200;
    settings.requestTimeoutMs = 300;
  }
  pv::sdk::ProductAnalyticsClient client(engine, settings, dir);
  client.Initialize(url, "00000000-0000-4000-8000-000000000001");
  Clock::time_point giveUp = Clock::now() + std::chrono::seconds(120);
  for (int frame = 1; Clock::now() < giveUp; ++frame) {
    if (session >= 0) {
      for (int k = 0; k < EventsIn(frame); ++k) client.LogEvent(EventName(session, frame, k), {{"k", k}});
    }
    engine.RunFrame();
    std::printf("%d\n", frame);
    std::fflush(stdout);
    if (session < 0 && client.idle()) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return 1;
}

struct Child {
  pid_t pid = -1;
  int output = -1;  // the read end of its stdout
};

// Starts `args` (the program first) with its stdout on a pipe and its stderr dropped.
Child Start(std::vector<std::string> args) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  Child child;
  if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot start " + args[0]);
  }
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  child.output = pipeEnds[0];
  return child;
}

Child Spawn(const std::filesystem::path& dir, const std::string& url, int session, bool buildWaits) {
  return Start({std::filesystem::read_symlink("/proc/self/exe").string(), kSessionFlag, dir.string(), url,
                std::to_string(session), buildWaits ? "1" : "0"});
}

// The last frame the child reported as ended (its output read to the end).
int LastFrame(Child& child) {
  std::string text;
  char buffer[4096];
  ssize_t count;
  while ((count = ::read(child.output, buffer, sizeof buffer)) > 0) text.append(buffer, std::size_t(count));
  ::close(child.output);
  int last = 0;
  std::size_t end = text.rfind('\n');
  if (end != std::string::npos) {
    std::size_t start = text.rfind('\n', end - 1);
    last = std::stoi(text.substr(start == std::string::npos ? 0 : start + 1, end));
  }
  return last;
}

void BM_KilledSessionsLoseAndDoubleNothing(benchmark::State& state) {
  const bool buildWaits = state.range(0) != 0;
  for (auto _ : state) {
    pv::testing::StandInCollector collector;
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("palvex_bench_killed_" + std::to_string(Clock::now().time_since_epoch().count()));
    std::mt19937 random(7);
    std::set<std::string> expected;
    const Mode modes[] = {Mode::Down, Mode::StoreThenFail, Mode::Hang, Mode::StoreThenHang, Mode::Up};
    for (int session = 0; session < kSessions; ++session) {
      collector.SetMode(modes[session % 5]);
      Child child = Spawn(dir, collector.Url(), session, buildWaits);
      std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution(150, 700)(random)));
      ::kill(child.pid, SIGKILL);
      ::waitpid(child.pid, nullptr, 0);
      int last = LastFrame(child);
      for (int frame = 1; frame <= last; ++frame) {
        for (int k = 0; k < EventsIn(frame); ++k) expected.insert(EventName(session, frame, k));
      }
    }
    collector.SetMode(Mode::Up);
    Child drain = Spawn(dir, collector.Url(), -1, buildWaits);
    int status = 0;
    LastFrame(drain);
    ::waitpid(drain.pid, &status, 0);

    std::map<std::string, int> stored;
    for (const nlohmann::json& event : collector.stored()) ++stored[event["event"].get<std::string>()];
    int lost = 0, doubled = 0;
    for (const std::string& name : expected) lost += stored.contains(name) ? 0 : 1;
    for (const auto& [name, count] : stored) doubled += count - 1;
    state.counters["sessions"] = kSessions;
    state.counters["events"] = double(expected.size());
    state.counters["lost"] = lost;
    state.counters["doubled"] = doubled;
    state.counters["copies_dropped"] = collector.copiesDropped();
    state.counters["requests"] = collector.requests();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the draining session did not end");
    if (lost || doubled) state.SkipWithError("events were lost or stored twice");
  }
}
BENCHMARK(BM_KilledSessionsLoseAndDoubleNothing)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// Waits for the child to end; its exit status, or -1 when it did not exit.
int Reap(Child& child) {
  int status = 0;
  LastFrame(child);  // reads its output to the end
  ::waitpid(child.pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The real game on a copy of the content whose collector address is the stand-in's: killed 1.25 s
// into its first launch while the collector hangs, then launched with the collector up and ended
// as a player ends it (SIGTERM) once the collector has the install events, then launched once more.
// The install events must be stored once each, the level start delivered, and the third launch
// must track no install event (the second marked them sent).
void BM_RealGameInstallEventsReachTheCollectorOnce(benchmark::State& state) {
  namespace fs = std::filesystem;
  for (auto _ : state) {
    pv::testing::StandInCollector collector;
    fs::path dir = fs::temp_directory_path() / ("palvex_bench_game_" + std::to_string(Clock::now().time_since_epoch().count()));
    fs::create_directories(dir);
    fs::copy(PALVEX_ASSETS, dir / "assets", fs::copy_options::recursive);
    fs::path settingsFile = dir / "assets" / "settings" / "Sdk" / "ProductAnalyticsSettings.json";
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(settingsFile));
    settings["fields"]["releaseUrl"] = collector.Url();
    std::ofstream(settingsFile) << settings.dump(2);
    auto launch = [&] {
      return Start({PALVEX_PROGRAM, "--headless", "--frames", "1000000000", "--assets", (dir / "assets").string(),
                    "--data-dir", (dir / "data").string()});
    };
    auto waitFor = [](const std::function<bool()>& done, std::chrono::seconds limit) {
      for (Clock::time_point end = Clock::now() + limit; !done() && Clock::now() < end;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      return done();
    };

    collector.SetMode(Mode::Hang);
    Child first = launch();
    std::this_thread::sleep_for(std::chrono::milliseconds(1250));
    ::kill(first.pid, SIGKILL);
    Reap(first);

    collector.SetMode(Mode::Up);
    Child second = launch();
    bool delivered = waitFor([&] {
      return collector.storedCount("bi_install") > 0 && collector.storedCount("bi_install_aso") > 0 &&
             collector.storedCount("game_start_level") > 0;
    }, std::chrono::seconds(60));
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // the marks follow within a quarter second
    ::kill(second.pid, SIGTERM);
    int secondExit = Reap(second);

    // What a launch tracks is in the client's log; a copy still queued may go out again (the
    // collector drops it), a new install event may not be tracked.
    fs::path clientLog = dir / "data" / "Analytics" / "product_analytics.jsonl";
    auto installsLogged = [&] {
      std::ifstream in(clientLog);
      int count = 0;
      for (std::string line; std::getline(in, line);) {
        count += line.find(R"("event":"bi_install)") != std::string::npos ? 1 : 0;
      }
      return count;
    };
    int before = installsLogged();
    Child third = launch();
    std::this_thread::sleep_for(std::chrono::seconds(5));  // past the install events' 3 s
    ::kill(third.pid, SIGTERM);
    int thirdExit = Reap(third);
    int sentByThird = installsLogged() - before;

    state.counters["bi_install_stored"] = collector.storedCount("bi_install");
    state.counters["bi_install_aso_stored"] = collector.storedCount("bi_install_aso");
    state.counters["bi_install_arrivals"] = collector.arrivals("bi_install");
    state.counters["game_start_level_stored"] = collector.storedCount("game_start_level");
    state.counters["install_events_tracked_by_third_launch"] = sentByThird;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    if (!delivered) state.SkipWithError("the collector did not get the install events and the level start");
    if (secondExit != 0 || thirdExit != 0) state.SkipWithError("a launch ended by SIGTERM did not exit 0");
    if (collector.storedCount("bi_install") != 1 || collector.storedCount("bi_install_aso") != 1 || sentByThird != 0) {
      state.SkipWithError("an install event was stored twice, or tracked again after it was marked");
    }
  }
}
BENCHMARK(BM_RealGameInstallEventsReachTheCollectorOnce)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 6 && std::string(argv[1]) == kSessionFlag) {
    return RunSession(argv[2], argv[3], std::stoi(argv[4]), std::string(argv[5]) == "1");
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
