// Saving and loading the game's profile records as a player late in the game has them: a wallet,
// the sub-levels of the four mini-game types and a dozen tutorial marks.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "persistence/data_container.h"
#include "persistence/user_data.h"
#include "persistence/user_inventory.h"

namespace {

namespace fs = std::filesystem;
using namespace palvex;

// A save folder in a fresh temporary directory, removed afterwards.
class BenchSaves {
 public:
  BenchSaves() {
    std::string pattern = (fs::temp_directory_path() / "palvex-bench-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    container_ = std::make_unique<DataContainer>(root_ / "Saves");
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

 private:
  fs::path root_;
  std::unique_ptr<DataContainer> container_;
};

// The whole save as the game does it after a level: both records changed, both files written,
// flushed and renamed into place, then the folder flushed.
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

// A save when nothing changed (focus lost on the main screen): each file read and compared.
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
