// save_kill_harness: a child process plays levels through the real save API (DataContainer on the
// desktop's durable writer), saving each level in the background and every fourth one waiting
// for the disk, which it then acknowledges to the parent through a pipe. The parent kills it with
// SIGKILL after a random 0-30 ms, opens the folder as the next launch would and counts:
//   unloadable    a record that could not be read, or was kept aside as damaged;
//   lost          a level the child had acknowledged as on disk that the folder does not hold;
//   out of step   records from different saves (each save keeps coins = 10 x level and
//                 score = level, across the three record files);
// and, as evidence that the kills fell inside saves, how many left a commit to finish or a
// temporary file to remove. Every tenth launch is a first launch (the folder is removed before
// it): the child writes the missing files first, as the game does, then plays. Prints the figures; exits 1 when any of the first three is not 0.
// Usage: save_kill_harness [--kills N] [--seed S] [--folder DIR]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "persistence/data_container.h"
#include "persistence/save_commit.h"
#include "persistence/user_data.h"
#include "persistence/user_inventory.h"
#include "persistence/user_stats.h"
#include "platform/engine/durable_writer.h"
#include "platform/engine/file_system.h"
#include "platform/engine/log.h"

namespace {

namespace fs = std::filesystem;
using namespace palvex;

void Register(DataContainer& container) {
  container.RegisterSaveable(UserInventory{}).RegisterSaveable(UserData{}).RegisterSaveable(UserStats{});
}

// The child: saves level after level until it is killed.
[[noreturn]] void Play(const fs::path& folder, int acknowledgements) {
  auto writer = pv::DurableWriter::Create();
  DataContainer container(folder, pv::FileSystem::Native(), writer.get());
  Register(container);
  container.WriteMissingFiles();
  for (;;) {
    int level = ++container.GetData<UserData>().Level;
    UserInventory& inventory = container.GetData<UserInventory>();
    inventory.ResetItem("coins");
    inventory.AddItem("coins", 10.0 * level);
    container.GetData<UserStats>().TotalScore = level;
    if (level % 4 != 0) {
      container.SaveInBackground();
      continue;
    }
    try {
      container.Save();
    } catch (const std::exception&) {
      continue;  // not on disk: not acknowledged
    }
    if (::write(acknowledgements, &level, sizeof level) != sizeof level) std::_Exit(3);
  }
}

struct Figures {
  int kills = 0, unloadable = 0, lost = 0, outOfStep = 0, midCommit = 0, temporaryLeft = 0;
};

}  // namespace

int main(int argc, char** argv) {
  int kills = 10000;
  unsigned seed = std::random_device{}();
  fs::path folder;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--kills") {
      kills = std::atoi(argv[i + 1]);
    } else if (flag == "--seed") {
      seed = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
    } else if (flag == "--folder") {
      folder = argv[i + 1];
    }
  }
  bool ownFolder = folder.empty();
  if (ownFolder) {
    std::string pattern = (fs::temp_directory_path() / "palvex-kills-XXXXXX").string();
    folder = fs::path(mkdtemp(pattern.data())) / "Saves";
  }
  pv::log::SetStderrEnabled(false);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicros(0, 30000);
  Figures figures;
  int acknowledged = 0;
  for (int round = 0; round < kills; ++round) {
    if (round % 10 == 0) {
      fs::remove_all(folder);
      acknowledged = 0;
    }
    int pipe[2];
    if (::pipe(pipe) != 0) return 2;
    pid_t child = ::fork();
    if (child < 0) return 2;
    if (child == 0) {
      ::close(pipe[0]);
      Play(folder, pipe[1]);
    }
    ::close(pipe[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    for (int level; ::read(pipe[0], &level, sizeof level) == sizeof level;) acknowledged = std::max(acknowledged, level);
    ::close(pipe[0]);
    ++figures.kills;

    // What the kill left, before the next launch tidies it.
    bool commitLeft = false, temporaryLeft = false;
    for (const std::string& name : pv::FileSystem::Native().List(folder)) {
      commitLeft = commitLeft || name == kCommitFile;
      temporaryLeft = temporaryLeft || !pv::TemporaryFileTarget(name).empty();
    }
    figures.midCommit += commitLeft;
    figures.temporaryLeft += temporaryLeft;
    pv::LogCapture log;
    DataContainer relaunch(folder);
    Register(relaunch);
    bool damaged = log.Count(pv::LogLevel::Error) + log.Count(pv::LogLevel::Warning) > 0;
    for (const std::string& name : pv::FileSystem::Native().List(folder)) damaged = damaged || name.ends_with(".corrupt");
    int level = relaunch.GetData<UserData>().Level;
    double coins = relaunch.GetData<UserInventory>().GetItemCount("coins");
    std::int64_t games = relaunch.GetData<UserStats>().TotalScore;
    figures.unloadable += damaged;
    figures.lost += level < acknowledged;
    figures.outOfStep += coins != 10.0 * level || games != level;
    if (damaged || level < acknowledged || coins != 10.0 * level || games != level) {
      std::fprintf(stderr, "kill %d: level %d (acknowledged %d), coins %.0f, score %lld%s\n", round + 1, level, acknowledged,
                   coins, static_cast<long long>(games), damaged ? ", damaged" : "");
      for (const auto& record : log.records()) std::fprintf(stderr, "  %s\n", record.message.c_str());
    }
  }
  std::printf(
      "%d kills (seed %u): %d unloadable, %d acknowledged saves lost, %d out of step; "
      "%d left a commit to finish, %d left temporary files; last level %d\n",
      figures.kills, seed, figures.unloadable, figures.lost, figures.outOfStep, figures.midCommit, figures.temporaryLeft,
      acknowledged);
  if (ownFolder) fs::remove_all(folder.parent_path());
  return figures.unloadable + figures.lost + figures.outOfStep == 0 ? 0 : 1;
}
