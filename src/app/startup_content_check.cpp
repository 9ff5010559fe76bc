#include "app/startup_content_check.h"

#include "app/content_stamp.h"
#include "platform/assets/validator.h"
#include "platform/engine/log.h"

namespace palvex::app {

StartupContentCheck::StartupContentCheck(pv::Engine& engine, pv::assets::Content& content,
                                         std::filesystem::path shippedStamp)
    : engine_(engine),
      content_(content),
      shippedStamp_(std::move(shippedStamp)),
      // Once the first frame is on the screen; on the desktop at its end, before its scene loads
      // advance, so a broken scene is reported here first.
      hook_(engine.AfterFrameShown([this] { Run(); }, -1)) {}

StartupContentCheck::~StartupContentCheck() { engine_.RemoveHook(hook_); }

void StartupContentCheck::Run() {
  std::filesystem::path stamp = engine_.device().dataDirectory() / kStampFile;
  std::optional<ContentStamp> shipped = ReadStamp(shippedStamp_), earlier = ReadStamp(stamp);
  // The listing first: it reads no file.
  ContentStamp current{.bytes = 0, .listing = ContentListing(content_.root())};
  auto listed = [&](const std::optional<ContentStamp>& s) { return s && s->listing == current.listing; };
  if (listed(shipped) || listed(earlier)) return;
  // Files were touched, moved or edited: the bytes tell. The same bytes with new times are known
  // by their new listing from now on.
  current.bytes = ContentFingerprint(content_.root());
  auto same = [&](const std::optional<ContentStamp>& s) { return s && s->bytes == current.bytes; };
  if (same(shipped) || same(earlier)) {
    WriteStamp(stamp, current);
    return;
  }
  pv::assets::Problems problems = pv::assets::ValidateContent(content_, pv::assets::CheckDepth::Quick);
  for (const pv::assets::Problem& problem : problems) pv::log::Error("palvex: " + problem.ToString());
  if (problems.empty()) {
    // Only a cache: a stamp that cannot be written means the next start checks again.
    WriteStamp(stamp, current);
    return;
  }
  pv::log::Error("palvex: not going on, the content under '" + content_.root().string() + "' has problems");
  failed_ = true;
  engine_.Quit();
}

}  // namespace palvex::app
