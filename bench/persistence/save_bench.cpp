// Saving and loading the game's profile records as a player late in the game has them: a wallet,
// the sub-levels of the four mini-game types and a dozen tutorial marks.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "persistence/base_user_profile_model.h"
#include "persistence/data_container.h"
#include "persistence/level_reward.h"
#include "persistence/user_data.h"
#include "persistence/user_inventory.h"
#include "persistence/user_profile_controller.h"
#include "platform/engine/durable_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace palvex;

// A save folder in a fresh temporary directory, removed afterwards.
class BenchSaves {
 public:
  explicit BenchSaves(pv::DurableWriter* writer = nullptr) {
    std::string pattern = (fs::temp_directory_path() / "palvex-bench-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    container_ = std::make_unique<DataContainer>(root_ / "Saves", pv::FileSystem::Native(), writer);
    container_->RegisterSaveable(UserInventory{}).RegisterSaveable(UserData{});
    UserInventory& inventory = container_->GetData<UserInventory>();
    inventory.AddItem("coins", 12345);
    for (int type = 1; type <= 4; ++type) inventory.AddItem(std::to_string(type) + "_sub_level", 40 + type);
    for (const char* step : {"tap_pallet", "select_box", "move_box", "finish", "horizontal_input", "vertical_input",
                             "tap_input", "this_tutorial", "drive_by_mark", "fork_down", "fork_up", "move_to_truck"}) {
      inventory.AddItem(std::string("2_") + step, 1);
    }
    UserData& data = container_->GetData<UserData>();
    data.Level = 161;
    data.EquippedItemIds.Set("current_item", "default_item");
    container_->Save();
  }
  ~BenchSaves() { fs::remove_all(root_); }
  DataContainer& container() { return *container_; }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
  std::unique_ptr<DataContainer> container_;
};

// The whole save as one commit, waited for: both records changed, both written to temporary
// files and flushed, the commit manifest put in place, both renamed, the folder flushed twice.
void BM_Save(benchmark::State& state) {
  BenchSaves saves;
  int level = 0;
  for (auto _ : state) {
    saves.container().GetData<UserData>().Level = ++level;
    saves.container().GetData<UserInventory>().AddItem("coins", 1);
    saves.container().Save();
  }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

// Keeps the disk busy while alive: another writer in the same file system writing 1 MiB and
// flushing it, again and again, as a phone's other apps and its own downloads would.
class BusyDisk {
 public:
  explicit BusyDisk(const fs::path& folder)
      : thread_([this, file = folder / "busy.bin"] {
          std::string chunk(1 << 20, 'x');
          while (!stop_) {
            int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0) return;
            if (::write(fd, chunk.data(), chunk.size()) < 0) stop_ = true;
            ::fdatasync(fd);
            ::close(fd);
          }
        }) {}
  ~BusyDisk() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

// Reports the 50th and 99th percentile and the longest of the measured times, in microseconds.
void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  std::sort(micros.begin(), micros.end());
  auto at = [&](double share) { return micros[std::min(micros.size() - 1, std::size_t(share * double(micros.size())))]; };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
}

// The main thread's share of a level's end on a busy disk: CompleteLevel() raises the level and
// hands the changed records to the durable writer's thread (the target: under 0.2 ms at p99).
// BM_SaveAndWaitOnABusyDisk, in the same run, is what the main thread paid when it waited.
void BM_CompleteLevelOnABusyDisk(benchmark::State& state) {
  auto writer = pv::DurableWriter::Create();
  BenchSaves saves(writer.get());
  BaseUserProfileModel model(saves.container());
  LevelReward reward;
  reward.CoinsPerLevel = 10;
  UserProfileController controller(saves.container(), model, reward);
  controller.Initialize();
  BusyDisk busy(saves.root());
  std::vector<double> micros;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    controller.ApplyReward();
    controller.CompleteLevel();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    // Levels are seconds apart; the writer keeps up with one every few milliseconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ReportPercentiles(state, micros);
  if (!writer->WaitAll()) state.SkipWithError("a save failed");
  controller.Dispose();
}
BENCHMARK(BM_CompleteLevelOnABusyDisk)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_SaveAndWaitOnABusyDisk(benchmark::State& state) {
  BenchSaves saves;
  BusyDisk busy(saves.root());
  std::vector<double> micros;
  int level = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    saves.container().GetData<UserData>().Level = ++level;
    saves.container().GetData<UserInventory>().AddItem("coins", 1);
    saves.container().Save();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  ReportPercentiles(state, micros);
}
BENCHMARK(BM_SaveAndWaitOnABusyDisk)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Loading and saving a dictionary of many entries: linear in their number.
void BM_DictionaryLoadAndSave(benchmark::State& state) {
  BenchSaves saves;
  UserInventory& inventory = saves.container().GetData<UserInventory>();
  for (int i = 0; i < state.range(0); ++i) inventory.AddItem("item_" + std::to_string(i), i);
  saves.container().Save();
  for (auto _ : state) {
    saves.container().LoadAll();
    saves.container().GetData<UserInventory>().AddItem("coins", 1);  // so that the save writes
    saves.container().Save();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DictionaryLoadAndSave)->Arg(10000)->Arg(40000)->Arg(300000)->Unit(benchmark::kMillisecond)->Complexity();

// A save when nothing changed (focus lost on the main screen): compared with what was saved last.
void BM_SaveUnchanged(benchmark::State& state) {
  BenchSaves saves;
  saves.container().Save();
  for (auto _ : state) saves.container().Save();
}
BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMicrosecond);

// The text of both files alone, without the disk.
void BM_SerializeRecords(benchmark::State& state) {
  BenchSaves saves;
  for (auto _ : state) {
    benchmark::DoNotOptimize(saves.container().GetData<UserInventory>().SerializeData());
    benchmark::DoNotOptimize(saves.container().GetData<UserData>().SerializeData());
  }
}
BENCHMARK(BM_SerializeRecords)->Unit(benchmark::kMicrosecond);

// Reading both files back into the records, as at start-up.
void BM_Load(benchmark::State& state) {
  BenchSaves saves;
  for (auto _ : state) saves.container().LoadAll();
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace
