#include "app/startup_content_check.h"

#include <utility>

#include "platform/assets/validator.h"
#include "platform/engine/log.h"

namespace palvex::app {

StartupContentCheck::StartupContentCheck(pv::Engine& engine, pv::assets::Content& content,
                                         std::filesystem::path shippedStamp)
    : engine_(engine),
      content_(content),
      stampFile_(engine.device().dataDirectory() / kStampFile),
      shipped_(ReadStamp(shippedStamp)),
      earlier_(ReadStamp(stampFile_)),
      // The listing reads no file, so it is known before anything loads: content it matches loads
      // without each file's own check.
      current_{.bytes = 0, .listing = ContentListing(content.root())} {
  auto listed = [&](const std::optional<ContentStamp>& s) { return s && s->listing == current_.listing; };
  if (listed(shipped_) || listed(earlier_)) {
    content_.MarkChecked();
    return;
  }
  // Once the first frame is on the screen; on the desktop at its end, before its scene loads
  // advance, so a broken scene is reported here first.
  hook_ = engine.AfterFrameShown([this] { Run(); }, -1);
}

StartupContentCheck::~StartupContentCheck() {
  if (hook_) engine_.RemoveHook(*hook_);
}

void StartupContentCheck::Run() {
  hook_.reset();  // it has run, and removed itself
  // Files were touched, moved or edited: the bytes tell. The same bytes with new times are known
  // by their new listing from now on.
  current_.bytes = ContentFingerprint(content_.root());
  auto same = [&](const std::optional<ContentStamp>& s) { return s && s->bytes == current_.bytes; };
  if (same(shipped_) || same(earlier_)) {
    WriteStamp(stampFile_, current_);
    content_.MarkChecked();
    return;
  }
  pv::assets::Problems problems = pv::assets::ValidateContent(content_, pv::assets::CheckDepth::Quick);
  for (const pv::assets::Problem& problem : problems) pv::log::Error("palvex: " + problem.ToString());
  if (problems.empty()) {
    // Only a cache: a stamp that cannot be written means the next start checks again.
    WriteStamp(stampFile_, current_);
    content_.MarkChecked();
    return;
  }
  pv::log::Error("palvex: not going on, the content under '" + content_.root().string() + "' has problems");
  failed_ = true;
  engine_.Quit();
}

}  // namespace palvex::app
