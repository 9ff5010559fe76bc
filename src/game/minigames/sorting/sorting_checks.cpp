/*
 * Checks the sorting game's content and reports each problem against a file and a path inside it.
 * The checks registered at the end are the entry points; the installer's goes through CheckLevels,
 * which loads each level, has it built and runs CheckLevel and, given box templates, CheckColours
 * on the built root. LevelLayout is their common picture of a level: it gathers the active pallets
 * and hints, and moves refer to pallets by index in its list, not by id. The solver runs only in a
 * thorough context.
 */
#include "game/minigames/sorting/sorting_checks.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "platform/assets/registry.h"
#include "platform/engine/scene_object.h"
#include "game/minigames/sorting/pallet_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/colliders.h"

namespace palvex::sorting {

namespace {

using pv::assets::CheckContext;

std::string ColourName(BoxType type) {
  for (const auto& [value, name] : pv::assets::EnumNames<BoxType>::values) {
    if (value == type) return std::string(name);
  }
  // A stored value that has no entry in the name table is shown as its number.
  return std::to_string(int(type));
}

// Moves hold indexes into layout.pallets, but the text shows ids: a move from index 0 to index 2
// reads 5→7 if those pallets have ids 5 and 7. The indexes must be in range.
std::string MovesText(const std::vector<Move>& moves, const LevelLayout& layout) {
  std::string text;
  for (const Move& m : moves) {
    text += (text.empty() ? "" : ", ") + std::to_string(layout.pallets[m.from]->ID()) + "→" +
            std::to_string(layout.pallets[m.to]->ID());
  }
  return text;
}

template <typename Item, typename Id>
void ReportDuplicates(const std::vector<Item*>& items, Id id, const char* what, const std::string& file,
                      pv::SceneObject& root, CheckContext& context) {
  std::set<int> seen;
  for (Item* item : items) {
    // The first holder of an id passes and each later one is reported: ids 1, 2, 2, 2 give two
    // reports, both at later objects.
    if (!seen.insert(id(*item)).second) {
      context.Report(file, CheckContext::PathOf(root, *item) + "/fields/id",
                     std::string(what) + " id " + std::to_string(id(*item)) + " is used twice in the level");
    }
  }
}

// The guided start of the tutorial must be playable and must leave a level that can be won.
void CheckTutorial(const LevelLayout& layout, const std::string& file, CheckContext& context) {
  std::set<int> ids;
  for (SortingTutorial* hint : layout.hints) ids.insert(hint->Id());
  for (int id = 1; id <= 4; ++id) {
    if (!ids.count(id)) context.Report(file, "/root", "expected tutorial hints 1 to 4, hint " + std::to_string(id) + " is missing");
  }
  std::optional<std::vector<Move>> guided = TutorialMoves(layout);
  if (!guided) {
    // Missing hints are reported without stopping, but without these three pallets there are no
    // guided moves to play out.
    context.Report(file, "/root", "expected pallets with ids 1, 2 and 3 for the tutorial");
    return;
  }
  std::vector<Stack> board = layout.Stacks();
  for (size_t i = 0; i < guided->size(); ++i) {
    // Each move is tried on the board the earlier ones left, and Apply runs only on a move IsLegal
    // has accepted.
    if (!IsLegal(board, (*guided)[i])) {
      context.Report(file, "/root", "the tutorial's guided move " + MovesText({(*guided)[i]}, layout) + " is not a legal move");
      return;
    }
    Apply(board, (*guided)[i]);
    // Only the first move is tested: a win there would end the game before the second guided move,
    // while a win on the second raises no report.
    if (i == 0 && IsWon(board)) context.Report(file, "/root", "the tutorial's first guided move already wins the level");
  }
  // Any outcome but Won is reported, so a search that gives up counts as a failure here, whereas
  // CheckLevel gives that case its own message.
  if (context.thorough() && Solve(board, {.movesMade = true}).outcome != Solution::Outcome::Won) {
    context.Report(file, "/root", "the level cannot be won after the tutorial's guided moves");
  }
}

// A tap anywhere on a pallet's stack or on its lifted box must find the pallet: a box collider of
// the pallet covers a box's width and depth from the deck up to the top of a lifted box.
void CheckTapVolume(PalletView& pallet, pv::SceneObject& root, const std::string& file, CheckContext& context) {
  auto* box = pallet.sceneObject().GetComponent<pv::physics::BoxCollider>();
  // Another kind of collider is accepted without a size check, and CheckLevel itself reports a
  // pallet that has none.
  if (!box) return;
  pv::Vec3 low = box->center() - box->size() * 0.5f, high = box->center() + box->size() * 0.5f;
  pv::Vec3 half = BoxController::BoxSize * 0.5f;
  float top = PalletController::LiftedBoxTop();
  // For a box of 1 × 0.55 × 1 and four to a stack, x and z must reach ±0.5 and y must run from 0
  // to 2.2 + 0.55 = 2.75. A collider 3 high centred at y 1.5 spans 0 to 3 and passes; one 2 high
  // centred at 1 stops at 2 and is reported.
  if (low.x > -half.x || high.x < half.x || low.z > -half.z || high.z < half.z || low.y > 0 || high.y < top) {
    char text[200];
    std::snprintf(text, sizeof text, "expected the collider to cover the stack and the lifted box (x and z within ±%.2f, y 0 to %.2f), it spans y %.2f to %.2f",
                  half.x, top, low.y, high.y);
    context.Report(file, CheckContext::PathOf(root, *box), text);
  }
}

void CheckLevel(pv::SceneObject& root, const std::string& file, CheckContext& context) {
  LevelLayout layout = LevelLayout::Of(root);
  // Tested before the pallets, because Of returns empty lists for a root without a SortingLevel
  // and the report would otherwise blame missing pallets.
  if (!layout.level) {
    context.Report(file, "/root", "expected a SortingLevel on the level's root");
    return;
  }
  if (layout.pallets.empty()) {
    context.Report(file, "/root", "expected at least one pallet (PalletView) in the level");
    return;
  }
  ReportDuplicates(layout.pallets, [](PalletView& p) { return p.ID(); }, "pallet", file, root, context);
  ReportDuplicates(layout.hints, [](SortingTutorial& t) { return t.Id(); }, "tutorial", file, root, context);
  for (PalletView* pallet : layout.pallets) {
    if (!pallet->sceneObject().GetComponent<pv::physics::Collider>()) {
      context.Report(file, CheckContext::PathOf(root, pallet->sceneObject()), "expected a collider on the pallet's object, taps find pallets by ray cast");
    }
    CheckTapVolume(*pallet, root, file, context);
  }
  // Comes before anything that calls the solver, so a level over the limit never reaches it,
  // neither here nor through CheckTutorial.
  if (int(layout.pallets.size()) > kMaxPallets) {
    context.Report(file, "/root", "expected at most " + std::to_string(kMaxPallets) + " pallets in a level");
    return;
  }
  // A single hint is enough to make the level a tutorial, which then needs all four hints and the
  // three pallets.
  if (!layout.hints.empty()) CheckTutorial(layout, file, context);
  if (!context.thorough()) return;
  Solution solution = Solve(layout.Stacks());
  if (solution.outcome == Solution::Outcome::Unwinnable) context.Report(file, "/root", "the level cannot be won");
  // Giving up does not prove the level unwinnable, so the message says only how far the search
  // got.
  if (solution.outcome == Solution::Outcome::TooLarge) {
    context.Report(file, "/root", "the solver gave up after " + std::to_string(solution.boardsSeen) + " boards");
  }
}

void CheckColours(pv::SceneObject& root, const std::string& file, const BoxContainer& boxes, CheckContext& context) {
  // Naming the member directly keeps the temporary LevelLayout alive for the whole loop.
  for (PalletView* pallet : LevelLayout::Of(root).pallets) {
    std::array<BoxType, 4> startup = pallet->StartupBoxes();
    for (size_t i = 0; i < startup.size(); ++i) {
      // All four places are looked at, so a colour above a gap needs a template too, although
      // StartupStack leaves that box out.
      if (startup[i] == BoxType::None || boxes.Get(startup[i])) continue;
      // Index 0 is the bottom box, which is the field box1.
      context.Report(file, CheckContext::PathOf(root, *pallet) + "/fields/box" + std::to_string(i + 1),
                     "no box template has the colour " + ColourName(startup[i]) + " in " + boxes.assetPath());
    }
  }
}

}  // namespace

namespace {

// Whether the object and everything between it and the root are set active: the checks see a
// template built and held inactive, and look at it as play will once it is active.
bool ActiveBelow(const pv::SceneObject& root, const pv::SceneObject* object) {
  // Stops at the root without reading its flag: the root is held inactive during a check, and
  // counting that would drop every pallet below it.
  for (; object && object != &root; object = object->parent()) {
    if (!object->activeSelf()) return false;
  }
  return true;
}

}  // namespace

// The lists hold plain pointers into the built tree, so a layout must not outlive its root.
LevelLayout LevelLayout::Of(pv::SceneObject& root) {
  LevelLayout layout;
  layout.level = root.GetComponent<SortingLevel>();
  if (!layout.level) return layout;
  for (PalletView* pallet : root.GetComponentsInChildren<PalletView>(true)) {
    if (ActiveBelow(root, &pallet->sceneObject())) layout.pallets.push_back(pallet);
  }
  // A hint may start hidden itself; what is above it may not.
  for (SortingTutorial* hint : root.GetComponentsInChildren<SortingTutorial>(true)) {
    if (ActiveBelow(root, hint->sceneObject().parent())) layout.hints.push_back(hint);
  }
  return layout;
}

// Keeps the order of pallets, so one index means the same pallet in both lists and in a Move.
std::vector<Stack> LevelLayout::Stacks() const {
  std::vector<Stack> stacks;
  for (PalletView* pallet : pallets) stacks.push_back(pallet->StartupStack());
  return stacks;
}

int LevelLayout::ColourCount() const {
  std::set<BoxType> colours;
  // A stack ends at the first None, so None is never counted, nor is a colour found only above a
  // gap.
  for (const Stack& stack : Stacks()) colours.insert(stack.begin(), stack.end());
  return int(colours.size());
}

// The first match wins when an id is used twice; -1 means no pallet has it.
int LevelLayout::IndexOf(int palletId) const {
  for (size_t i = 0; i < pallets.size(); ++i) {
    if (pallets[i]->ID() == palletId) return int(i);
  }
  return -1;
}

std::optional<std::vector<Move>> TutorialMoves(const LevelLayout& layout) {
  int one = layout.IndexOf(1), two = layout.IndexOf(2), three = layout.IndexOf(3);
  if (one < 0 || two < 0 || three < 0) return std::nullopt;
  // These are indexes, not ids: if the list holds ids 3, 1, 2 in that order, the moves are {2, 0}
  // and {2, 1}.
  return std::vector<Move>{{two, three}, {two, one}};
}

void CheckLevels(const SortingMiniGameSettings& settings, const BoxContainer* boxes, pv::assets::CheckContext& context) {
  for (const pv::assets::TemplateRef& level : settings.levels) {
    // Declared outside the try block so that the loaded template is still held while it is built
    // and checked below.
    std::shared_ptr<const pv::assets::Template> source;
    try {
      if (level) source = level.Load();
    } catch (const pv::assets::ContentError&) {
      continue;  // reported as its own file
    }
    if (!source) continue;
    context.WithBuilt(*source, [&](pv::SceneObject& root) {
      CheckLevel(root, source->assetPath(), context);
      // Without box templates the level itself is still checked, just not its colours.
      if (boxes) CheckColours(root, source->assetPath(), *boxes, context);
    });
  }
}

}  // namespace palvex::sorting

namespace {

using palvex::BoxContainer;
using palvex::SortingMiniGameSettings;
using palvex::SortingMiniGameSettingsInstaller;

PV_REGISTER_SETTINGS_CHECK(SortingMiniGameSettings, [](const SortingMiniGameSettings& settings, pv::assets::CheckContext& context) {
  // CheckLevels loops over an empty list without a word, so the empty case is reported here.
  if (settings.levels.empty()) context.Report(settings.assetPath(), "/fields/levels", "expected at least one level");
});

// The game plays levels through the installer, which pairs them with box templates: each level is
// built once to check it, with every colour it uses needing a template.
PV_REGISTER_SETTINGS_CHECK(SortingMiniGameSettingsInstaller,
                           [](const SortingMiniGameSettingsInstaller& installer, pv::assets::CheckContext& context) {
                             if (installer.settings) palvex::sorting::CheckLevels(*installer.settings, installer.container.get(), context);
                           });

PV_REGISTER_SETTINGS_CHECK(BoxContainer, [](const BoxContainer& boxes, pv::assets::CheckContext& context) {
  for (size_t i = 0; i < boxes.boxes.size(); ++i) {
    // Empty entries are skipped. None covers both a template without a BoxView and one whose
    // BoxView was left at its default type.
    if (boxes.boxes[i] && BoxContainer::TypeOf(*boxes.boxes[i]) == palvex::BoxType::None) {
      context.Report(boxes.assetPath(), "/fields/boxes/" + std::to_string(i), "expected a box template with a BoxView of a colour");
    }
  }
});

}  // namespace
