/*
 * Formats content problems as text and carries the full list in an exception.
 */
#include "platform/assets/content_error.h"

namespace pv::assets {

namespace {
std::string Describe(const Problems& problems) {
  std::string text;
  for (const Problem& p : problems) {
    if (!text.empty()) text += '\n';
    text += p.ToString();
  }
  return text;
}
}  // namespace

std::string Problem::ToString() const { return file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + message; }

// The base class is initialised before the member, so the text is composed before the list is
// moved away.
ContentError::ContentError(Problems problems) : std::runtime_error(Describe(problems)), problems_(std::move(problems)) {}

void ThrowIfAny(const Problems& problems) {
  // Throws a copy, so a list kept in a cache can be thrown again.
  if (!problems.empty()) throw ContentError(problems);
}

}  // namespace pv::assets
