/*
 * Measures the same scene unbatched and batched and shows the two results together. Each late
 * update adds a frame to the figures of the current state, slot 0 for unbatched and slot 1 for
 * batched, then refreshes the labels. A switch, from the timer or the button, logs the state being
 * left, clears the slot of the one being entered and restarts the clock that both the timer and
 * the sampling read.
 */
#include "tech_art/examples/batching_example.h"

#include <cstdio>

#include "platform/assets/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

namespace palvex::tech_art {
namespace {

std::string Describe(const char* state, const BatchingExample::Figures& f) {
  char text[160];
  // No frames yet means no average to divide out; otherwise 0.5 seconds over 100 frames reads 5.0
  // ms.
  if (f.frames == 0) {
    std::snprintf(text, sizeof text, "%s: -", state);
  } else {
    std::snprintf(text, sizeof text, "%s: %d draws, %.1f ms a frame", state, f.draws,
                  f.frameSeconds / f.frames * 1000);
  }
  return text;
}

}  // namespace

void BatchingExample::OnEnable() {
  pacedFrameRate_ = engine().targetFrameRate();
  engine().SetTargetFrameRate(0);
  if (toggle) clicked_ = toggle->clicked.Subscribe([this] { Switch(); });
}

void BatchingExample::OnDisable() {
  if (toggle) toggle->clicked.Unsubscribe(clicked_);
  if (batcher) Log(batcher->Batched());
  engine().SetTargetFrameRate(pacedFrameRate_);
}

void BatchingExample::Log(bool batched) const {
  const Figures& f = figures_[batched ? 1 : 0];
  pv::log::Info("BatchingExample: " + std::to_string(f.renderers) + " renderers, " +
                Describe(batched ? "batched" : "unbatched", f) + " over " + std::to_string(f.frames) + " frames");
}

void BatchingExample::Switch() {
  if (!batcher) return;
  // Read before the batcher changes, since it picks both the figures to log and the slot to clear.
  bool wasBatched = batcher->Batched();
  Log(wasBatched);
  if (wasBatched) {
    batcher->Dispose();
  } else {
    batcher->Batch();
  }
  // Each state is measured afresh, from its first whole frame.
  figures_[wasBatched ? 0 : 1] = {};
  shownSince_ = engine().time().time;
}

void BatchingExample::LateUpdate() {
  if (!batcher) return;
  const pv::Time& time = engine().time();
  bool isBatched = batcher->Batched();
  // The timer fires only while the batched slot is empty, so unbatching by button after batched
  // frames were measured is not undone by it.
  if (!isBatched && batchAfter >= 0 && figures_[1].frames == 0 && time.time - shownSince_ >= batchAfter) {
    Switch();
    isBatched = true;
  }
  // The statistics are those of the last frame drawn, so the frame right after a switch is skipped.
  Figures& now = figures_[isBatched ? 1 : 0];
  const pv::render::RenderStats& stats = pv::render::RenderSystem::Get(engine()).stats();
  if (time.time > shownSince_) {
    now.draws = stats.draws;
    now.frameSeconds += time.unscaledDeltaTime;
    ++now.frames;
  }
  // The hierarchy search stops after the state's first counted frame, keeping its cost out of
  // later ones.
  if (now.frames <= 1) {
    // Counted once a state has settled: the active renderers below the yard.
    now.renderers = int(batcher->sceneObject().GetComponentsInChildren<pv::render::MeshRenderer>(false).size());
  }
  Show();
}

void BatchingExample::Show() {
  if (label) label->SetText(Describe("unbatched", figures_[0]) + "\n" + Describe("batched", figures_[1]));
  if (toggleLabel && batcher) toggleLabel->SetText(batcher->Batched() ? "UNBATCH" : "BATCH");
}

}  // namespace palvex::tech_art

PV_REGISTER_COMPONENT(palvex::tech_art::BatchingExample, "BatchingExample");
